// The list's file operations on fixture folders, with the real clipboard and the real shell
// operations; the program's boxes are answered through the seam, the shell's own by a watcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "explorer/FileListView.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"
#include "framework/Clipboard.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ListPanes.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

// Names that trip up quoting, code pages and hidden-file rules.
const std::wstring kOdd1 = L"it's a & b 100%.txt";
const std::wstring kOdd2 = L"\u00e8\u00e0 \u4e2d\u6587 \u0444\u0430\u0439\u043b.doc";
const std::wstring kDotted = L".profile";

std::vector<std::wstring> ClipboardFiles() { return fw::GetFileDropList(); }

// Ends the in-place edit of a list as the user does, with the text typed and Enter.
void TypeIntoEdit(TFxFilelistView28& list, const std::wstring& text) {
    HWND edit = reinterpret_cast<HWND>(SendMessageW(list.Handle(), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr) << "no in-place edit";
    SetWindowTextW(edit, text.c_str());
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    PumpUntil([&] { return !list.IsEditing(); }, 2000);
}

std::wstring NameOnDisk(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(path.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return {};
    FindClose(h);
    return fd.cFileName;
}

class FileListOperations : public testing::Test {
protected:
    void SetUp() override {
        src.WriteFile(kOdd1, "one");
        src.WriteFile(kOdd2, "two");
        src.WriteFile(kDotted, "dot");
        src.WriteFile(L"plain.txt", "plain");
        src.MakeFolder(L"Sub folder");
        w.left.SetDirectory(src.Path());
        w.right.SetDirectory(dst.Path());
    }
    TempFolder src, dst;
    ListPanes w;
};

}  // namespace

TEST_F(FileListOperations, CopyPutsTheSelectionOnTheClipboardForOtherPrograms) {
    ClipboardLock lock;
    ASSERT_TRUE(SelectOnly(w.left, {kOdd1, kOdd2, kDotted}));
    w.left.CutCopy(0);
    EXPECT_EQ(ClipOperation, 0);
    std::vector<std::wstring> expected;
    for (int i = 0; i < w.left.InfoCount(); ++i)
        if (w.left.ItemSelected(i)) expected.push_back(w.left.FileInfo(i).FullPath);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(ClipboardFiles(), expected);
    ASSERT_EQ(w.left.ClipFiles().size(), 3u);
    EXPECT_EQ(w.left.ClipFiles()[0], expected[0] + L'\0');
    EXPECT_EQ(w.left.ClipText(), expected[0] + L'\0' + expected[1] + L'\0' + expected[2] + L'\0');
    // Nothing is marked in the list and it is not re-read: the selection stays.
    EXPECT_EQ(w.left.SelCount(), 3);
    ClearClipboard();
}

TEST_F(FileListOperations, CopyOfOnlyTheParentEntryTakesNothing) {
    ClipboardLock lock;
    w.left.SetDirectory(src / L"Sub folder");
    ASSERT_TRUE(SelectOnly(w.left, {L".."}));
    fw::PutFileDropList({L"C:\\untouched.txt"}, fw::kDropEffectCopy);
    ClipOperation = 0;
    w.left.CutCopy(2);
    EXPECT_EQ(w.left.SelCount(), 0);
    EXPECT_TRUE(w.left.ClipFiles().empty());
    EXPECT_EQ(ClipOperation, 2);
    EXPECT_EQ(ClipboardFiles(), std::vector<std::wstring>{L"C:\\untouched.txt"});
    ClipOperation = 0;
    ClearClipboard();
}

TEST_F(FileListOperations, CutInOnePanePasteInAnotherMoves) {
    ClipboardLock lock;
    ShellDialogAnswers shellBoxes;
    ASSERT_TRUE(SelectOnly(w.left, {kOdd1, kOdd2}));
    w.left.CutCopy(2);
    ASSERT_TRUE(w.right.ClipFiles().empty());
    w.right.Paste();
    EXPECT_EQ(ReadFileBytes(dst / kOdd1), "one");
    EXPECT_EQ(ReadFileBytes(dst / kOdd2), "two");
    EXPECT_FALSE(FileExists(src / kOdd1));
    EXPECT_FALSE(FileExists(src / kOdd2));
    EXPECT_TRUE(HasEntry(w.right, kOdd1));
    EXPECT_TRUE(HasEntry(w.right, kOdd2));
    EXPECT_TRUE(w.right.ClipFiles().empty());
    ClipOperation = 0;
    ClearClipboard();
}

TEST_F(FileListOperations, OwnKeptPathsArePastedWhateverTheClipboardHolds) {
    ClipboardLock lock;
    ShellDialogAnswers shellBoxes;
    TempFolder elsewhere;
    std::wstring foreign = elsewhere.WriteFile(L"foreign.txt", "foreign");
    ASSERT_TRUE(SelectOnly(w.left, {L"plain.txt"}));
    w.left.CutCopy(0);
    // Another program copies something else; this list still pastes its own paths.
    fw::PutFileDropList({foreign}, fw::kDropEffectCopy);
    w.left.SetDirectory(dst.Path());
    w.left.Paste();
    EXPECT_EQ(ReadFileBytes(dst / L"plain.txt"), "plain");
    EXPECT_TRUE(FileExists(src / L"plain.txt"));
    EXPECT_FALSE(FileExists(dst / L"foreign.txt"));
    // The next paste reads the clipboard.
    w.left.Paste();
    EXPECT_EQ(ReadFileBytes(dst / L"foreign.txt"), "foreign");
    ClearClipboard();
}

TEST_F(FileListOperations, FilesCopiedElsewhereAreCopiedEvenAfterACut) {
    ClipboardLock lock;
    ShellDialogAnswers shellBoxes;
    TempFolder elsewhere;
    std::wstring copied = elsewhere.WriteFile(L"copied.txt", "c");
    ASSERT_TRUE(SelectOnly(w.left, {L"plain.txt"}));
    w.left.CutCopy(2);
    ASSERT_EQ(ClipOperation, 2);
    fw::PutFileDropList({copied}, fw::kDropEffectCopy);
    w.right.Paste();
    EXPECT_EQ(ReadFileBytes(dst / L"copied.txt"), "c");
    EXPECT_TRUE(FileExists(copied));
    EXPECT_TRUE(FileExists(src / L"plain.txt"));
    ClipOperation = 0;
    ClearClipboard();
}

TEST_F(FileListOperations, EmptyFileListOnTheClipboardIsReported) {
    ClipboardLock lock;
    {
        fw::TClipboardGuard clipboard;
        ASSERT_TRUE(clipboard.Opened());
        EmptyClipboard();
        SetClipboardData(CF_HDROP, fw::MakeFileDropBlock({}));
    }
    DialogExpectations boxes;
    boxes.Expect(L"Warning", L"No file(s) selected", IDOK);
    w.right.Paste();
    ClearClipboard();
    // Nothing at all to paste: silence.
    w.right.Paste();
}

TEST_F(FileListOperations, PasteAndDeleteInTheDrivesViewDoNothing) {
    ClipboardLock lock;
    fw::PutFileDropList({src / L"plain.txt"}, fw::kDropEffectCopy);
    w.right.SetDirectory(L"My Computer");
    if (w.right.InfoCount() > 0) w.right.SetItemSelected(0, true);
    HCURSOR before = fw::Application().ScreenCursor();
    w.right.Paste();
    w.right.DeleteItems();
    EXPECT_EQ(fw::Application().ScreenCursor(), before);
    EXPECT_TRUE(FileExists(src / L"plain.txt"));
    ClearClipboard();
}

TEST_F(FileListOperations, PasteIntoAVanishedFolderChangesNothing) {
    ClipboardLock lock;
    ShellDialogAnswers shellBoxes;
    const std::wstring gone = dst.MakeFolder(L"gone");
    w.right.SetDirectory(gone);
    // The list made it the current folder, which cannot be moved while it is.
    SetCurrentDirectoryW(src.Path().c_str());
    // Moved away rather than removed: under Wine a watched folder stays until the watch lets it
    // go. No message is handled before the paste, so the list has not seen it go.
    ASSERT_TRUE(MoveFileW(gone.c_str(), (dst / L"moved away").c_str()));
    ASSERT_FALSE(FolderExists(gone));
    fw::PutFileDropList({src / L"plain.txt"}, fw::kDropEffectMove);
    w.right.Paste();
    EXPECT_TRUE(FileExists(src / L"plain.txt"));
    EXPECT_FALSE(FolderExists(gone));
    ClearClipboard();
}

TEST_F(FileListOperations, NewFolderTakesTheNextFreeNumberAndStartsItsEdit) {
    src.MakeFolder(L"New Folder");
    src.MakeFolder(L"New Folder(2)");
    w.left.UpdateFileList();
    w.left.NewFolder();
    EXPECT_TRUE(FolderExists(src / L"New Folder(3)"));
    int row = RowOf(w.left, L"New Folder(3)");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(w.left.ItemSelected(row));
    EXPECT_EQ(w.left.SelCount(), 1);
    EXPECT_TRUE(w.left.IsEditing());
    EXPECT_EQ(w.left.RenameSource(), src / L"New Folder(3)");
    // The name typed at once becomes the folder's name.
    TypeIntoEdit(w.left, L"Progetti & 50%");
    EXPECT_TRUE(FolderExists(src / L"Progetti & 50%"));
    EXPECT_FALSE(FolderExists(src / L"New Folder(3)"));
    EXPECT_TRUE(HasEntry(w.left, L"Progetti & 50%"));
    SaveScreenshot(w.form.Handle(), L"list-new-folder-renamed");
}

TEST_F(FileListOperations, RenameInPlace) {
    ShellDialogAnswers shellBoxes;
    ASSERT_TRUE(SelectOnly(w.left, {kOdd1}));
    w.left.RenameSelected();
    ASSERT_TRUE(w.left.IsEditing());
    TypeIntoEdit(w.left, kOdd2 + L" renamed.txt");
    EXPECT_EQ(ReadFileBytes(src / (kOdd2 + L" renamed.txt")), "one");
    EXPECT_FALSE(FileExists(src / kOdd1));
    EXPECT_TRUE(HasEntry(w.left, kOdd2 + L" renamed.txt"));
}

TEST_F(FileListOperations, RenameOntoAnExistingNameIsRefused) {
    ShellDialogAnswers shellBoxes;
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"\"PLAIN.txt\" already exists !", IDOK);
    ASSERT_TRUE(SelectOnly(w.left, {kOdd1}));
    w.left.RenameSelected();
    TypeIntoEdit(w.left, L"PLAIN.txt");
    EXPECT_EQ(ReadFileBytes(src / L"plain.txt"), "plain");
    EXPECT_EQ(ReadFileBytes(src / kOdd1), "one");
}

