// Keys and mouse of the list: the shortcut order, the fixed keys, swallowed keys, arrows
// acting as clicks, opening by Enter and double click, the copy-or-move choice of a drag.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "explorer/FileListView.h"
#include "explorer/ShellHelpers.h"
#include "framework/Clipboard.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ListPanes.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

class FileListKeys : public testing::Test {
protected:
    void SetUp() override {
        tmp.MakeFolder(L"Sub");
        tmp.WriteFile(L"Sub\\inner.txt", "i");
        tmp.WriteFile(L"a.txt", "a");
        tmp.WriteFile(L"b.txt", "b");
        list().SetDirectory(tmp.Path());
        list().OnKeyDown = [this](fw::TControl*, WORD& key) { keysPassedOn.push_back(key); };
    }
    TFxFilelistView28& list() { return w.left; }
    bool PassedOn(WORD key) const {
        return std::find(keysPassedOn.begin(), keysPassedOn.end(), key) != keysPassedOn.end();
    }
    TempFolder tmp;
    ListPanes w;
    std::vector<WORD> keysPassedOn;
};

}  // namespace

TEST_F(FileListKeys, TwoShortcutsOfTheSameValueRunBothInOrder) {
    ClipboardLock lock;
    const TShortCut ctrlC = MakeShortCut('C', false, true, false);
    list().ShortCuts().SetscRename(ctrlC);
    ASSERT_TRUE(SelectOnly(list(), {L"a.txt"}));
    PressKey(list(), 'C', true);
    // Copy ran first (the clipboard has the file), then rename started the edit.
    EXPECT_EQ(fw::GetFileDropList(), std::vector<std::wstring>{tmp / L"a.txt"});
    EXPECT_TRUE(list().IsEditing());
    SendMessageW(list().Handle(), LVM_CANCELEDITLABEL, 0, 0);
    EXPECT_TRUE(PassedOn('C'));
    ClearClipboard();
}

TEST_F(FileListKeys, WithoutSelectionPasteAndNewFolderDoNothing) {
    ClipboardLock lock;
    TempFolder other;
    fw::PutFileDropList({other.WriteFile(L"x.txt", "x")}, fw::kDropEffectCopy);
    list().ClearSelection();
    PressKey(list(), 'V', true);
    PressKey(list(), 'N', true);
    EXPECT_FALSE(FileExists(tmp / L"x.txt"));
    EXPECT_FALSE(FolderExists(tmp / L"New Folder"));
    // Refresh and select-all need no selection.
    tmp.WriteFile(L"late.txt", "l");
    PressKey(list(), VK_F5);
    EXPECT_TRUE(HasEntry(list(), L"late.txt"));
    PressKey(list(), 'A', true);
    EXPECT_EQ(list().SelCount(), list().InfoCount());
    ClearClipboard();
}

TEST_F(FileListKeys, SwallowedKeys) {
    list().ClearSelection();
    PressKey(list(), VK_DELETE, false, true);  // Shift+Delete with nothing selected
    PressKey(list(), VK_F4);                   // no tree combo
    PressKey(list(), VK_ESCAPE);
    EXPECT_TRUE(keysPassedOn.empty());
    PressKey(list(), 'Q');
    EXPECT_TRUE(PassedOn('Q'));
    // Backspace in the drives view is swallowed and goes nowhere.
    list().SetDirectory(L"My Computer");
    keysPassedOn.clear();
    PressKey(list(), VK_BACK);
    EXPECT_TRUE(keysPassedOn.empty());
    EXPECT_EQ(list().Directory(), L"My Computer");
    PressKey(list(), 'N', true);  // no new folder in the drives view
}

TEST_F(FileListKeys, BackspaceGoesUpAndSelectsTheFolderLeft) {
    list().SetDirectory(tmp / L"Sub");
    PressKey(list(), VK_BACK);
    EXPECT_EQ(list().Directory(), tmp.Path() + L"\\");
    int row = RowOf(list(), L"Sub");
    ASSERT_GE(row, 0);
    EXPECT_EQ(list().ItemFocused(), row);
}

TEST_F(FileListKeys, ArrowKeysUpdateTheSelectedItem) {
    std::vector<std::wstring> changes;
    int clicks = 0;
    list().OnClick = [&](fw::TControl*) { ++clicks; };
    list().OnItemChange = [&](fw::TControl*, const std::wstring& item) { changes.push_back(item); };
    list().SetFocus();
    ASSERT_TRUE(SelectOnly(list(), {list().FileInfo(0).Name}));
    PressKey(list(), VK_DOWN);
    ASSERT_EQ(list().SelCount(), 1);
    int row = list().NextSelected(-1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(list().SelectedItem(), list().FileInfo(row).FullPath);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], list().FileInfo(row).FullPath);
    PressKey(list(), VK_UP);
    EXPECT_EQ(list().SelectedItem(), list().FileInfo(0).FullPath);
    EXPECT_EQ(clicks, 2);
}

TEST_F(FileListKeys, EnterOpensFoldersAndTheParentEntry) {
    ASSERT_TRUE(SelectOnly(list(), {L"Sub"}));
    PressKey(list(), VK_RETURN);
    EXPECT_EQ(list().Directory(), tmp / L"Sub\\");
    ASSERT_TRUE(SelectOnly(list(), {L".."}));
    PressKey(list(), VK_RETURN);
    EXPECT_EQ(list().Directory(), tmp.Path() + L"\\");
    // Ctrl+O does the same.
    ASSERT_TRUE(SelectOnly(list(), {L"Sub"}));
    PressKey(list(), 'O', true);
    EXPECT_EQ(list().Directory(), tmp / L"Sub\\");
    // Switched off, Enter opens nothing.
    list().SetOpenByEnter(false);
    ASSERT_TRUE(SelectOnly(list(), {L".."}));
    PressKey(list(), VK_RETURN);
    EXPECT_EQ(list().Directory(), tmp / L"Sub\\");
}

TEST_F(FileListKeys, DoubleClickOnTheParentEntryGoesUp) {
    for (bool openByDblClick : {true, false}) {
        list().SetOpenByDblClick(openByDblClick);
        list().SetDirectory(tmp / L"Sub");
        int row = RowOf(list(), L"..");
        ASSERT_GE(row, 0);
        RECT r = list().ItemRect(row);
        ClickAt(list().Handle(), r.left + 20, (r.top + r.bottom) / 2, true);
        PumpFor(20);
        EXPECT_EQ(list().Directory(), tmp.Path() + L"\\") << openByDblClick;
    }
}

TEST_F(FileListKeys, DoubleClickWithoutOpeningRaisesTheEvent) {
    list().SetOpenByDblClick(false);
    int dbl = 0;
    list().OnDblClick = [&](fw::TControl*) { ++dbl; };
    int row = RowOf(list(), L"Sub");
    RECT r = list().ItemRect(row);
    ClickAt(list().Handle(), r.left + 20, (r.top + r.bottom) / 2, true);
    PumpFor(20);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(list().Directory(), tmp.Path() + L"\\");
}

TEST_F(FileListKeys, CtrlAtTheMouseDownMakesADragACopy) {
    RECT r = list().ItemRect(RowOf(list(), L"a.txt"));
    LPARAM at = MAKELPARAM(r.left + 20, (r.top + r.bottom) / 2);
    DragOperation = 0;
    SendMessageW(list().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list().Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(DragOperation, 2);
    SendMessageW(list().Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at);
    SendMessageW(list().Handle(), WM_LBUTTONUP, MK_CONTROL, at);
    EXPECT_EQ(DragOperation, 0);
    PumpFor(20);
}
