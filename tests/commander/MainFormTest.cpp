// The main window as the program starts it.
#include <gtest/gtest.h>

#include "commander/MainForm.h"
#include "framework/Application.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

TEST(MainForm, StartsMaximizedWithItsCaptionAndSizeRule) {
    fw::Application().SetTitle(L"TARVO Commander");
    TFormCommander form;
    EXPECT_EQ(form.Caption(), L"TARVO Commander Beta 1");
    EXPECT_EQ(form.ActivePane, 0);
    EXPECT_EQ(form.TitlePrefix, L"TARVO Commander - ");
    EXPECT_EQ(form.WindowState(), fw::TWindowState::wsMaximized);
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form.Handle()) != FALSE; }));
    EXPECT_TRUE(IsZoomed(form.Handle()));
    EXPECT_EQ(fw::Application().Title(), L"TARVO Commander");
    SaveScreenshot(form.Handle(), L"main-window");

    // Restored, it has the design's client area; it cannot be made smaller than the minimum.
    ShowWindow(form.Handle(), SW_RESTORE);
    PumpFor(50);
    RECT c;
    GetClientRect(form.Handle(), &c);
    EXPECT_EQ(c.right, 918);
    EXPECT_EQ(c.bottom, 575);
    SetWindowPos(form.Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(50);
    RECT w;
    GetWindowRect(form.Handle(), &w);
    EXPECT_EQ(w.right - w.left, 496);
    EXPECT_EQ(w.bottom - w.top, 461);
}

TEST(MainForm, ClosingTheMainWindowEndsTheProgram) {
    TFormCommander form;
    form.Show();
    EXPECT_FALSE(fw::Application().Terminated());
    PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([] { return fw::Application().Terminated(); }));
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
}
