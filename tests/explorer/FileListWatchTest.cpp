// A list shows what is on disk: it lists its folder again after another program changed it, and
// after this program's own operations changed it, keeping what the user had in view.
// needs-focus: a name edit ends when another window takes the focus.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "explorer/FileListView.h"
#include "explorer/PathHelpers.h"
#include "explorer/ShellHelpers.h"
#include "framework/Clipboard.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ListPanes.h"
#include "tests/common/OtherProcess.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

std::wstring FileName(int i) {
    wchar_t name[32];
    swprintf(name, 32, L"file %03d.txt", i);
    return name;
}

std::vector<std::wstring> SelectedNames(const TFxFilelistView28& list) {
    std::vector<std::wstring> names;
    for (int i = list.NextSelected(-1); i >= 0; i = list.NextSelected(i)) names.push_back(list.FileInfo(i).Name);
    std::sort(names.begin(), names.end());
    return names;
}

int TopRow(const TFxFilelistView28& list) {
    return static_cast<int>(SendMessageW(list.Handle(), LVM_GETTOPINDEX, 0, 0));
}

}  // namespace

TEST(FileListWatch, AnotherProgramsChangeIsListedAndTheViewStays) {
    TempFolder tmp;
    for (int i = 0; i < 300; ++i) tmp.WriteFile(FileName(i), std::string(static_cast<size_t>(i) * 10 + 1, 'x'));
    ListPanes w;
    w.left.SetViewStyle(fw::vsReport);
    w.left.SetDirectory(tmp.Path());
    w.left.ColumnClickSort(1);  // by size, the largest first
    ASSERT_TRUE(w.left.SortDescending());
    ASSERT_TRUE(SelectOnly(w.left, {FileName(250), FileName(10)}));
    w.left.MakeVisible(w.left.InfoCount() - 1);
    w.left.MakeVisible(RowOf(w.left, FileName(150)));
    const std::wstring top = w.left.FileInfo(TopRow(w.left)).Name;
    ASSERT_GT(TopRow(w.left), 0);

    const std::wstring made = tmp / L"made elsewhere.txt", removed = tmp / FileName(5);
    ASSERT_TRUE(RunOtherProcess(L"cmd.exe /c echo new>\"" + made + L"\"&del \"" + removed + L"\""));
    ASSERT_TRUE(PumpUntil([&] { return HasEntry(w.left, L"made elsewhere.txt") && !HasEntry(w.left, FileName(5)); }));
    EXPECT_EQ(w.left.SortColumn(), 1);
    EXPECT_TRUE(w.left.SortDescending());
    EXPECT_EQ(w.left.FileInfo(1).Name, FileName(299));  // after ".."
    EXPECT_EQ(SelectedNames(w.left), (std::vector<std::wstring>{FileName(10), FileName(250)}));
    EXPECT_EQ(w.left.FileInfo(w.left.ItemFocused()).Name, FileName(250));
    EXPECT_EQ(w.left.FileInfo(TopRow(w.left)).Name, top);

    // A file that grows is shown with its new size.
    ASSERT_TRUE(RunOtherProcess(L"cmd.exe /c echo more>>\"" + made + L"\""));
    EXPECT_TRUE(PumpUntil([&] {
        int row = RowOf(w.left, L"made elsewhere.txt");
        return row >= 0 && w.left.FileInfo(row).Size > 5;
    }));
}

TEST(FileListWatch, NothingIsListedWhileANameIsEdited) {
    TempFolder tmp;
    tmp.WriteFile(L"a.txt", "a");
    ListPanes w;
    w.left.SetDirectory(tmp.Path());
    ASSERT_TRUE(SelectOnly(w.left, {L"a.txt"}));
    SetForegroundWindow(w.form.Handle());
    w.left.SetFocus();
    w.left.RenameSelected();
    ASSERT_TRUE(w.left.IsEditing());
    tmp.WriteFile(L"b.txt", "b");
    PumpFor(3 * w.left.RelistDelay());
    EXPECT_TRUE(w.left.IsEditing());
    EXPECT_FALSE(HasEntry(w.left, L"b.txt"));
    HWND edit = reinterpret_cast<HWND>(SendMessageW(w.left.Handle(), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(PumpUntil([&] { return !w.left.IsEditing(); }));
    EXPECT_TRUE(PumpUntil([&] { return HasEntry(w.left, L"b.txt"); }));
    EXPECT_TRUE(HasEntry(w.left, L"a.txt"));
}

TEST(FileListWatch, EveryListOfAFolderThisProgramChangedListsItAgain) {
    // A removable drive is not watched: only the program's own report can move the lists.
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    // The clipboard before the drive, as every test takes them.
    ClipboardLock lock;
    DriveMapping drive(DRIVE_REMOVABLE);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    drive.Files()->WriteFile(L"Source\\moved.txt", "m");
    drive.Files()->WriteFile(L"Source\\stays.txt", "s");
    drive.Files()->MakeFolder(L"Target");
    const std::wstring source = drive.Root() + L"Source", target = drive.Root() + L"Target";
    ListPanes w;
    TFxFilelistView28 sameFolder{&w.form};
    sameFolder.SetBounds(0, 200, 446, 160);
    w.left.SetDirectory(source);
    sameFolder.SetDirectory(source);
    w.right.SetDirectory(target);

    ShellDialogAnswers shellBoxes;
    ASSERT_TRUE(SelectOnly(w.left, {L"moved.txt"}));
    w.left.CutCopy(2);
    w.right.Paste();
    EXPECT_TRUE(FileExists(target + L"\\moved.txt"));
    EXPECT_FALSE(FileExists(source + L"\\moved.txt"));
    EXPECT_TRUE(HasEntry(w.right, L"moved.txt"));
    EXPECT_TRUE(PumpUntil([&] { return !HasEntry(w.left, L"moved.txt") && !HasEntry(sameFolder, L"moved.txt"); }));
    EXPECT_TRUE(HasEntry(w.left, L"stays.txt"));
    EXPECT_TRUE(HasEntry(sameFolder, L"stays.txt"));
    ClipOperation = 0;
    ClearClipboard();
}

TEST(FileListWatch, AListInsideAFolderThisProgramMovedAwayGoesUp) {
    TempFolder tmp;
    tmp.WriteFile(L"Moved\\inner\\f.txt", "f");
    tmp.MakeFolder(L"Elsewhere");
    ListPanes w;
    w.left.SetDirectory(tmp.Path());
    w.right.SetDirectory(tmp / L"Moved\\inner");
    ShellDialogAnswers shellBoxes;
    ShellFileOperation(FO_MOVE, tmp / L"Moved", AppendNul(tmp / L"Elsewhere\\Moved"));
    EXPECT_TRUE(PumpUntil([&] { return w.right.Directory() == tmp.Path() + L"\\"; })) << w.right.Directory();
    EXPECT_TRUE(FolderExists(tmp / L"Elsewhere\\Moved\\inner"));
    EXPECT_FALSE(FolderExists(tmp / L"Moved"));
    EXPECT_TRUE(PumpUntil([&] { return !HasEntry(w.left, L"Moved"); }));
}
