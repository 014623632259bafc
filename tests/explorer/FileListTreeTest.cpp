// The list's operations on a list linked to a tree: which of them refresh the tree, and where.
// The drags need this window above every other at the drop point (needs-focus): a window of a
// test running beside it there would take the drop, which then finds no target of this program.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "explorer/DirTree.h"
#include "explorer/FileListFormat.h"
#include "explorer/FileListView.h"
#include "explorer/PathHelpers.h"
#include "framework/DragDrop.h"
#include "framework/Form.h"
#include "explorer/ShellHelpers.h"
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

TEST(ListsOfOneTree, EveryLinkedListForgetsTheTreeWhenItGoes) {
    fw::TForm form;
    auto tree = std::make_unique<TFxDirTree21>(&form);
    TFxFilelistView28 first{&form}, second{&form}, unlinked{&form};
    first.SetDirTree(tree.get());
    second.SetDirTree(tree.get());  // the tree's own link now names the second list
    ASSERT_EQ(tree->FileList(), &second);
    tree.reset();
    ASSERT_EQ(first.DirTree(), nullptr);
    EXPECT_EQ(second.DirTree(), nullptr);
    EXPECT_EQ(unlinked.DirTree(), nullptr);
    // With no tree left, the keys that would reach it do nothing harmful.
    first.SetDirectory(L"C:\\");
    first.Refresh();
    first.OneLevelUp();
    EXPECT_EQ(first.Directory(), L"My Computer");
}

TEST(ListsOfOneTree, ATreeOpeningTheFolderTheListJustReadTakesItsSubfoldersFromThatReading) {
    TempFolder tmp;
    tmp.MakeFolder(L"Shown");
    tmp.MakeFolder(L"Sub\\Deeper");
    std::wstring hidden = tmp.MakeFolder(L"Hidden");
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    tmp.WriteFile(L"file.txt", "f");
    fw::TForm form;
    form.SetClientSize(500, 300);
    TFxDirTree21 tree(&form);
    tree.SetBounds(0, 0, 240, 300);
    TFxFilelistView28 list(&form);
    list.SetBounds(244, 0, 256, 300);
    // The list leaves hidden entries out; the tree shows them.
    list.SetFileType({ftReadOnly, ftSystem, ftArchive});
    form.Show();
    tree.Loaded();
    std::wstring parent = tmp.Path().substr(0, tmp.Path().rfind(L'\\') + 1);
    tree.OpenPath(parent);

    list.SetDirectory(tmp.Path());
    const TFolderReading reading = list.LastReading();
    EXPECT_TRUE(SameTextLocale(reading.folder, tmp.Path() + L"\\")) << reading.folder;
    ASSERT_EQ(reading.subfolders.size(), 3u);
    ASSERT_EQ(list.InfoCount(), 4);  // "..", Shown, Sub, file.txt
    unsigned reads = tree.FolderReads();
    tree.OpenPath(tmp.Path(), reading);
    EXPECT_EQ(tree.FolderReads(), reads);
    std::vector<std::wstring> nodes;
    for (fw::TTreeNode n = tree.Selected().FirstChild(); n; n = n.NextSibling()) nodes.push_back(n.Text());
    EXPECT_EQ(nodes, (std::vector<std::wstring>{L"Hidden", L"Shown", L"Sub"}));

    // A reading of another folder is no reading of this one.
    tree.OpenPath(tmp / L"Sub", reading);
    EXPECT_EQ(tree.FolderReads(), reads + 1);
    ASSERT_TRUE(tree.Selected().FirstChild());
    EXPECT_EQ(tree.Selected().FirstChild().Text(), L"Deeper");

    // A listing that does not read every name keeps no reading.
    list.SetShowFolders(false);
    list.SetMask(L"*.txt");
    EXPECT_TRUE(list.LastReading().folder.empty());
    list.SetDirectory(L"My Computer");
    EXPECT_TRUE(list.LastReading().folder.empty());
}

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
    // The tree watches the folders above its own, where the other tests' folders come and go:
    // what it reports after rebuilding for those is not the list's doing.
    const unsigned rebuilds = tree.ChangeRebuilds();
    Rename(L"file.txt", L"renamed.txt");
    EXPECT_TRUE(FileExists(tmp / L"renamed.txt"));
    EXPECT_LE(changes.size(), tree.ChangeRebuilds() - rebuilds);
}