TEST_F(FileListOperations, RenameByCaseOnlyRenamesTheFile) {
    ShellDialogAnswers shellBoxes;
    ASSERT_TRUE(SelectOnly(w.left, {L"plain.txt"}));
    w.left.RenameSelected();
    TypeIntoEdit(w.left, L"Plain.TXT");
    EXPECT_EQ(NameOnDisk(src / L"plain.txt"), L"Plain.TXT");
    EXPECT_TRUE(HasEntry(w.left, L"Plain.TXT"));
}

TEST_F(FileListOperations, RenameIntoAnotherFolderIsRefused) {
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"Invalid Directory Name\rSub folder\\moved.txt", IDOK);
    ASSERT_TRUE(SelectOnly(w.left, {L"plain.txt"}));
    w.left.RenameSelected();
    TypeIntoEdit(w.left, L"Sub folder\\moved.txt");
    EXPECT_TRUE(FileExists(src / L"plain.txt"));
    EXPECT_FALSE(FileExists(src / L"Sub folder\\moved.txt"));
}

TEST_F(FileListOperations, ReadOnlyListRefusesRename) {
    DialogExpectations boxes;
    boxes.Expect(L"Warning", L"It's ReadOnly", IDOK);
    w.left.SetReadOnly(true);
    ASSERT_TRUE(SelectOnly(w.left, {L"plain.txt"}));
    w.left.RenameSelected();
    EXPECT_FALSE(w.left.IsEditing());
}

