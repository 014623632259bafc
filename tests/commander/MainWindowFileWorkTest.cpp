// File work in the real main window, driven with real clicks and keys: the focus stays in a
// clicked list, Ctrl+N's name edit runs to its end, and the hostile cases show their boxes
// (which are shown for real and photographed here).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "commander/MainForm.h"
#include "explorer/PathHelpers.h"
#include "framework/Form.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

struct MainWindowFileWork : ::testing::Test {
    // Before the window, so that they go after it: its lists and trees watch them.
    TempFolder src, dst;
    TFormCommander form;
    ShellDialogAnswers shellBoxes;
    POINT cursor{};
    MainWindowFileWork() {
        GetCursorPos(&cursor);
        src.WriteFile(L"a.txt", "new a");
        src.WriteFile(L"b.txt", "new b");
        src.WriteFile(L"Tree\\sub\\y.txt", "y");
        dst.WriteFile(L"a.txt", "old a");
        form.Show();
        PumpFor(20);
        form.commandleft->SetText(src.Path());
        form.commandright->SetText(dst.Path());
        SetForegroundWindow(form.Handle());
        PumpUntil([&] { return GetForegroundWindow() == form.Handle(); }, 3000);
    }
    // The real clicks move the screen's cursor; later tests find it where it was.
    ~MainWindowFileWork() override { SetCursorPos(cursor.x, cursor.y); }
    static int Row(TFxFilelistView28* list, const std::wstring& name) {
        for (int i = 0; i < list->InfoCount(); ++i)
            if (list->FileInfo(i).Name == name) return i;
        return -1;
    }
    // A real click on the row's caption; true once the list has it selected and the focus. Two
    // clicks on one row in a short while would make a double click, which opens the file.
    static bool ClickRow(TFxFilelistView28* list, const std::wstring& name) {
        int row = Row(list, name);
        if (row < 0) return false;
        RECT r{};
        ListView_GetItemRect(list->Handle(), row, &r, LVIR_LABEL);
        RealClickAt(list->Handle(), r.left + 6, (r.top + r.bottom) / 2);
        return PumpUntil([&] { return GetFocus() == list->Handle() && list->ItemSelected(row); }, 3000);
    }
    static void TypeText(const std::wstring& text) {
        for (wchar_t ch : text) {
            SHORT vk = VkKeyScanW(ch);
            RealKey(LOBYTE(vk), false, (HIBYTE(vk) & 1) != 0);
        }
    }
};

}  // namespace

TEST_F(MainWindowFileWork, KeysAfterARowClickWorkOnTheClickedFile) {
    ASSERT_TRUE(ClickRow(form.LeftFileList, L"b.txt"));
    EXPECT_EQ(form.ActivePane, 0);
    EXPECT_EQ(form.LeftFileList->Color(), kActiveListColor);
    PumpFor(100);
    EXPECT_EQ(GetFocus(), form.LeftFileList->Handle());
    // An arrow key moves the selection like a click and leaves the focus in the list too.
    ASSERT_TRUE(ClickRow(form.RightFileList, L"a.txt"));
    EXPECT_EQ(form.ActivePane, 1);
    ASSERT_TRUE(ClickRow(form.LeftFileList, L"a.txt"));
    RealKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return form.LeftFileList->SelectedItem() == src / L"b.txt"; }, 3000));
    PumpFor(100);
    EXPECT_EQ(form.ActivePane, 0);
    EXPECT_EQ(GetFocus(), form.LeftFileList->Handle());
    // F2 renames the clicked file; the typed name does not land in the path edit.
    RealKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return form.LeftFileList->IsEditing(); }, 3000));
    TypeText(L"renamed.txt");
    RealKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return FileExists(src / L"renamed.txt"); }, 3000));
    EXPECT_EQ(ReadFileBytes(src / L"renamed.txt"), "new b");
    EXPECT_EQ(AddBackslash(form.commandleft->Text()), src.Path() + L"\\");
    EXPECT_EQ(AddBackslash(form.LeftFileList->Directory()), src.Path() + L"\\");
    // Del after a click sends the clicked file to the Recycle Bin.
    ASSERT_TRUE(ClickRow(form.LeftFileList, L"renamed.txt"));
    shellBoxes.Expect(L"Confirm file deletion", IDYES);
    RealKey(VK_DELETE);
    EXPECT_TRUE(PumpUntil([&] { return !FileExists(src / L"renamed.txt"); }, 5000));
    EXPECT_EQ(ReadFileBytes(src / L"a.txt"), "new a");
    EXPECT_EQ(AddBackslash(form.commandleft->Text()), src.Path() + L"\\");
}

