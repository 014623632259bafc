// Painting helpers: drawing switched off for a moment at the window manager.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/Drawing.h"
#include "framework/Form.h"
#include "framework/ListView.h"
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

namespace {
// The frame of a window (all of it but the client area), as pixels, after the window was
// blackened whole and then given a drawing.
std::vector<DWORD> FrameAfter(HWND hwnd, const std::function<void()>& draw) {
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    HDC dc = GetWindowDC(hwnd);
    RECT all{0, 0, window.right - window.left, window.bottom - window.top};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(hwnd, dc);
    draw();
    const std::vector<DWORD> pixels = WindowPixels(hwnd);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int left = origin.x - window.left, top = origin.y - window.top, w = all.right, h = all.bottom;
    std::vector<DWORD> frame;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < left || y < top || x >= left + client.right || y >= top + client.bottom)
                frame.push_back(pixels[static_cast<size_t>(y * w + x)]);
    return frame;
}
}  // namespace

// The themed client edge of a list view and a tree view, drawn by the framework, is the one the
// control draws itself, also when only a part of the frame is to be painted; a frame with more
// than the edge (scroll bars) is left to the control.
TEST(ThemedClientEdge, IsTheControlsOwnFrame) {
    for (const wchar_t* cls : {WC_LISTVIEWW, WC_TREEVIEWW}) {
        SCOPED_TRACE(cls == WC_LISTVIEWW ? "list view" : "tree view");
        Windows w;
        HWND control = CreateWindowExW(WS_EX_CLIENTEDGE, cls, L"", WS_CHILD | WS_VISIBLE, 20, 20, 150, 90, w.inner,
                                       nullptr, nullptr, nullptr);
        ASSERT_TRUE(control);
        PumpFor(50);
        const std::vector<DWORD> own = FrameAfter(control, [&] { SendMessageW(control, WM_NCPAINT, 1, 0); });
        ASSERT_NE(own, std::vector<DWORD>(own.size(), 0u)) << "the control drew no frame";
        bool drawn = false;
        EXPECT_EQ(FrameAfter(control, [&] { drawn = fw::PaintThemedClientEdge(control, reinterpret_cast<HRGN>(1)); }),
                  own);
        EXPECT_TRUE(drawn);
        // Only the top left corner wanted: the rest stays black.
        RECT window;
        GetWindowRect(control, &window);
        HRGN corner = CreateRectRgn(window.left, window.top, window.left + 10, window.top + 10);
        const std::vector<DWORD> part =
            FrameAfter(control, [&] { drawn = fw::PaintThemedClientEdge(control, corner); });
        DeleteObject(corner);
        EXPECT_TRUE(drawn);
        size_t changed = 0;
        for (size_t i = 0; i < part.size(); ++i)
            if (part[i] != 0) {
                ++changed;
                EXPECT_EQ(part[i], own[i]);
            }
        EXPECT_GT(changed, 0u);
        EXPECT_LT(changed, own.size() / 4);
        // With a scroll bar the frame is the control's.
        for (int i = 0; i < 60; ++i) {
            wchar_t text[] = L"row";
            if (cls == WC_LISTVIEWW) {
                LVITEMW item{};
                item.mask = LVIF_TEXT;
                item.iItem = i;
                item.pszText = text;
                SendMessageW(control, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            } else {
                TVINSERTSTRUCTW item{};
                item.hInsertAfter = TVI_LAST;
                item.item.mask = TVIF_TEXT;
                item.item.pszText = text;
                SendMessageW(control, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            }
        }
        PumpFor(50);
        ASSERT_NE(GetWindowLongW(control, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
        EXPECT_FALSE(fw::PaintThemedClientEdge(control, reinterpret_cast<HRGN>(1)));
    }
}

namespace {
// A list of a few rows with the system's small icons, as the file lists show them.
class RowsList : public fw::TCustomListView {
public:
    RowsList(fw::TControl* parent, fw::TViewStyle view) : fw::TCustomListView(parent, view) {
        SHFILEINFOW info{};
        auto images = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
            L"x.txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof(info), SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
        image_ = info.iIcon;
        SetSmallImages(images);
        AddColumn(L"Name", 120);
        SetItemCount(5);
    }

protected:
    bool FetchItem(int index, fw::TListItemData& item) override {
        item.caption = L"row " + std::to_wstring(index);
        item.imageIndex = image_;
        return true;
    }

private:
    int image_ = 0;
};
}  // namespace

// A list view of a colour of its own, painted on the window outside report view, shows what the
// control shows when it paints on the window itself (as it does with a child window in it),
// with a row selected too.
TEST(ListViewPaint, ShowsTheControlsOwnDrawing) {
    for (fw::TViewStyle view : {fw::vsList, fw::vsSmallIcon}) {
        SCOPED_TRACE(static_cast<int>(view));
        fw::TForm form;
        form.SetBounds(40, 40, 660, 300);
        RowsList list(&form, view), own(&form, view);
        list.SetBounds(10, 10, 300, 200);
        own.SetBounds(330, 10, 300, 200);
        for (RowsList* l : {&list, &own}) l->SetColor(RGB(230, 250, 255));
        HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, own.Handle(), nullptr, nullptr, nullptr);
        ASSERT_TRUE(child);
        form.Show();
        PumpFor(50);
        auto same = [&] {
            for (RowsList* l : {&list, &own})
                RedrawWindow(l->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            return WindowPixels(list.Handle()) == WindowPixels(own.Handle());
        };
        EXPECT_TRUE(same());
        for (RowsList* l : {&list, &own}) l->SetItemSelected(1, true);
        EXPECT_TRUE(same());
        const std::vector<DWORD> shown = WindowPixels(list.Handle());
        EXPECT_NE(std::count(shown.begin(), shown.end(), shown[shown.size() / 2]), static_cast<long>(shown.size()));
    }
}