TEST_F(FileListOperations, RenameSwitchedOffStopsEveryEdit) {
    TFxListViewActions actions = AllListViewActions();
    actions.Exclude(vaRename);
    w.left.ShortCuts().SetActions(actions);
    ASSERT_TRUE(SelectOnly(w.left, {L"plain.txt"}));
    w.left.RenameSelected();
    EXPECT_FALSE(w.left.IsEditing());
    w.left.NewFolder();
    EXPECT_TRUE(FolderExists(src / L"New Folder"));
    EXPECT_FALSE(w.left.IsEditing());
}

TEST_F(FileListOperations, DeleteSendsTheSelectionToTheRecycleBinInOneShellCall) {
    ShellDialogAnswers shellBoxes;
    shellBoxes.Expect(L"Confirm file deletion", IDYES);
    ASSERT_TRUE(SelectOnly(w.left, {kOdd1, L"Sub folder"}));
    w.left.DeleteItems();
    EXPECT_FALSE(FileExists(src / kOdd1));
    EXPECT_FALSE(FolderExists(src / L"Sub folder"));
    EXPECT_TRUE(FileExists(src / kOdd2));
    EXPECT_FALSE(HasEntry(w.left, kOdd1));
    EXPECT_EQ(shellBoxes.Seen().size(), 1u);
}