TEST_F(MainWindowFileWork, CtrlNMakesAFolderAndItsNameIsTypedInPlace) {
    ASSERT_TRUE(ClickRow(form.LeftFileList, L"b.txt"));
    const unsigned rebuilds = form.leftdir->ChangeRebuilds();
    RealKey('N', true);
    ASSERT_TRUE(PumpUntil([&] { return form.LeftFileList->IsEditing(); }, 3000));
    ASSERT_TRUE(FolderExists(src / L"Nuova cartella") || FolderExists(src / L"New Folder"));
    // The tree notices the new folder on disk; the list, the tree and the path edit stay.
    ASSERT_TRUE(PumpUntil([&] { return form.leftdir->ChangeRebuilds() > rebuilds; }, 5000));
    PumpFor(100);
    ASSERT_TRUE(form.LeftFileList->IsEditing());
    SaveScreenshot(form.Handle(), L"main-window-new-folder-edit");
    TypeText(L"Progetti 2026");
    RealKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return FolderExists(src / L"Progetti 2026"); }, 3000));
    EXPECT_FALSE(FolderExists(src / L"Nuova cartella"));
    EXPECT_FALSE(FolderExists(src / L"New Folder"));
    EXPECT_EQ(AddBackslash(form.LeftFileList->Directory()), src.Path() + L"\\");
    EXPECT_EQ(AddBackslash(form.commandleft->Text()), src.Path() + L"\\");
    EXPECT_FALSE(form.LeftFileList->IsEditing());
    // The list's keys work again.
    RealKey('A', true);
    EXPECT_TRUE(PumpUntil([&] { return form.LeftFileList->SelCount() == form.LeftFileList->InfoCount(); }, 3000));
}

TEST_F(MainWindowFileWork, HostileCasesShowTheirBoxes) {
    ClipboardLock clipboard;
    // A cut onto a name that exists: the question comes up for real, and No keeps both files.
    ASSERT_TRUE(ClickRow(form.LeftFileList, L"a.txt"));
    RealKey('X', true);
    ASSERT_TRUE(PumpUntil([&] { return !form.LeftFileList->ClipFiles().empty(); }, 3000));
    ASSERT_TRUE(ClickRow(form.RightFileList, L"a.txt"));
    {
        DialogExpectations boxes;
        boxes.ExpectShown(L"TOverwriteDialog", L"already contains a file named \"a.txt\"");
        bool answered = false;
        WhileModal([&] {
            HWND box = FindTopWindow(L"Confirm move");
            if (!box) return false;
            SaveScreenshot(box, L"overwrite-question");
            SendMessageW(FindChild(box, L"Button", L"&No"), BM_CLICK, 0, 0);
            answered = true;
            return true;
        });
        RealKey('V', true);
        ASSERT_TRUE(PumpUntil([&] { return answered && boxes.Pending() == 0; }, 5000));
        PumpFor(100);
    }
    EXPECT_EQ(ReadFileBytes(dst / L"a.txt"), "old a");
    EXPECT_EQ(ReadFileBytes(src / L"a.txt"), "new a");

    // A folder copied into its own subfolder: refused before anything is written.
    form.commandright->SetText(src / L"Tree\\sub");
    ASSERT_TRUE(ClickRow(form.LeftFileList, L"Tree"));
    RealKey('C', true);
    ASSERT_TRUE(PumpUntil([&] { return !form.LeftFileList->ClipFiles().empty(); }, 3000));
    ASSERT_TRUE(ClickRow(form.RightFileList, L"y.txt"));
    {
        DialogExpectations boxes;
        boxes.ExpectShown(L"Error", L"subfolder of the source folder");
        shellBoxes.Expect(L"Error", IDOK, [](HWND box) { SaveScreenshot(box, L"refused-own-subfolder"); });
        RealKey('V', true);
        ASSERT_TRUE(PumpUntil([&] { return shellBoxes.Pending() == 0; }, 5000));
        PumpFor(100);
    }
    EXPECT_FALSE(FolderExists(src / L"Tree\\sub\\Tree"));

    // A wildcard in a new name: the beep and the box, and no file replaced.
    ASSERT_TRUE(ClickRow(form.LeftFileList, L"b.txt"));
    RealKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return form.LeftFileList->IsEditing(); }, 3000));
    TypeText(L"a*.txt");
    {
        DialogExpectations boxes;
        boxes.ExpectShown(L"Error", L"\ra*.txt\r\n");
        shellBoxes.Expect(L"Error", IDOK, [](HWND box) { SaveScreenshot(box, L"refused-wildcard-name"); });
        RealKey(VK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return shellBoxes.Pending() == 0; }, 5000));
        PumpFor(100);
    }
    EXPECT_EQ(ReadFileBytes(src / L"a.txt"), "new a");
    EXPECT_EQ(ReadFileBytes(src / L"b.txt"), "new b");
}
