// Painting helpers: drawing switched off for a moment at the window manager.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "framework/Drawing.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

// A shown top-level window holding a child window with a child of its own; plain static
// windows, which paint nothing but their background.
struct Windows {
    Windows() {
        top = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 220, 140, nullptr,
                              nullptr, nullptr, nullptr);
        pane = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 200, 120, top,
                               nullptr, nullptr, nullptr);
        inner = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 100, 0, 100, 120, pane, nullptr, nullptr,
                                nullptr);
        PumpFor(50);
        for (HWND w : {top, pane, inner}) ValidateRect(w, nullptr);
    }
    ~Windows() { DestroyWindow(top); }
    HWND top = nullptr, pane = nullptr, inner = nullptr;
};

RECT UpdateRect(HWND hwnd) {
    RECT r{};
    GetUpdateRect(hwnd, &r, FALSE);
    return r;
}

}  // namespace

TEST(DrawingOff, WhatIsDrawnMeanwhileReachesNoScreenAndWaitingRepaintsStay) {
    Windows w;
    std::vector<DWORD> before = WindowPixels(w.top);
    RECT waitingPane{10, 10, 30, 30}, waitingInner{5, 60, 50, 90};
    InvalidateRect(w.pane, &waitingPane, FALSE);
    InvalidateRect(w.inner, &waitingInner, FALSE);
    {
        fw::TDrawingOff off(w.pane);
        EXPECT_FALSE(IsWindowVisible(w.pane));
        EXPECT_FALSE(IsWindowVisible(w.inner));
        HDC dc = GetDC(w.pane);
        RECT all{0, 0, 100, 120};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(w.pane, dc);
    }
    EXPECT_TRUE(IsWindowVisible(w.pane));
    EXPECT_TRUE(IsWindowVisible(w.inner));
    EXPECT_TRUE(WindowPixels(w.top) == before);
    RECT pane = UpdateRect(w.pane), inner = UpdateRect(w.inner);
    EXPECT_TRUE(EqualRect(&pane, &waitingPane)) << pane.left << "," << pane.top << " " << pane.right << "," << pane.bottom;
    EXPECT_TRUE(EqualRect(&inner, &waitingInner))
        << inner.left << "," << inner.top << " " << inner.right << "," << inner.bottom;
}

// A hidden window stays hidden; a top-level window is left alone, its flag being the platform's
// window itself.
TEST(DrawingOff, OnlyAShownChildWindowIsSwitchedOff) {
    Windows w;
    ShowWindow(w.pane, SW_HIDE);
    { fw::TDrawingOff off(w.pane); }
    EXPECT_EQ(GetWindowLongW(w.pane, GWL_STYLE) & WS_VISIBLE, 0);
    fw::TDrawingOff off(w.top);
    EXPECT_TRUE(IsWindowVisible(w.top));
}
