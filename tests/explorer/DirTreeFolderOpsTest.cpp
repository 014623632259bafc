// The tree's folder operations on fixture drives: new folder and its name edit, renaming,
// deleting, cut or copy and paste, and drags of folders and of list files onto folder nodes.
// needs-focus: name edits and drags need the tree to hold the focus and the mouse.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "explorer/DirTree.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FileListView.h"
#include "explorer/PathHelpers.h"
#include "explorer/ShellHelpers.h"
#include "framework/Form.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/KeyboardState.h"
#include "tests/common/ListPanes.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

#define REQUIRE_DRIVE(drive)                                                       \
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine"; \
    ASSERT_TRUE((drive).Mapped()) << (drive).Error()

// A tree and its list side by side over every other window, on a fixture drive.
class FolderOps : public testing::Test {
protected:
    void SetUp() override {
        if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
        ASSERT_TRUE(drive.Mapped()) << drive.Error();
        root = drive.Root();
        form.SetCaption(L"Folder work");
        form.SetBounds(20, 20, 700, 460);
        tree.SetBounds(0, 0, 300, 420);
        list.SetBounds(304, 0, 380, 420);
        list.SetDirTree(&tree);
        tree.Loaded();
        form.Show();
        SetWindowPos(form.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(form.Handle());
        PumpFor(30);
    }

    void Open(const std::wstring& relative) {
        tree.OpenPath(root + relative);
        tree.SetFocus();
        PumpFor(10);
    }
    bool Exists(const std::wstring& relative) const {
        DWORD a = GetFileAttributesW((root + relative).c_str());
        return a != INVALID_FILE_ATTRIBUTES;
    }
    fw::TTreeNode Node(const std::wstring& relative) {
        tree.OpenPath(root + relative);
        return tree.Selected();
    }
    HWND EditBox() const { return TreeView_GetEditControl(tree.Handle()); }
    // Types a name into the open name edit and confirms it with Enter.
    void TypeName(const std::wstring& name) {
        HWND edit = EditBox();
        ASSERT_NE(edit, nullptr);
        SetWindowTextW(edit, name.c_str());
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        PumpUntil([&] { return EditBox() == nullptr; }, 2000);
        PumpFor(50);
    }
    POINT LabelCentre(fw::TTreeNode node) {
        RECT r{};
        EXPECT_TRUE(TreeView_GetItemRect(tree.Handle(), node.ItemId(), &r, TRUE));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A click as the mouse makes it: the control tracks the button until it is released.
    void Click(POINT p) {
        LPARAM pos = MAKELPARAM(p.x, p.y);
        PostMessageW(tree.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, pos);
        PostMessageW(tree.Handle(), WM_LBUTTONUP, 0, pos);
        PumpFor(60);
    }
    // A drag of a node onto another with the real mouse: the press, then (from another thread,
    // while the tree runs the drag) the moves and the release.
    void DragNode(fw::TTreeNode from, fw::TTreeNode onto, bool ctrl) {
        POINT a = LabelCentre(from), b = LabelCentre(onto);
        ClientToScreen(tree.Handle(), &a);
        ClientToScreen(tree.Handle(), &b);
        auto input = [](DWORD flags, POINT at = {}, WORD key = 0) {
            INPUT in{};
            if (key) {
                in.type = INPUT_KEYBOARD;
                in.ki.wVk = key;
                in.ki.dwFlags = flags;
            } else {
                in.type = INPUT_MOUSE;
                in.mi.dx = at.x * 65536 / GetSystemMetrics(SM_CXSCREEN);
                in.mi.dy = at.y * 65536 / GetSystemMetrics(SM_CYSCREEN);
                in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
            }
            SendInput(1, &in, sizeof(in));
        };
        input(MOUSEEVENTF_MOVE, a);
        PumpFor(50);
        if (ctrl) input(0, {}, VK_CONTROL);
        input(MOUSEEVENTF_LEFTDOWN, a);
        std::thread mover([&] {
            Sleep(150);
            const POINT path[] = {{a.x + 8, a.y}, {a.x + 30, a.y + 4}, {b.x + 10, b.y}, b};
            for (POINT p : path) {
                input(MOUSEEVENTF_MOVE, p);
                Sleep(80);
            }
            Sleep(150);
            input(MOUSEEVENTF_LEFTUP, b);
            if (ctrl) input(KEYEVENTF_KEYUP, {}, VK_CONTROL);
        });
        PumpFor(1500);
        mover.join();
        PumpFor(100);
        // The pointer goes back to the top left corner, out of the way of the next tests (desktop
        // notices, bottom right, stay while the pointer is over them).
        input(MOUSEEVENTF_MOVE, {2, 2});
        PumpFor(20);
    }

    DriveMapping drive{DRIVE_FIXED};
    std::wstring root;
    fw::TForm form;
    TFxDirTree21 tree{&form};
    TFxFilelistView28 list{&form};
};

}  // namespace

TEST_F(FolderOps, CtrlNInItalianMakesTheFolderAndItsNameIsTakenWithoutAQuestion) {
    drive.Files()->MakeFolder(L"Docs");
    tree.SetLanguage(lnItalian);
    Open(L"Docs");
    SendKeyWithModifiers(tree.Handle(), 'N', true);
    PumpFor(30);
    EXPECT_TRUE(Exists(L"Docs\\Nuova Cartella"));
    EXPECT_TRUE(tree.NewFolderPending());
    ASSERT_NE(EditBox(), nullptr) << "the new folder's name is open for editing";
    DialogExpectations boxes;  // no confirmation
    TypeName(L"Lettere");
    EXPECT_TRUE(Exists(L"Docs\\Lettere"));
    EXPECT_FALSE(Exists(L"Docs\\Nuova Cartella"));
    EXPECT_FALSE(tree.NewFolderPending());
    EXPECT_TRUE(SameTreeText(tree.SelectedPath(), root + L"Docs\\Lettere\\"));
}

TEST_F(FolderOps, ASecondNewFolderOfTheSameNameFailsSilently) {
    drive.Files()->MakeFolder(L"Docs\\New Folder");
    Open(L"Docs");
    DialogExpectations boxes;
    EXPECT_FALSE(tree.AddFolder(tree.Selected(), L""));
    EXPECT_EQ(EditBox(), nullptr);
    // A failed new folder leaves no rename free of its question.
    EXPECT_FALSE(tree.NewFolderPending());
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(FolderOps, NewFolderRefusals) {
    drive.Files()->MakeFolder(L"Docs");
    Open(L"Docs");
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"Folder Name contains invalid characters", IDOK);
    EXPECT_FALSE(tree.AddFolder(tree.Selected(), L"a+b"));
    boxes.Expect(L"Error", L"Folder Name contains invalid characters", IDOK);
    EXPECT_FALSE(tree.AddFolder(tree.Selected(), L"CON"));
    boxes.Expect(L"Error", L"ERROR - Can't add drives", IDOK);
    EXPECT_FALSE(tree.AddFolder(tree.FirstNode(), L"x"));
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_TRUE(tree.AddFolder(tree.Selected(), L"Plain"));
    EXPECT_TRUE(Exists(L"Docs\\Plain"));
}

TEST_F(FolderOps, OnlyFolderNamesOpenForEditing) {
    drive.Files()->MakeFolder(L"Docs");
    tree.SetFocus();
    for (fw::TTreeNode node : {tree.FirstNode(), Node(L"")}) {
        tree.Select(node);
        tree.EditSelectedName();
        EXPECT_EQ(EditBox(), nullptr) << "level " << node.Level();
    }
    Node(L"Docs");
    tree.SetReadOnly(true);
    tree.EditSelectedName();
    EXPECT_EQ(EditBox(), nullptr);
    tree.SetReadOnly(false);
    tree.EditSelectedName();
    EXPECT_NE(EditBox(), nullptr);
    PostMessageW(EditBox(), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpUntil([&] { return EditBox() == nullptr; }, 2000);
}

TEST_F(FolderOps, RenameAsksAndRefusesInvalidNames) {
    drive.Files()->MakeFolder(L"Old\\inner");
    struct Case {
        const wchar_t* typed;
        int answer;                // to the rename question; 0 when none comes
        const wchar_t* boxText;    // error box, when one comes
        const wchar_t* afterwards;  // folder on disk
    };
    const Case cases[] = {
        {L"a:b", 0, L"Error - Invalid Directory Name\ra:b", L"Old"},
        {L"Kept", IDNO, nullptr, L"Old"},
        {L"Renamed", IDYES, nullptr, L"Renamed"},
    };
    std::wstring current = L"Old";
    for (const Case& c : cases) {
        Open(current);
        DialogExpectations boxes;
        if (c.answer)
            boxes.Expect(L"Confirm",
                         L"Do you want to rename the selected folder\r\r    From  : " + current + L"\r    To     : " + c.typed,
                         c.answer);
        if (c.boxText) boxes.Expect(L"Error", c.boxText, IDOK);
        tree.EditSelectedName();
        TypeName(c.typed);
        EXPECT_EQ(boxes.Pending(), 0u) << std::string(current.begin(), current.end());
        EXPECT_TRUE(Exists(c.afterwards));
        EXPECT_TRUE(Exists(std::wstring(c.afterwards) + L"\\inner"));
        current = c.afterwards;
    }
    EXPECT_FALSE(Exists(L"Old"));
    EXPECT_TRUE(SameTreeText(tree.SelectedPath(), root + L"Renamed\\"));
    EXPECT_TRUE(SameTreeText(list.Directory(), root + L"Renamed\\"));
}

TEST_F(FolderOps, DeleteGoesToTheBinAndAVanishedFolderIsReported) {
    drive.Files()->WriteFile(L"Docs\\Old\\note.txt", "n");
    // Any shell box but the one expected is cancelled, so nothing else can be deleted.
    ShellDialogAnswers shellBoxes;
    shellBoxes.Expect(L"Confirm folder deletion", IDYES);
    fw::TTreeNode old = Node(L"Docs\\Old");
    ASSERT_EQ(tree.NodePath(old), root + L"Docs\\Old");
    EXPECT_TRUE(tree.DeleteFolder(old));
    EXPECT_EQ(shellBoxes.Pending(), 0u);
    EXPECT_FALSE(Exists(L"Docs\\Old"));
    EXPECT_TRUE(Exists(L"Docs"));
    EXPECT_EQ(tree.Selected().Text(), L"Docs");
    EXPECT_TRUE(SameTreeText(AddBackslash(list.Directory()), root + L"Docs\\"));

    drive.Files()->MakeFolder(L"Docs\\Gone");
    tree.Rebuild();
    fw::TTreeNode gone = Node(L"Docs\\Gone");
    ASSERT_EQ(tree.NodePath(gone), root + L"Docs\\Gone");
    // Gone before the tree acts: under Wine the tree's own watch would hold the folder.
    tree.OpenPath(root + L"Docs");
    ASSERT_TRUE(RemoveDirectoryW((root + L"Docs\\Gone").c_str()));
    DialogExpectations boxes;
    boxes.Expect(L"Error", root + L"Docs\\Gonenot found", IDOK);
    EXPECT_FALSE(tree.DeleteFolder(gone));
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_FALSE(tree.DeleteFolder(tree.FirstNode()));
    EXPECT_FALSE(tree.DeleteFolder(Node(L"")));
    EXPECT_TRUE(Exists(L"Docs"));
}

TEST_F(FolderOps, CopyThenArrowKeysThenPasteCopiesIntoTheFolderReached) {
    drive.Files()->WriteFile(L"A\\a.txt", "a");
    drive.Files()->MakeFolder(L"B");
    Open(L"A");
    SendKeyWithModifiers(tree.Handle(), 'C', true);
    EXPECT_TRUE(tree.PastePending());
    EXPECT_EQ(ClipOperation, 0);
    // A to B with the arrow key: the folders sort A, B.
    SendKeyWithModifiers(tree.Handle(), VK_DOWN);
    ASSERT_TRUE(SameTreeText(tree.SelectedPath(), root + L"B"));
    SendKeyWithModifiers(tree.Handle(), 'V', true);
    EXPECT_TRUE(Exists(L"B\\A\\a.txt"));
    EXPECT_TRUE(Exists(L"A\\a.txt"));
    EXPECT_FALSE(tree.PastePending());
}

TEST_F(FolderOps, CutThenAClickThenPasteMovesTheMarkedFolder) {
    drive.Files()->WriteFile(L"A\\a.txt", "a");
    drive.Files()->MakeFolder(L"B");
    Open(L"A");
    SendKeyWithModifiers(tree.Handle(), 'X', true);
    POINT b = LabelCentre(Node(L"B"));
    Node(L"A");
    Click(b);
    ASSERT_TRUE(SameTreeText(tree.SelectedPath(), root + L"B"));
    SendKeyWithModifiers(tree.Handle(), 'V', true);
    EXPECT_TRUE(Exists(L"B\\A\\a.txt"));
    EXPECT_FALSE(Exists(L"A"));
}

TEST_F(FolderOps, PastingAFolderIntoItselfIsRefusedAndWritesNothing) {
    drive.Files()->WriteFile(L"A\\Sub\\a.txt", "a");
    Open(L"A");
    tree.MarkFolder(0);
    Open(L"A\\Sub");
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"File operation failed", IDOK);
    tree.PasteFolder();
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_FALSE(Exists(L"A\\Sub\\A"));
}

TEST_F(FolderOps, DraggingAFolderMovesItAndWithCtrlCopiesIt) {
    drive.Files()->WriteFile(L"A\\a.txt", "a");
    drive.Files()->WriteFile(L"C\\c.txt", "c");
    drive.Files()->MakeFolder(L"B");
    Node(L"");  // the drive, expanded: A, B, C
    DragNode(Node(L"A"), Node(L"B"), false);
    EXPECT_TRUE(Exists(L"B\\A\\a.txt"));
    EXPECT_FALSE(Exists(L"A"));
    EXPECT_EQ(DragOperation, 2);
    EXPECT_TRUE(SameTreeText(tree.SelectedPath(), root + L"B\\"));

    Node(L"");
    DragNode(Node(L"C"), Node(L"B"), true);
    EXPECT_TRUE(Exists(L"B\\C\\c.txt"));
    EXPECT_TRUE(Exists(L"C\\c.txt"));
    EXPECT_EQ(DragOperation, 0);
    SaveScreenshot(form.Handle(), L"tree-after-drags");
}

TEST_F(FolderOps, ANodeIsNoDropTargetForItself) {
    drive.Files()->MakeFolder(L"A");
    drive.Files()->MakeFolder(L"B");
    fw::TTreeNode a = Node(L"A");
    POINT pa = LabelCentre(a);
    Click(pa);
    ASSERT_TRUE(tree.DragStartNode() == a);
    EXPECT_FALSE(tree.DragOver(&tree, pa.x, pa.y));
    POINT pb = LabelCentre(Node(L"B"));
    EXPECT_TRUE(tree.DragOver(&tree, pb.x, pb.y));
    EXPECT_TRUE(tree.DragOver(&list, pb.x, pb.y));
    tree.SetDragDropEnabled(false);
    EXPECT_FALSE(tree.DragOver(&tree, pb.x, pb.y));
}

TEST_F(FolderOps, DroppingListFilesMovesOnlyTheFiles) {
    drive.Files()->WriteFile(L"Src\\one.txt", "1");
    drive.Files()->WriteFile(L"Src\\two.txt", "2");
    drive.Files()->MakeFolder(L"Src\\Folder");
    drive.Files()->MakeFolder(L"Target");
    Node(L"");
    list.SetDirectory(root + L"Src\\");
    ASSERT_TRUE(SelectOnly(list, {L"one.txt", L"two.txt", L"Folder"}));
    DragOperation = 2;
    POINT t = LabelCentre(Node(L"Target"));
    Node(L"");
    tree.DragDrop(&list, t.x, t.y);
    EXPECT_TRUE(Exists(L"Target\\one.txt"));
    EXPECT_TRUE(Exists(L"Target\\two.txt"));
    EXPECT_FALSE(Exists(L"Src\\one.txt"));
    EXPECT_TRUE(Exists(L"Src\\Folder"));
    EXPECT_FALSE(Exists(L"Target\\Folder"));
    EXPECT_TRUE(SameTreeText(tree.SelectedPath(), root + L"Target\\"));
    EXPECT_TRUE(SameTreeText(list.Directory(), root + L"Target\\"));

    // Only folders selected: nothing moves, the warning comes.
    list.SetDirectory(root + L"Src\\");
    ASSERT_TRUE(SelectOnly(list, {L"Folder"}));
    DialogExpectations boxes;
    boxes.Expect(L"Warning", L"No file(s) selected", IDOK);
    t = LabelCentre(Node(L"Target"));
    tree.DragDrop(&list, t.x, t.y);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_TRUE(Exists(L"Src\\Folder"));
}

TEST_F(FolderOps, ADropOnAWriteProtectedDriveIsToldAndLosesNothing) {
    const char* unixFolder = std::getenv("TARVO_READONLY_DRIVE");
    if (!unixFolder || !*unixFolder)
        GTEST_SKIP() << "no write-protected file system: the test script could not mount one (TARVO_READONLY_DRIVE unset)";
    DriveMapping locked(DRIVE_FIXED, std::string(unixFolder));
    ASSERT_TRUE(locked.Mapped()) << locked.Error();
    drive.Files()->WriteFile(L"Src\\one.txt", "1");
    drive.Files()->WriteFile(L"Src\\Folder\\two.txt", "2");
    tree.Rebuild();
    list.SetDirectory(root + L"Src\\");
    for (int mode : {2, 0}) {
        ASSERT_TRUE(SelectOnly(list, {L"one.txt"}));
        DragOperation = mode;
        tree.OpenPath(locked.Root());
        RECT r{};
        ASSERT_TRUE(TreeView_GetItemRect(tree.Handle(), tree.Selected().ItemId(), &r, TRUE));
        DialogExpectations boxes;
        boxes.Expect(L"Error", L"File operation failed", IDOK);
        tree.DragDrop(&list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_EQ(boxes.Pending(), 0u) << "mode " << mode;
        EXPECT_TRUE(Exists(L"Src\\one.txt"));
        EXPECT_EQ(GetFileAttributesW((locked.Root() + L"one.txt").c_str()), INVALID_FILE_ATTRIBUTES);
        list.SetDirectory(root + L"Src\\");
    }
    // A folder dragged from the tree onto it: the same.
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"File operation failed", IDOK);
    tree.OpenPath(root + L"Src\\Folder");
    tree.MarkFolder(2);
    tree.OpenPath(locked.Root());
    tree.PasteFolder();
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_TRUE(Exists(L"Src\\Folder\\two.txt"));
}
