// The list's operations on a list linked to a tree: which of them refresh the tree, and where.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "explorer/DirTree.h"
#include "explorer/FileListView.h"
#include "explorer/PathHelpers.h"
#include "framework/Form.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ListPanes.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

class ListWithTree : public testing::Test {
protected:
    void SetUp() override {
        form.SetCaption(L"List and tree");
        form.SetClientSize(760, 360);
        tree.SetBounds(0, 0, 260, 360);
        list.SetBounds(264, 0, 496, 360);
        form.Show();
        tmp.MakeFolder(L"Old folder");
        tmp.WriteFile(L"file.txt", "f");
        list.SetDirTree(&tree);
        list.SetDirectory(tmp.Path());
        tree.OpenPath(tmp.Path());
        tree.OnDirChange = [this](fw::TControl*, const std::wstring& path) { changes.push_back(path); };
        PumpFor(20);
    }
    void Rename(const std::wstring& from, const std::wstring& to) {
        ASSERT_TRUE(SelectOnly(list, {from}));
        list.RenameSelected();
        HWND edit = reinterpret_cast<HWND>(SendMessageW(list.Handle(), LVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(edit, nullptr);
        SetWindowTextW(edit, to.c_str());
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        PumpUntil([&] { return !list.IsEditing(); }, 2000);
    }
    TempFolder tmp;
    fw::TForm form;
    TFxDirTree21 tree{&form};
    TFxFilelistView28 list{&form};
    std::vector<std::wstring> changes;
};

}  // namespace

TEST_F(ListWithTree, RenamingAFolderRefreshesTheTreeAtItsParent) {
    ShellDialogAnswers shellBoxes;
    Rename(L"Old folder", L"New name & 100%");
    ASSERT_TRUE(FolderExists(tmp / L"New name & 100%"));
    // The tree may also see the change on disk itself; each time it lands on the parent.
    ASSERT_FALSE(changes.empty());
    for (const std::wstring& c : changes) EXPECT_EQ(AddBackslash(c), tmp.Path() + L"\\");
    EXPECT_EQ(AddBackslash(tree.SelectedPath()), tmp.Path() + L"\\");
    SaveScreenshot(form.Handle(), L"list-and-tree-after-folder-rename");
}

TEST_F(ListWithTree, RenamingAFileLeavesTheTreeAlone) {
    ShellDialogAnswers shellBoxes;
    Rename(L"file.txt", L"renamed.txt");
    EXPECT_TRUE(FileExists(tmp / L"renamed.txt"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ListWithTree, NewFolderOpensItInTheTree) {
    list.NewFolder();
    ASSERT_TRUE(FolderExists(tmp / L"New Folder"));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(AddBackslash(changes.back()), tmp / L"New Folder\\");
    SendMessageW(list.Handle(), LVM_CANCELEDITLABEL, 0, 0);
}

TEST_F(ListWithTree, RefreshKeyRebuildsTheTreeAtItsFolder) {
    tmp.MakeFolder(L"made elsewhere");
    PressKey(list, VK_F5);
    EXPECT_TRUE(HasEntry(list, L"made elsewhere"));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(AddBackslash(changes.back()), tmp.Path() + L"\\");
}
