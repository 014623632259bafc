// The main window made as the program makes it: while the start's own thread asks the shell.
// Its own executable: the thread must be the first to ask the shell in the process.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "commander/MainForm.h"
#include "explorer/DirTreeRules.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellStart.h"
#include "framework/Application.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ListPanes.h"

using namespace testing_support;

TEST(MainFormStart, TheFourPanesAreCompleteWithTheShellsOwnIcons) {
    BeginShellStart();
    TFormCommander form;
    // Shown as the program shows it: the panes are looked at before anything is painted.
    form.Show();
    // The thread asked about the computer and each drive once; the window asked nothing more.
    int drives = 0;
    for (DWORD mask = GetLogicalDrives(); mask; mask &= mask - 1) ++drives;
    EXPECT_EQ(ShellInfo().RootQuestions(), static_cast<unsigned>(drives) + 1);
    // The thread may still be giving the shell the folders' picture, in all its lists.
    WaitForShellStartEnd();
    for (int pane = 0; pane < 4; ++pane) {
        TFxFilelistView28* list = form.PaneList(pane);
        EXPECT_GT(list->ItemCount(), 0) << pane;
        EXPECT_GE(list->ParentImageIndex(), 0) << pane;
        EXPECT_EQ(list->ParentImageIndex(), form.PaneList(0)->ParentImageIndex()) << pane;
        EXPECT_EQ(ImageList_GetImageCount(list->SmallImages()), ImageList_GetImageCount(list->LargeImages()));
        // The windows may have been made before the thread had the shell's image lists: they
        // show them all the same.
        HIMAGELIST large = nullptr, small = nullptr;
        TFxFilelistView28::SystemImageLists(large, small);
        ASSERT_TRUE(large && small);
        EXPECT_EQ(ListView_GetImageList(list->Handle(), LVSIL_SMALL), small) << pane;
        EXPECT_EQ(ListView_GetImageList(list->Handle(), LVSIL_NORMAL), large) << pane;
        EXPECT_EQ(TreeView_GetImageList(form.PaneTree(pane)->Handle(), TVSIL_NORMAL), small) << pane;
        fw::TTreeNode root = form.PaneTree(pane)->FirstNode();
        ASSERT_TRUE(root) << pane;
        EXPECT_TRUE(root.Expanded()) << pane;
        int shown = 0;
        // Each drive with the icons the shell gives its root when asked now, on this thread.
        for (fw::TTreeNode n = root.FirstChild(); n; n = n.NextSibling(), ++shown) {
            std::wstring drive = DriveOfNodeText(n.Text()) + L"\\";
            EXPECT_EQ(n.ImageIndex(), SmallIconIndex(drive)) << drive;
            EXPECT_EQ(n.SelectedIndex(), OpenIconIndex(drive)) << drive;
        }
        EXPECT_EQ(shown, drives) << pane;
    }
    bool painted = false;
    fw::Application().WhenIdle([&] { painted = true; });
    for (int i = 0; i < 100000 && !painted; ++i) fw::Application().HandleMessage();
    ASSERT_TRUE(painted);
    SaveScreenshot(form.Handle(), L"main-window-shell-start");
    for (int pane = 0; pane < 4; ++pane) EXPECT_FALSE(GetUpdateRect(form.PaneList(pane)->Handle(), nullptr, FALSE));

    // The lists watch the folder they show from the start: a file made there right after it
    // shows in all four.
    wchar_t name[64];
    swprintf(name, 64, L"tarvo start %lu.txt", GetCurrentProcessId());
    const std::wstring path = form.PaneList(0)->Directory() + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(PumpUntil([&] {
        for (int pane = 0; pane < 4; ++pane)
            if (!HasEntry(*form.PaneList(pane), name)) return false;
        return true;
    }));
    DeleteFileW(path.c_str());
}
