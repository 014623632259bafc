// The Send To targets of the list: any folder (asked in a small dialog), the clipboard (a
// file's contents, or the selected paths as text), a desktop shortcut, and the shortcuts of
// the user's SendTo folder (folders, removable drives, programs).
#include <windows.h>

#include <memory>

#include "explorer/FileListView.h"
#include "explorer/FileWork.h"
#include "explorer/FileOperationRules.h"
#include "explorer/SendToClipboard.h"
#include "explorer/SendToFolderDialog.h"
#include "explorer/SendToRules.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"
#include "framework/Clipboard.h"

namespace {

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder typed in the dialog may be relative: it means a folder below the list's own.
std::wstring FullFolderPath(const std::wstring& folder) {
    DWORD n = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
    if (n == 0) return folder;
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(folder.c_str(), n, full.data(), nullptr);
    full.resize(n);
    return full.empty() ? folder : full;
}

}  // namespace

std::vector<std::wstring> TFxFilelistView28::SelectedPaths() const {
    std::vector<std::wstring> paths;
    for (int i = NextSelected(-1); i >= 0 && i < itemCount_; i = NextSelected(i)) {
        const TFileInfo& info = fileInfos_[static_cast<size_t>(i)];
        if (!IsParentEntry(i) && info.Kind != L"drv" && !info.FullPath.empty()) paths.push_back(info.FullPath);
    }
    return paths;
}

void TFxFilelistView28::SendToSpecial(int kind) {
    switch (kind) {
        case 0: {
            std::wstring folder = AskSendToFolder(L"");
            if (!folder.empty()) CopySelectedTo(folder);
            break;
        }
        case 1: {
            std::vector<std::wstring> paths = SelectedPaths();
            if (paths.size() != 1 || !CopyFileContentsToClipboard(paths.front())) {
                if (!paths.empty()) MessageBeep(MB_ICONHAND);
            }
            break;
        }
        case 2: {
            std::vector<std::wstring> paths = SelectedPaths();
            if (!paths.empty()) fw::PutClipboardText(FileNameLines(paths));
            break;
        }
        case 3:
            if (SelectedIndex() >= 0) CreateDesktopShortcut();
            break;
    }
}

std::wstring TFxFilelistView28::AskSendToFolder(const std::wstring& initialText) {
    std::wstring text = initialText;
    for (;;) {
        auto form = std::make_unique<TSendToFolderForm>(text);
        int result = form->ShowModal();
        if (result == fw::mrOk) return form->FolderText();
        if (result != mrBrowse) return {};
        form.reset();
        std::wstring picked;
        if (!BrowseForFolder(ApplicationWindow(), picked, brDesktop, false)) return {};
        // The picked folder is shown once more, so the user can still change it or cancel.
        text = picked;
    }
}

void TFxFilelistView28::SendToShortcut(const std::wstring& shortcutPath) {
    std::vector<std::wstring> paths = SelectedPaths();
    if (paths.empty()) return;
    if (UpperExtension(shortcutPath) == L".LNK") {
        const std::wstring target = ResolveShortcut(shortcutPath);
        if (target.empty()) return;
        if (target.size() >= 3 && GetDriveTypeW(target.substr(0, 3).c_str()) == DRIVE_REMOVABLE) {
            CopySelectedToDrive(target);
        } else if (IsFolder(target)) {
            CopySelectedTo(target);
        } else if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
            // A shortcut whose program is gone does nothing; a program gets the bare name of
            // the first selected entry, started in that entry's folder.
            const std::wstring& first = paths.front();
            ExecuteFile(L"Open", target, QuotedArgument(LastPathComponent(first)), FolderPart(first), SW_SHOW);
        }
    } else if (IsFolder(shortcutPath)) {
        CopySelectedTo(shortcutPath);
    }
}

void TFxFilelistView28::CopySelectedTo(const std::wstring& folder) {
    if (IsMyComputer(directory_) || !SetCurrentDirectoryW(directory_.c_str())) return;
    fw::THourGlass hourglass;
    const std::wstring target = FullFolderPath(folder);
    clipFiles_.clear();
    for (const std::wstring& path : SelectedPaths()) clipFiles_.push_back(AppendNul(path));
    CopyOrMoveItems(clipFiles_, target, 0);
    clipFiles_.clear();
}

void TFxFilelistView28::CopySelectedToDrive(const std::wstring& path) {
    fw::THourGlass hourglass;
    if (!path.empty() && CheckDriveReady(path[0], true)) CopySelectedTo(path);
}
