// The list's keyboard and mouse: the configurable shortcuts in their fixed order, the fixed
// keys, arrow keys acting as clicks, double clicks, and the start of a drag towards the tree.
#include <windows.h>

#include "explorer/DirTree.h"
#include "explorer/DirTreeCombo.h"
#include "explorer/FileListView.h"
#include "explorer/FileListPopUp.h"
#include "explorer/ShellHelpers.h"
#include "framework/DragDrop.h"

namespace {

TShortCut ShortCutOfKey(WORD key) {
    const fw::TShiftState keys = fw::TShiftState::Current();
    return MakeShortCut(key, keys.shift, keys.ctrl, keys.alt);
}

// The extra distance a list drag needs beyond the system's threshold before it starts.
constexpr int kListDragExtra = 10;

// Posted when a name edit has ended while a re-listing waited for it.
constexpr UINT kRelistAfterEdit = WM_APP + 0x10;

}  // namespace

void TFxFilelistView28::KeyDown(WORD& key) {
    if (IsEditing()) {
        fw::TCustomListView::KeyDown(key);
        return;
    }
    const TShortCut value = ShortCutOfKey(key);
    for (TFxListViewAction action : shortCuts_.MatchingActions(value, SelectedIndex() >= 0)) {
        switch (action) {
            case vaCopy: CutCopy(0); break;
            case vaCut: CutCopy(2); break;
            case vaOpen: OpenSelected(); break;
            case vaView: ViewSelected(); break;
            case vaDelete: DeleteItems(); break;
            case vaRename: RenameSelected(); break;
            case vaPaste:
                if (CanPaste()) Paste();
                break;
            case vaNewFolder:
                if (!IsMyComputer(directory_)) NewFolder();
                break;
            case vaBack:
                if (IsMyComputer(directory_)) {
                    key = 0;
                    return;
                }
                OneLevelUp();
                break;
            case vaFindFile: FindFiles(); break;
            case vaRefresh: Refresh(); break;
            case vaSelectAll:
                if (itemCount_ > 0) SelectAll();
                break;
        }
    }
    const bool shift = value & scShiftBit, ctrl = value & scCtrlBit, alt = value & scAltBit;
    if (key == VK_RETURN && openByEnter_) OpenSelected();
    if (key == VK_DELETE && shift && !ctrl && !alt && !DeletePermanently()) {
        key = 0;
        return;
    }
    // F4 and Escape belong to a linked tree combo; without one they are swallowed.
    if (key == VK_F4 || key == VK_ESCAPE) {
        if (!dirTreeCombo_) {
            key = 0;
            return;
        }
        TFxDirTreeView* dropDown = dirTreeCombo_->Tree();
        if (key == VK_F4) {
            dirTreeCombo_->DropDownToggle();
            if (dropDown->IsOpen()) dropDown->SetFocus();
        } else if (dropDown->IsOpen()) {
            dropDown->Close(false);
            SetWindowPos(dirTreeCombo_->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    fw::TCustomListView::KeyDown(key);
}

void TFxFilelistView28::KeyUp(WORD& key) {
    WORD pressed = key;
    fw::TCustomListView::KeyUp(key);
    if (pressed == VK_UP || pressed == VK_DOWN) Click();
}

void TFxFilelistView28::DblClick() {
    int row = SelectedIndex();
    if (row < 0 || Caption(row).empty()) return;
    if (openByDblClick_) {
        OpenSelected();
    } else if (IsParentEntry(row)) {
        OneLevelUp();
    } else {
        fw::TCustomListView::DblClick();
    }
}

void TFxFilelistView28::Refresh() {
    UpdateFileList();
    if (dirTreeCombo_) {
        std::wstring path = dirTreeCombo_->SelectedPath();
        dirTreeCombo_->Rebuild();
        dirTreeCombo_->ComboOpenPath(path);
    }
    if (dirTree_) {
        std::wstring path = dirTree_->SelectedPath();
        dirTree_->Rebuild();
        dirTree_->OpenPath(path);
    }
}

void TFxFilelistView28::RefreshLinkedTree(const std::wstring& path, bool comboFirst) {
    auto combo = [&] {
        dirTreeCombo_->Rebuild();
        dirTreeCombo_->ComboOpenPath(path);
    };
    auto tree = [&] {
        dirTree_->Rebuild();
        dirTree_->OpenPath(path);
    };
    if (comboFirst) {
        if (dirTreeCombo_)
            combo();
        else if (dirTree_)
            tree();
    } else {
        if (dirTree_)
            tree();
        else if (dirTreeCombo_)
            combo();
    }
}

bool TFxFilelistView28::ShowContextMenu(LPARAM screenPoint) {
    TFxFilelistView28PopUp* menu = PopupMenu();
    if (!menu) return false;
    POINT at{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    if (screenPoint == -1) {
        // From the keyboard: at the selected row, or at the list's corner.
        int row = SelectedIndex();
        RECT r = row >= 0 ? ItemRect(row) : RECT{};
        at = {r.left, r.top};
        ClientToScreen(Handle(), &at);
    }
    menu->Popup(at.x, at.y);
    return true;
}

LRESULT TFxFilelistView28::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CONTEXTMENU && ShowContextMenu(lParam)) return 0;
    if (msg == kRelistAfterEdit) {
        if (relistPending_) UpdateFileList();
        return 0;
    }
    if (msg == WM_LBUTTONDOWN) {
        DragOperation = (wParam & MK_CONTROL) ? 0 : 2;
        dragStart_ = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    }
    if (msg == WM_CHAR) {
        // Typing a name's first letters moves the selection as a click would: title, SelectedItem
        // and OnItemChange follow it.
        int before = ItemFocused();
        LRESULT result = fw::TCustomListView::WndProc(msg, wParam, lParam);
        if (ItemFocused() != before && SelectedIndex() >= 0) Click();
        return result;
    }
    return fw::TCustomListView::WndProc(msg, wParam, lParam);
}

bool TFxFilelistView28::HandleNotify(NMHDR* header, LRESULT& result) {
    if (header->code == LVN_ENDLABELEDITW) {
        endingEdit_ = true;
        bool handled = fw::TCustomListView::HandleNotify(header, result);
        endingEdit_ = false;
        if (relistPending_) PostMessageW(Handle(), kRelistAfterEdit, 0, 0);
        return handled;
    }
    if (header->code == LVN_BEGINDRAG) {
        // The control saw the mouse move with the button held; the drag itself waits for the
        // larger distance of a list drag.
        if (SelectedIndex() >= 0 && dirTree_ && dirTree_->DragDropEnabled())
            fw::BeginDrag(this, dragStart_, fw::SystemDragThreshold() + kListDragExtra);
        result = 0;
        return true;
    }
    return fw::TCustomListView::HandleNotify(header, result);
}
