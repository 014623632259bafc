// A control's window and its object: found from the window while both live, messages passed on
// when another procedure is put on top of the control's, and a clean end in either order.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "framework/Form.h"
#include "framework/Panel.h"

namespace {

struct Seen {
    int paints = 0, ncDestroys = 0;
};

LRESULT CALLBACK OnTop(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* seen = reinterpret_cast<Seen*>(data);
    if (msg == WM_PAINT) ++seen->paints;
    if (msg == WM_NCDESTROY) ++seen->ncDestroys;
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(ControlWindow, IsFoundFromItsWindowOnlyWhileBothLive) {
    fw::TForm form;
    auto panel = std::make_unique<fw::TPanel>(&form);
    HWND hwnd = panel->Handle();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), panel.get());
    EXPECT_EQ(fw::TControl::FromHandle(form.Handle()), &form);
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, form.Handle(), nullptr, nullptr, nullptr);
    EXPECT_EQ(fw::TControl::FromHandle(other), nullptr);
    EXPECT_EQ(fw::TControl::FromHandle(nullptr), nullptr);
    DestroyWindow(other);
    panel.reset();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), nullptr);
}

TEST(ControlWindow, AProcedurePutOnTopSeesTheMessagesAndTheEndWhenTheObjectGoesFirst) {
    fw::TForm form;
    form.Show();
    auto panel = std::make_unique<fw::TPanel>(&form);
    panel->SetBounds(0, 0, 100, 100);
    HWND hwnd = panel->Handle();
    Seen seen;
    ASSERT_TRUE(SetWindowSubclass(hwnd, OnTop, 7, reinterpret_cast<DWORD_PTR>(&seen)));
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    EXPECT_GE(seen.paints, 1);
    // The object still hears of its window through the procedure on top.
    SetWindowPos(hwnd, nullptr, 0, 0, 80, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(panel->Width(), 80);
    panel.reset();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(seen.ncDestroys, 1);
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), nullptr);
}

TEST(ControlWindow, AProcedureTakenOffAgainLeavesTheControlWorking) {
    fw::TForm form;
    form.Show();
    fw::TPanel panel(&form);
    panel.SetBounds(0, 0, 100, 100);
    HWND hwnd = panel.Handle();
    Seen seen;
    ASSERT_TRUE(SetWindowSubclass(hwnd, OnTop, 7, reinterpret_cast<DWORD_PTR>(&seen)));
    ASSERT_TRUE(RemoveWindowSubclass(hwnd, OnTop, 7));
    SetWindowPos(hwnd, nullptr, 0, 0, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(panel.Width(), 60);
    EXPECT_EQ(seen.paints, 0);
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), &panel);
}
