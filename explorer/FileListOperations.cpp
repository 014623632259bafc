// The list's file operations: in-place rename, new folder, delete, cut, copy and paste through
// the clipboard, permanent deletion, and files dropped from the shell. Copies, moves and renames
// go through the checked file work (FileWork.h); deletions to the Recycle Bin through the shell.
#include <windows.h>

#include "explorer/FileListView.h"
#include "explorer/FileListFormat.h"
#include "explorer/FileOperationRules.h"
#include "explorer/FileWork.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"
#include "framework/Clipboard.h"
#include "framework/ShellDrop.h"

namespace {

bool EntryExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Suspends the repainting of the rows while it lives.
class TRedrawLock {
public:
    explicit TRedrawLock(HWND hwnd) : hwnd_(hwnd) {
        if (hwnd_) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    }
    ~TRedrawLock() {
        if (!hwnd_ || !IsWindow(hwnd_)) return;
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    TRedrawLock(const TRedrawLock&) = delete;
    TRedrawLock& operator=(const TRedrawLock&) = delete;

private:
    HWND hwnd_;
};

}  // namespace

int TFxFilelistView28::SelectedIndex() const {
    int row = NextSelected(-1);
    return row >= 0 && row < itemCount_ ? row : -1;
}

bool TFxFilelistView28::IsParentEntry(int index) const {
    return index >= 0 && index < itemCount_ && fileInfos_[static_cast<size_t>(index)].Name == L"..";
}

bool TFxFilelistView28::CanEdit(int index) {
    if (ReadOnly() || !shortCuts_.Actions().Contains(vaRename)) return false;
    int row = SelectedIndex();
    if (row < 0 || IsParentEntry(row) || fileInfos_[static_cast<size_t>(row)].Kind == L"drv") return false;
    renameSource_ = fileInfos_[static_cast<size_t>(row)].FullPath;
    return fw::TCustomListView::CanEdit(index);
}

bool TFxFilelistView28::Edited(int index, std::wstring& text) {
    if (!shortCuts_.Actions().Contains(vaRename)) return false;
    if (!fw::TCustomListView::Edited(index, text)) return false;
    int row = SelectedIndex();
    if (row < 0 || renameSource_.empty()) return false;
    fw::THourGlass hourglass;
    TRedrawLock redraw(Handle());
    const std::wstring folder = FolderPart(renameSource_);
    const std::wstring kind = fileInfos_[static_cast<size_t>(row)].Kind;
    const std::wstring source = renameSource_;
    renameSource_.clear();
    if (source == folder + text) return false;
    RenameItem(source, text);
    UpdateFileList();
    if (SameTextLocale(kind, L"DIR")) RefreshLinkedTree(folder, false);
    return false;
}

void TFxFilelistView28::RenameSelected() {
    int row = SelectedIndex();
    if (row < 0 || IsParentEntry(row) || fileInfos_[static_cast<size_t>(row)].Kind == L"drv") return;
    std::wstring attr = fileInfos_[static_cast<size_t>(row)].AttrText;
    CharUpperBuffW(attr.data(), static_cast<DWORD>(attr.size()));
    if (!ReadOnly() && attr != L"R") {
        CanEdit(row);
        EditCaption(row);
    } else {
        ShowWarningBox(Msg(msgItemReadOnly));
    }
}

void TFxFilelistView28::NewFolder() {
    if (IsMyComputer(directory_)) return;
    // Any entry of that name, a file too, makes the name taken.
    std::wstring path = FreeNewFolderPath(directory_, Msg(msgNewFolder), EntryExists);
    if (path.empty()) return;
    CreateDirectoryW(path.c_str(), nullptr);
    UpdateFileList();
    // The tree is brought up to date at the folder the list shows, before the name edit starts:
    // opening the new folder there would take the list (and the path edit) into it.
    RefreshLinkedTree(directory_, true);
    ClearSelection();
    for (int i = 0; i < itemCount_; ++i) {
        if (fileInfos_[static_cast<size_t>(i)].FullPath != path) continue;
        SetItemSelected(i, true);
        SetItemFocused(i);
        MakeVisible(i);
        if (CanEdit(i)) EditCaption(i);
        break;
    }
}

void TFxFilelistView28::DeleteItems() {
    fw::THourGlass hourglass;
    if (IsMyComputer(directory_) || !SetCurrentDirectoryW(directory_.c_str())) return;
    clipFiles_.clear();
    std::wstring list;
    for (int i = 0; i < itemCount_; ++i) {
        if (!ItemSelected(i)) continue;
        if (IsParentEntry(i)) {
            SetItemSelected(i, false);
            continue;
        }
        list += AppendNul(fileInfos_[static_cast<size_t>(i)].FullPath);
    }
    if (!list.empty()) {
        bool aborted = false;
        const int rc = RunShellFileOperation(FO_DELETE, list, L"", FOF_ALLOWUNDO, aborted);
        // A "No" to the shell's question aborts without a failure; anything else is told.
        if (rc != 0 && !aborted) ReportFileWorkFailures({ShellResultReason(rc)});
    }
    UpdateFileList();
    clipFiles_.clear();
    RefreshLinkedTree(directory_, true);
}

void TFxFilelistView28::CutCopy(int mode) {
    ClipOperation = -1;
    clipFiles_.clear();
    clipText_.clear();
    for (int i = 0; i < itemCount_; ++i) {
        if (!ItemSelected(i)) continue;
        if (IsParentEntry(i) || fileInfos_[static_cast<size_t>(i)].Kind == L"drv") {
            SetItemSelected(i, false);
            continue;
        }
        std::wstring path = AppendNul(fileInfos_[static_cast<size_t>(i)].FullPath);
        clipFiles_.push_back(path);
        clipText_ += path;
    }
    // The kept paths carry their own mode: a later cut elsewhere must not turn this copy into a move.
    clipMode_ = mode;
    ClipOperation = mode;
    if (!clipText_.empty()) PutFilesOnClipboard(clipText_);
}

void TFxFilelistView28::PutFilesOnClipboard(const std::wstring& pathList) {
    fw::PutFileDropList(SplitPathList(pathList), ClipOperation == 2 ? fw::kDropEffectMove : fw::kDropEffectCopy);
}

void TFxFilelistView28::GetFilesFromClipboard() {
    if (!fw::ClipboardHasFileDrop()) return;
    DWORD effect = fw::kDropEffectNone;
    std::vector<std::wstring> files = fw::GetFileDropList(&effect);
    clipFiles_.clear();
    for (const std::wstring& f : files) clipFiles_.push_back(AppendNul(f));
    // What the program that wrote the list meant: files copied elsewhere are copied here,
    // whatever the last cut in this program was.
    clipboardOperation_ = (effect & fw::kDropEffectMove) && !(effect & fw::kDropEffectCopy) ? 2 : 0;
}

bool TFxFilelistView28::CanPaste() const { return !clipFiles_.empty() || fw::ClipboardHasFileDrop(); }

void TFxFilelistView28::Paste() {
    fw::THourGlass hourglass;
    if (IsMyComputer(directory_) || !SetCurrentDirectoryW(directory_.c_str())) return;
    int operation = clipMode_;
    if (clipFiles_.empty()) {
        if (!fw::ClipboardHasFileDrop()) return;
        GetFilesFromClipboard();
        operation = clipboardOperation_;
    }
    if (clipFiles_.empty()) {
        ShowWarningBox(Msg(msgNoFileSelected));
        return;
    }
    if (operation == 0 || operation == 2) CopyOrMoveItems(clipFiles_, directory_, operation);
    UpdateFileList();
    clipFiles_.clear();
    RefreshLinkedTree(directory_, true);
}

void TFxFilelistView28::PasteFrom(const TFxFilelistView28& source) {
    if (source.clipFiles_.empty()) return;
    clipFiles_ = source.clipFiles_;
    clipMode_ = source.clipMode_;
    Paste();
}

bool TFxFilelistView28::DeletePermanently() {
    if (SelectedIndex() < 0) return false;
    for (int i = 0; i < itemCount_; ++i) {
        if (!ItemSelected(i)) continue;
        const TFileInfo& info = fileInfos_[static_cast<size_t>(i)];
        if (info.Kind == L"dir" || info.Kind == L"drv") {
            UpdateFileList();
            return false;
        }
        if (ShowConfirmBox(PermanentDeleteQuestion(Caption(SelectedIndex())))) DeleteFileForGood(info.FullPath);
        SetItemSelected(i, false);
    }
    UpdateFileList();
    return true;
}

void TFxFilelistView28::AcceptDroppedFiles(const std::vector<std::wstring>& files) {
    droppedFiles_ = files;
    if (droppedFiles_.empty()) return;
    clipFiles_.clear();
    for (const std::wstring& f : droppedFiles_) clipFiles_.push_back(AppendNul(f));
    clipMode_ = 0;
    ClipOperation = 0;
    Paste();
}

void TFxFilelistView28::HookOwnerWindow() {
    if (!HandleAllocated()) return;
    // Drops on the list, and on the rest of the pane that holds it (its tree, its path edit),
    // land in this list's folder.
    auto receive = [this](const std::vector<std::wstring>& files) { AcceptDroppedFiles(files); };
    fw::RegisterShellDropArea(Handle(), this, receive);
    if (Parent()) {
        dropPane_ = Parent();
        fw::RegisterShellDropArea(dropPane_, this, receive);
    }
}

void TFxFilelistView28::UnhookOwnerWindow() {
    if (HandleAllocated()) fw::UnregisterShellDropArea(Handle(), this);
    if (dropPane_) fw::UnregisterShellDropArea(dropPane_, this);
    dropPane_ = nullptr;
}
