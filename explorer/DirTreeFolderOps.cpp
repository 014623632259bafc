// The tree's own work on folders: a new folder, renaming in place, deleting, cut or copy and
// paste through a mark of its own, the properties sheet, the folder keys, and dragging folders
// of a tree and files of a list onto a folder node. Copies, moves and renames go through the
// program's checked file work, like the lists'.
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "explorer/DirTree.h"
#include "explorer/DirTreePopUp.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FileListFormat.h"
#include "explorer/FileListView.h"
#include "explorer/FileOperationRules.h"
#include "explorer/FileWork.h"
#include "explorer/FileWorkRules.h"
#include "explorer/FolderWatcher.h"
#include "explorer/MessageBoxes.h"
#include "explorer/PathHelpers.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"

namespace {

// The characters a folder name of the tree may not hold.
const std::wstring kInvalidFolderChars = L"\\*?/=\"<>|:,;+^";
// The end of a name edit is handled once the control has closed its edit box.
constexpr UINT kRenameMessage = WM_APP + 0x21;
// A tree drag starts only after the mouse has moved this far beyond the system's threshold.
constexpr int kTreeDragExtra = 8;

bool DirectoryExists(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Paths past MAX_PATH are made through the extended-length form.
std::wstring LongFormPath(const std::wstring& path) {
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

// The tree's own rule (its fourteen characters) and the file work's (device names, a trailing
// dot or space, control characters) together.
bool FolderNameRefused(const std::wstring& name) {
    return ContainsAnyChar(kInvalidFolderChars, name) || NewNameProblem(name) != npNone;
}

struct PendingRename {
    std::wstring oldPath, newName;
};

}  // namespace

// ---- New, rename, delete -------------------------------------------------------------------

bool TFxDirTree21::AddFolder(fw::TTreeNode node, const std::wstring& requested) {
    if (!node) node = Selected();
    if (!node) return false;
    if (node.Level() == 0) {
        ShowErrorBox(Msg(msgErrorPrefix) + Msg(msgCantAddDrives));
        return false;
    }
    std::wstring name = requested;
    bool defaultName = name.empty();
    if (defaultName) name = Msg(msgNewFolder);
    std::wstring parent = AddBackslash(NodePath(node));
    if (parent.empty()) return false;
    if (FolderNameRefused(name)) {
        MessageBeep(MB_ICONHAND);
        ShowErrorBox(Msg(msgInvalidFolderChars));
        return false;
    }
    std::wstring path = AddBackslash(parent + name);
    fw::TTreeUpdate update(*this);
    bool made = CreateDirectoryW(LongFormPath(path).c_str(), nullptr) != FALSE;
    // A folder that could not be made (the name is taken) leaves no pending name edit behind.
    newFolderPending_ = made && defaultName;
    if (!made) return false;
    Rebuild();
    OpenPath(path);
    if (defaultName)
        if (fw::TTreeNode made = Selected()) made.EditText();
    return true;
}

void TFxDirTree21::EditSelectedName() {
    if (fw::TTreeNode node = Selected()) node.EditText();
}

bool TFxDirTree21::CanEdit(fw::TTreeNode node) {
    if (!node || !node.Parent() || node.Level() < 2 || ReadOnly()) return false;
    return fw::TCustomTreeView::CanEdit(node);
}

void TFxDirTree21::Edit(fw::TTreeNode node, std::wstring& text) {
    // The node's text is never taken from the edit box: the rename rebuilds the tree.
    if (!node || node.Level() < 2) {
        newFolderPending_ = false;
        return;
    }
    auto* pending = new PendingRename{RemoveBackslash(NodePath(node)), text};
    // A cancelled edit comes with the old text: the same as an empty one.
    if (pending->newName == node.Text() && !newFolderPending_) pending->newName.clear();
    if (!PostMessageW(Handle(), kRenameMessage, 0, reinterpret_cast<LPARAM>(pending))) delete pending;
}

void TFxDirTree21::RenameFolder(const std::wstring& oldPath, const std::wstring& newName) {
    struct EndOfEdit {
        bool& pending;
        ~EndOfEdit() { pending = false; }
    } end{newFolderPending_};
    if (newName.empty() || ContainsAnyChar(kInvalidFolderChars, newName)) {
        MessageBeep(MB_ICONHAND);
        if (!newName.empty()) ShowErrorBox(Msg(msgInvalidDirName) + L"\r" + newName);
        return;
    }
    if (oldPath.empty()) return;
    fw::THourGlass wait;
    fw::TTreeUpdate update(*this);
    std::wstring newPath = FolderPart(oldPath) + newName;
    if (LastPathComponent(oldPath) == newName) return;
    if (!newFolderPending_ &&
        !ShowConfirmBox(Msg(msgConfirmRename) + L"\r\r    " + Msg(msgFrom) + LastPathComponent(oldPath) + L"\r    " +
                        Msg(msgTo) + LastPathComponent(newPath)))
        return;
    LetGoOf(oldPath);
    if (!RenameItem(oldPath, newName)) {
        OpenPath(oldPath);
        return;
    }
    Rebuild();
    OpenPath(newPath);
    if (fileList_) fileList_->SetDirectory(newPath);
}

bool TFxDirTree21::DeleteFolder(fw::TTreeNode node) {
    if (!node || node.Level() <= 1) return false;
    fw::THourGlass wait;
    std::wstring path = RemoveBackslash(NodePath(node));
    if (path.empty()) return false;
    if (!DirectoryExists(path)) {
        MessageBeep(MB_ICONHAND);
        ShowErrorBox(path + Msg(msgNotFound));
        return false;
    }
    LetGoOf(path);
    bool reported = ShellFileOperation(FO_DELETE, path, L"");
    // The shell may report success and leave the folder (or part of it) behind.
    bool gone = !DirectoryExists(path);
    if (!gone) {
        if (reported) ReportFileWorkFailures({path});
        WatchFolders(selectedPath_);
        return false;
    }
    fw::TTreeNode parent = node.Parent();
    Select(parent);
    SetSelectedPath(NodePath(parent));
    Delete(node);
    if (fileList_) fileList_->SetDirectory(NodePath(Selected()));
    return true;
}

void TFxDirTree21::LetGoOf(const std::wstring& folder) {
    std::wstring parent = FolderPart(RemoveBackslash(folder));
    wchar_t current[MAX_PATH * 2] = L"";
    if (GetCurrentDirectoryW(MAX_PATH * 2, current) && SameOrInsideFolder(folder, current) && !parent.empty())
        SetCurrentDirectoryW(parent.c_str());
    if (!parent.empty()) WatchFolders(parent);
}

// ---- Cut, copy, paste, properties ----------------------------------------------------------

void TFxDirTree21::MarkFolder(int mode) {
    ClipOperation = -1;
    markMode_ = -1;
    if (!Selected() || selectedPath_.empty()) return;
    sourcePath_ = selectedPath_;
    markedPath_ = selectedPath_;
    markMode_ = mode;
    ClipOperation = mode;
    pastePending_ = true;
}

void TFxDirTree21::PasteFolder() {
    if (Selected() && !selectedPath_.empty() && !markedPath_.empty() && markMode_ != -1) {
        targetPath_ = AddBackslash(selectedPath_);
        if (markMode_ == 2) LetGoOf(markedPath_);
        TFileWorkResult result = CopyOrMoveItems({RemoveBackslash(markedPath_)}, targetPath_, markMode_);
        // The file work has told every failure in its own box.
        if (!result.completed.empty() || result.Succeeded()) {
            Rebuild();
            OpenPath(targetPath_);
            if (fileList_) {
                fileList_->SetDirectory(targetPath_);
                fileList_->UpdateFileList();
            }
        } else {
            WatchFolders(selectedPath_);
        }
    }
    pastePending_ = false;
}

void TFxDirTree21::ShowProperties() {
    if (Selected() && !selectedPath_.empty()) ShowFileProperties(selectedPath_);
}

bool TFxDirTree21::FolderCommandKey(WORD key, fw::TShiftState shift) {
    if (shift.ctrl) {
        switch (key) {
            case 'N': AddFolder(Selected(), L""); return true;
            case 'C': MarkFolder(0); return true;
            case 'X': MarkFolder(2); return true;
            case 'V': PasteFolder(); return true;
            default: break;
        }
    }
    if (key == VK_RETURN && shift.alt && !shift.ctrl && !shift.shift) {
        ShowProperties();
        return true;
    }
    if (key == VK_F2 && !shift.alt && !shift.ctrl && !shift.shift) {
        EditSelectedName();
        return true;
    }
    return false;
}

// ---- Drag and drop -------------------------------------------------------------------------

void TFxDirTree21::StartFolderDrag(fw::TTreeNode node, bool ctrl) {
    bool detected = dragDetected_;
    dragDetected_ = false;
    dragStartNode_ = node;
    if (!node) {
        if (Selected()) Select({});
        return;
    }
    sourcePath_ = NodePath(node);
    Select(node);
    SetFocus();
    UpdateWindow(Handle());
    // The control has seen the mouse move on with the button held; the drag itself waits for the
    // larger distance of a tree drag.
    if (!detected) return;
    // The button may have been let go while the linked list was being read.
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (!(GetAsyncKeyState(button) & 0x8000)) return;
    DragOperation = ctrl ? 0 : 2;
    fw::BeginDrag(this, dragPoint_, fw::SystemDragThreshold() + kTreeDragExtra);
}

bool TFxDirTree21::DragOver(fw::TControl* source, int x, int y) {
    bool accept = fw::TDragTarget::DragOver(source, x, y);
    if (!dragDropEnabled_) return accept;
    auto* tree = dynamic_cast<TFxDirTree21*>(source);
    auto* list = dynamic_cast<TFxFilelistView28*>(source);
    if (!tree && !(list && fileList_)) return false;
    dropNode_ = NodeAt(x, y);
    // A folder is not dropped on itself; another tree's start node is not this tree's.
    return dropNode_ && !(tree == this && dropNode_ == dragStartNode_);
}

void TFxDirTree21::DragDrop(fw::TControl* source, int x, int y) {
    if (!dragDropEnabled_ || !Selected()) return;
    targetPath_.clear();
    TVHITTESTINFO ht{};
    ht.pt = {x, y};
    dropNode_ = {this, TreeView_HitTest(Handle(), &ht)};
    if (ht.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT)) {
        if (!dropNode_ || ReadOnly()) return;
        targetPath_ = AddBackslash(NodePath(dropNode_));
        if (!targetPath_.empty()) {
            std::vector<std::wstring> items;
            if (auto* tree = dynamic_cast<TFxDirTree21*>(source)) {
                // The folder comes from the tree it was dragged from.
                items.push_back(RemoveBackslash(tree->SourcePath()));
            } else if (auto* list = dynamic_cast<TFxFilelistView28*>(source)) {
                // Files of the list the drag came from; its folders stay where they are.
                if (list->SelCount() == 0) {
                    ShowDropTarget();
                    return;
                }
                for (int row : list->SelectedIndices()) {
                    if (row >= list->InfoCount()) continue;
                    if (SameTextLocale(list->FileInfo(row).Kind, L"DIR"))
                        list->SetItemSelected(row, false);
                    else if (list->FileInfo(row).Kind == L"file")
                        items.push_back(list->FileInfo(row).FullPath);
                }
                if (items.empty()) {
                    ShowWarningBox(Msg(msgNoFileSelected));
                    ShowDropTarget();
                    return;
                }
            }
            if (!items.empty()) {
                fw::Application().ProcessMessages();
                if (DragOperation == 2)
                    for (const std::wstring& item : items) LetGoOf(item);
                TFileWorkResult result;
                {
                    fw::TTreeUpdate update(*this);
                    result = CopyOrMoveItems(items, targetPath_, DragOperation);
                }
                ShowDropTarget();
                // A failure has been told in the file work's box; the drop ends there.
                if (!result.Succeeded() && dynamic_cast<TFxDirTree21*>(source)) return;
            }
        }
    }
    fw::TDragTarget::DragDrop(source, x, y);
}

void TFxDirTree21::ShowDropTarget() {
    fw::Application().ProcessMessages();
    Rebuild();
    OpenPath(targetPath_);
    if (fileList_ && !targetPath_.empty()) {
        fileList_->SetDirectory(targetPath_);
        fileList_->UpdateFileList();
    }
}

void TFxDirTree21::ShowContextMenu(POINT screen) {
    if (TFxDirTree21PopUp* menu = PopupMenu()) menu->Popup(screen.x, screen.y);
}

// ---- Messages ------------------------------------------------------------------------------

bool TFxDirTree21::HandleNotify(NMHDR* header, LRESULT& result) {
    if (header->code == NM_RCLICK && PopupMenu()) {
        DWORD pos = GetMessagePos();
        menuPoint_ = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
        if (inRightButtonDown_)
            menuAfterClick_ = true;
        else
            ShowContextMenu(menuPoint_);
        result = 1;
        return true;
    }
    if (header->code == TVN_BEGINDRAGW) {
        dragDetected_ = true;
        dragPoint_ = reinterpret_cast<NMTREEVIEWW*>(header)->ptDrag;
        result = 0;
        return true;
    }
    return fw::TCustomTreeView::HandleNotify(header, result);
}

LRESULT TFxDirTree21::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) dragDetected_ = false;
    if (msg == WM_RBUTTONDOWN) {
        // The control tells of the right click while it still handles the button; the menu opens
        // once the click has selected the node under the mouse.
        inRightButtonDown_ = true;
        menuAfterClick_ = false;
        LRESULT r = fw::TCustomTreeView::WndProc(msg, wParam, lParam);
        inRightButtonDown_ = false;
        if (menuAfterClick_) {
            menuAfterClick_ = false;
            ShowContextMenu(menuPoint_);
        }
        return r;
    }
    if (msg == WM_CONTEXTMENU) {
        if (!PopupMenu()) return fw::TCustomTreeView::WndProc(msg, wParam, lParam);
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1) {
            // From the keyboard: at the selected node.
            RECT r{};
            if (fw::TTreeNode node = Selected()) TreeView_GetItemRect(Handle(), node.ItemId(), &r, TRUE);
            at = {r.left, r.bottom};
            ClientToScreen(Handle(), &at);
        }
        ShowContextMenu(at);
        return 0;
    }
    if (msg == kRenameMessage) {
        std::unique_ptr<PendingRename> pending(reinterpret_cast<PendingRename*>(lParam));
        RenameFolder(pending->oldPath, pending->newName);
        return 0;
    }
    return fw::TCustomTreeView::WndProc(msg, wParam, lParam);
}
