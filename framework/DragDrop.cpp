#include "framework/DragDrop.h"

#include <cstdlib>

#include "framework/Application.h"
#include "framework/Control.h"

namespace fw {

namespace {

bool g_dragging = false;

TDragTarget* AsTarget(TControl* c) { return dynamic_cast<TDragTarget*>(c); }

// A copy of the arrow with a small document below it, shown while a drop would be taken.
HCURSOR DragCursor() {
    static HCURSOR cursor = [] {
        HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
        ICONINFO info{};
        if (!GetIconInfo(arrow, &info)) return arrow;
        BITMAP bm{};
        GetObjectW(info.hbmMask, sizeof(bm), &bm);
        const bool monochrome = info.hbmColor == nullptr;
        const int height = monochrome ? bm.bmHeight / 2 : bm.bmHeight;
        HDC dc = CreateCompatibleDC(nullptr);
        RECT page{10, height - 13, 19, height - 2};
        if (page.top < 12) OffsetRect(&page, 0, 12 - page.top);
        // Mask: black where the document is opaque (the AND plane).
        HGDIOBJ old = SelectObject(dc, info.hbmMask);
        FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (monochrome) {
            RECT xorPage = page;
            OffsetRect(&xorPage, 0, height);
            RECT inner = xorPage;
            InflateRect(&inner, -1, -1);
            FillRect(dc, &xorPage, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        } else {
            SelectObject(dc, info.hbmColor);
            RECT inner = page;
            InflateRect(&inner, -1, -1);
            FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        info.fIcon = FALSE;
        HCURSOR made = CreateIconIndirect(&info);
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        return made ? made : arrow;
    }();
    return cursor;
}

POINT ScreenPointOf(const MSG& msg) {
    POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    ClientToScreen(msg.hwnd, &pt);
    return pt;
}

}  // namespace

bool TDragTarget::DragOver(TControl* source, int x, int y) {
    bool accept = false;
    if (OnDragOver) OnDragOver(dynamic_cast<TControl*>(this), source, x, y, accept);
    return accept;
}

void TDragTarget::DragDrop(TControl* source, int x, int y) {
    if (OnDragDrop) OnDragDrop(dynamic_cast<TControl*>(this), source, x, y);
}

int SystemDragThreshold() { return GetSystemMetrics(SM_CXDRAG); }

bool DragThresholdPassed(POINT start, POINT now, int threshold) {
    return std::abs(now.x - start.x) > threshold || std::abs(now.y - start.y) > threshold;
}

bool Dragging() { return g_dragging; }

TControl* DragTargetAt(POINT screen, POINT* client) {
    HWND hwnd = WindowFromPoint(screen);
    for (HWND h = hwnd; h; h = GetParent(h)) {
        TControl* c = TControl::FromHandle(h);
        if (c && AsTarget(c)) {
            if (client) {
                *client = screen;
                ScreenToClient(h, client);
            }
            return c;
        }
        if (!(GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return nullptr;
}

TDragResult BeginDrag(TControl* source, POINT start, int threshold) {
    if (!source || !source->Handle() || g_dragging) return TDragResult::drNotStarted;
    HWND hwnd = source->Handle();
    POINT startScreen = start;
    ClientToScreen(hwnd, &startScreen);
    SetCapture(hwnd);
    bool started = false;
    TControl* target = nullptr;
    POINT targetPoint{};
    TDragResult result = TDragResult::drNotStarted;
    HCURSOR previousCursor = GetCursor();

    auto track = [&](POINT screen) {
        target = DragTargetAt(screen, &targetPoint);
        if (target && !AsTarget(target)->DragOver(source, targetPoint.x, targetPoint.y)) target = nullptr;
        SetCursor(target ? DragCursor() : LoadCursorW(nullptr, IDC_NO));
    };

    MSG msg;
    bool done = false;
    while (!done) {
        if (GetCapture() != hwnd) {
            result = started ? TDragResult::drCancelled : TDragResult::drNotStarted;
            break;
        }
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            result = TDragResult::drCancelled;
            break;
        }
        switch (msg.message) {
            case WM_MOUSEMOVE: {
                POINT screen = ScreenPointOf(msg);
                if (!started && DragThresholdPassed(startScreen, screen, threshold)) {
                    started = true;
                    g_dragging = true;
                }
                if (started) track(screen);
                continue;
            }
            case WM_LBUTTONUP: {
                POINT screen = ScreenPointOf(msg);
                if (!started) {
                    ReleaseCapture();
                    DispatchMessageW(&msg);
                    result = TDragResult::drNotStarted;
                    done = true;
                    continue;
                }
                track(screen);
                ReleaseCapture();
                g_dragging = false;
                // The source still thinks the button is down (a list would start another
                // drag on the next move); it gets the release too.
                DispatchMessageW(&msg);
                if (target) {
                    AsTarget(target)->DragDrop(source, targetPoint.x, targetPoint.y);
                    result = TDragResult::drDropped;
                } else {
                    result = TDragResult::drRefused;
                }
                done = true;
                continue;
            }
            case WM_RBUTTONDOWN:
                result = started ? TDragResult::drCancelled : TDragResult::drNotStarted;
                done = true;
                continue;
            case WM_KEYDOWN:
                if (msg.wParam == VK_ESCAPE) {
                    result = started ? TDragResult::drCancelled : TDragResult::drNotStarted;
                    done = true;
                }
                continue;
            case WM_KEYUP:
            case WM_CHAR:
                continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    g_dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    SetCursor(previousCursor);
    return result;
}

}  // namespace fw