TEST_F(FileListOperations, DeleteRefusedInTheShellKeepsEverything) {
    ShellDialogAnswers shellBoxes;
    shellBoxes.Expect(L"Confirm file deletion", IDNO);
    ASSERT_TRUE(SelectOnly(w.left, {kOdd2}));
    w.left.DeleteItems();
    EXPECT_TRUE(FileExists(src / kOdd2));
    EXPECT_TRUE(HasEntry(w.left, kOdd2));
}

TEST_F(FileListOperations, PermanentDeletionStopsAtAFolder) {
    // Folders and files never mix in the row order: ascending by name a folder comes before the
    // files, descending after them. Both sides of the stop, in one sort each.
    struct Case {
        bool descending;
        std::vector<std::wstring> selected;
        std::vector<std::wstring> deleted;  // each asked for, in row order, and confirmed
    };
    for (const Case& c : {Case{false, {L"Sub folder", L"plain.txt"}, {}},
                          Case{true, {kOdd1, L"Sub folder"}, {kOdd1}}}) {
        w.left.UpdateFileList();
        if (c.descending) w.left.ColumnClickSort(0);
        ASSERT_EQ(w.left.SortDescending(), c.descending);
        ASSERT_TRUE(SelectOnly(w.left, {c.selected[0], c.selected[1]}));
        DialogExpectations boxes;
        for (const std::wstring& name : c.deleted)
            boxes.Expect(L"Confirm", L"Are you sure you want to permanently delete file\r  \"" + name + L"\"?", IDYES);
        bool keyDownSeen = false;
        w.left.OnKeyDown = [&](fw::TControl*, WORD&) { keyDownSeen = true; };
        PressKey(w.left, VK_DELETE, false, true);
        EXPECT_TRUE(FolderExists(src / L"Sub folder"));
        for (const std::wstring& name : c.selected) {
            if (name == L"Sub folder") continue;
            bool deleted = std::find(c.deleted.begin(), c.deleted.end(), name) != c.deleted.end();
            EXPECT_EQ(FileExists(src / name), !deleted) << name;
        }
        EXPECT_FALSE(keyDownSeen) << c.descending;
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_EQ(boxes.Seen().size(), c.deleted.size());
        w.left.OnKeyDown = nullptr;
    }
}

TEST_F(FileListOperations, PermanentDeletionAsksForEachFile) {
    w.left.SetDirectory(dst.Path());
    dst.WriteFile(L"a b.txt", "a");
    dst.WriteFile(L"c & d.txt", "c");
    w.left.UpdateFileList();
    ASSERT_TRUE(SelectOnly(w.left, {L"a b.txt", L"c & d.txt"}));
    DialogExpectations boxes;
    boxes.Expect(L"Confirm", L"", IDNO).Expect(L"Confirm", L"", IDYES);
    PressKey(w.left, VK_DELETE, false, true);
    ASSERT_EQ(boxes.Seen().size(), 2u);
    const std::wstring kept = boxes.Seen()[0].text.find(L"a b.txt") != std::wstring::npos ? L"a b.txt" : L"c & d.txt";
    const std::wstring gone = kept == L"a b.txt" ? L"c & d.txt" : L"a b.txt";
    EXPECT_TRUE(FileExists(dst / kept));
    EXPECT_FALSE(FileExists(dst / gone));
    EXPECT_NE(boxes.Seen()[1].text.find(gone), std::wstring::npos);
}

TEST_F(FileListOperations, DropFromTheShellLandsInThePaneUnderThePoint) {
    ShellDialogAnswers shellBoxes;
    TempFolder outside;
    std::wstring file = outside.WriteFile(kOdd2, "dropped");
    ClipOperation = 2;
    auto dropAt = [&](const TFxFilelistView28& list) {
        POINT pt{list.Left() + 40, list.Top() + 60};
        SendMessageW(w.form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(fw::MakeFileDropBlock({file}, pt)), 0);
    };
    dropAt(w.right);
    EXPECT_EQ(ReadFileBytes(dst / kOdd2), "dropped");
    EXPECT_TRUE(FileExists(file));  // a drop copies
    EXPECT_EQ(ClipOperation, 0);
    EXPECT_TRUE(HasEntry(w.right, kOdd2));
    EXPECT_EQ(w.right.DroppedFiles(), std::vector<std::wstring>{file});
    EXPECT_TRUE(w.left.DroppedFiles().empty());

    TempFolder third;
    w.left.SetDirectory(third.Path());
    dropAt(w.left);
    EXPECT_EQ(ReadFileBytes(third / kOdd2), "dropped");
    w.left.SetDirectory(src.Path());  // lets go of the folder before it is removed
}
