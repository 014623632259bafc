// The desktop notice: it never becomes the active window, stacks, goes away by itself, and
// reports clicks.
// needs-focus: when another test window closes, Wine may hand the activation to any window left.
#include <gtest/gtest.h>

#include "framework/DesktopAlert.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

TEST(DesktopAlert, IsShownWithoutBeingActivated) {
    fw::TDesktopAlertStack stack;
    fw::TDesktopAlert alert(&stack);
    alert.SetHeaderText(L"Header");
    alert.Execute();
    PumpFor(100);
    EXPECT_TRUE(IsWindowVisible(alert.Handle()));
    EXPECT_NE(GetForegroundWindow(), alert.Handle());
    EXPECT_NE(GetActiveWindow(), alert.Handle());
    LONG ex = GetWindowLongW(alert.Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
    EXPECT_EQ(SendMessageW(alert.Handle(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

TEST(DesktopAlert, NoticesStackUpwardsAndCloseByThemselves) {
    fw::TDesktopAlertStack stack;
    fw::TDesktopAlert first(&stack), second(&stack);
    first.SetDisplayDuration(200);
    second.SetDisplayDuration(60000);
    first.Execute();
    second.Execute();
    RECT a, b, area;
    GetWindowRect(first.Handle(), &a);
    GetWindowRect(second.Handle(), &b);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_LE(a.bottom, area.bottom);
    EXPECT_LE(b.bottom, a.top);  // the later one above the earlier
    EXPECT_EQ(a.right, b.right);
    bool closed = false;
    first.OnClose = [&](fw::TDesktopAlert*) { closed = true; };
    EXPECT_TRUE(PumpUntil([&] { return closed; }));
    EXPECT_FALSE(IsWindowVisible(first.Handle()));
    // The one left moves down into the free place.
    GetWindowRect(second.Handle(), &b);
    EXPECT_EQ(b.bottom, a.bottom);
    EXPECT_TRUE(second.Showing());
}

TEST(DesktopAlert, ClickRunsTheHandlerAndCloses) {
    fw::TDesktopAlertStack stack;
    fw::TDesktopAlert alert(&stack);
    int clicks = 0;
    alert.OnMessageClick = [&](fw::TDesktopAlert*) { ++clicks; };
    alert.Execute();
    ClickAt(alert.Handle(), 50, 40);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(alert.Showing());
    EXPECT_TRUE(stack.Alerts().empty());
}