// The name edit that follows is typed in the main window's tests, which have the focus.
TEST_F(ListWithTree, NewFolderRefreshesTheTreeWithoutTakingTheListIntoIt) {
    const std::wstring folder = AddBackslash(tmp.Path());
    const unsigned rebuilds = tree.ChangeRebuilds();
    ASSERT_TRUE(SelectOnly(list, {L"file.txt"}));
    PressKey(list, 'N', true);
    ASSERT_TRUE(FolderExists(tmp / L"New Folder"));
    ASSERT_FALSE(changes.empty());
    // The tree also sees the new folder on disk and rebuilds; neither takes the list or the
    // tree into the new folder.
    ASSERT_TRUE(PumpUntil([&] { return tree.ChangeRebuilds() > rebuilds; }, 5000));
    PumpFor(50);
    EXPECT_EQ(list.Directory(), folder);
    EXPECT_EQ(AddBackslash(tree.SelectedPath()), folder);
    for (const std::wstring& c : changes) EXPECT_EQ(AddBackslash(c), folder);
    SendMessageW(list.Handle(), LVM_CANCELEDITLABEL, 0, 0);
}

TEST_F(ListWithTree, RefreshKeyRebuildsTheTreeAtItsFolder) {
    tmp.MakeFolder(L"made elsewhere");
    PressKey(list, VK_F5);
    EXPECT_TRUE(HasEntry(list, L"made elsewhere"));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(AddBackslash(changes.back()), tmp.Path() + L"\\");
}

namespace {

// A control that takes every drag, standing in for a drop target of the program.
class DropBox : public fw::TControl, public fw::TDragTarget {
public:
    explicit DropBox(fw::TControl* parent) : TControl(parent) {
        SetBounds(0, 364, 200, 56);
        SetColor(RGB(200, 220, 255));
        CreateHandle(CreateParams{});
    }
};

}  // namespace

class ListDrag : public ListWithTree {
protected:
    void SetUp() override {
        ListWithTree::SetUp();
        form.SetClientSize(760, 420);
        // Over every other test's window, so the point of the drop is this window's.
        SetWindowPos(form.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        box.OnDragOver = [this](fw::TControl*, fw::TControl* source, int, int, bool& accept) {
            accept = true;
            draggedFrom = source;
        };
        box.OnDragDrop = [this](fw::TControl*, fw::TControl*, int, int) { dropped = true; };
        PumpFor(20);
    }
    // Button down on the file's row, the moves the control and the drag see, release.
    void Drag(int lastMoveDown, bool toTheBox) {
        RECT r = list.ItemRect(RowOf(list, L"file.txt"));
        POINT start{r.left + 20, (r.top + r.bottom) / 2};
        POINT end{20, 390};  // the box, in the list's coordinates
        MapWindowPoints(form.Handle(), list.Handle(), &end, 1);
        if (!toTheBox) end = {start.x, start.y + lastMoveDown};
        auto at = [](POINT p) { return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)); };
        PostMessageW(list.Handle(), WM_MOUSEMOVE, MK_LBUTTON, at({start.x, start.y + 8}));
        PostMessageW(list.Handle(), WM_MOUSEMOVE, MK_LBUTTON, at({start.x, start.y + lastMoveDown}));
        PostMessageW(list.Handle(), WM_MOUSEMOVE, MK_LBUTTON, at(end));
        PostMessageW(list.Handle(), WM_LBUTTONUP, 0, at(end));
        SendMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at(start));
        PumpFor(100);
    }
    DropBox box{&form};
    fw::TControl* draggedFrom = nullptr;
    bool dropped = false;
};

TEST_F(ListDrag, SelectionDraggedOntoATargetIsDropped) {
    Drag(12, true);
    EXPECT_EQ(draggedFrom, &list);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(DragOperation, 2);
}

TEST_F(ListDrag, NoDragWithinTheThresholdOrWithoutATreeThatTakesDrops) {
    // The target right under the row: a release on it after a short move is still a click.
    RECT r = list.ItemRect(RowOf(list, L"file.txt"));
    const int threshold = fw::SystemDragThreshold() + 10;
    box.SetBounds(list.Left() + r.left, list.Top() + (r.top + r.bottom) / 2 + 9, 120, 40);
    SetWindowPos(box.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpFor(20);
    Drag(threshold, false);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(draggedFrom, nullptr);
    // A little further it is a drag onto the target.
    Drag(threshold + 6, false);
    EXPECT_TRUE(dropped);
    // Without a tree that takes drops the list starts none.
    dropped = false;
    draggedFrom = nullptr;
    tree.SetDragDropEnabled(false);
    Drag(threshold + 6, false);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(draggedFrom, nullptr);
}
