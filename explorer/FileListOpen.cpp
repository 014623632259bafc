// Opening the selected entry (a folder, a drive, the parent entry or a file), viewing a file in
// the accessory program of its extension, the shell's search and properties, and shortcuts.
#include <windows.h>

#include "explorer/DirTree.h"
#include "explorer/DirTreeCombo.h"
#include "explorer/FileListView.h"
#include "explorer/FileOperationRules.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellLinks.h"
#include "framework/Application.h"

void TFxFilelistView28::OpenSelected() {
    int row = SelectedIndex();
    if (row < 0) return;
    fw::THourGlass hourglass;
    if (IsParentEntry(row)) {
        OneLevelUp();
        return;
    }
    const TFileInfo info = fileInfos_[static_cast<size_t>(row)];
    if (info.Kind == L"file") {
        // The full path, not the bare name: the process's current folder is the folder of
        // whichever list was set last, not necessarily this one's.
        ExecuteFile(L"Open", info.FullPath, L"", FolderPart(info.FullPath), SW_SHOW);
    } else if (info.Kind == L"dir" || info.Kind == L"drv") {
        std::wstring path = AddBackslash(info.FullPath);
        if (info.Kind == L"drv" && GetDriveTypeW(path.substr(0, 3).c_str()) == DRIVE_REMOVABLE &&
            !CheckDriveReady(path[0], true))
            return;
        SetDirectory(path);
        if (dirTree_) dirTree_->OpenPath(path);
        if (dirTreeCombo_) dirTreeCombo_->ComboOpenPath(path);
    }
}

void TFxFilelistView28::ViewSelected() {
    const bool nt51 = IsWinNT51();
    int row = SelectedIndex();
    if (row < 0) return;
    const TFileInfo& info = fileInfos_[static_cast<size_t>(row)];
    if (info.Kind != L"file") return;
    std::wstring program = ViewerProgramFor(UpperExtension(info.FullPath), nt51);
    if (program.empty()) return;
    ExecuteFile(L"Open", GetShellFolder(sfWindows) + program, QuotedArgument(LastPathComponent(info.FullPath)),
                FolderPart(info.FullPath), SW_SHOW);
}

void TFxFilelistView28::FindFiles() {
    if (Focused()) ExecuteFile(L"Find", directory_, L"", L"", SW_SHOWNORMAL);
}

void TFxFilelistView28::ShowSelectedProperties() {
    int row = SelectedIndex();
    if (row >= 0 && !fileInfos_[static_cast<size_t>(row)].FullPath.empty())
        ShowFileProperties(fileInfos_[static_cast<size_t>(row)].FullPath);
}

void TFxFilelistView28::CreateDesktopShortcut() {
    const std::wstring desktop = GetShellFolder(sfDesktop);
    int row = SelectedIndex();
    if (row < 0 || IsParentEntry(row)) {
        ShowErrorBox(Msg(msgNoFileSelected));
        return;
    }
    const std::wstring target = fileInfos_[static_cast<size_t>(row)].FullPath;
    // Without a known desktop the shortcut would land in whatever the current folder is.
    auto taken = [](const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; };
    if (desktop.empty() || !SaveShortcut(DesktopShortcutPath(desktop, target, taken), target, FolderPart(target),
                                         NameWithoutExt(target)))
        ShowErrorBox(Msg(msgShortcutSaveFailed));
}

std::wstring TFxFilelistView28::ResolveShortcut(const std::wstring& shortcutPath) {
    return ::ResolveShortcut(shortcutPath, ApplicationWindow());
}
