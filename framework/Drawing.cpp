#include "framework/Drawing.h"

#include <uxtheme.h>

#include <algorithm>

#include "framework/ImageList.h"

namespace fw {

void FillGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to, bool vertical) {
    auto vertex = [](LONG x, LONG y, COLORREF c) {
        return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(c) << 8), static_cast<COLOR16>(GetGValue(c) << 8),
                         static_cast<COLOR16>(GetBValue(c) << 8), 0};
    };
    TRIVERTEX v[2] = {vertex(r.left, r.top, from), vertex(r.right, r.bottom, to)};
    GRADIENT_RECT g{0, 1};
    GradientFill(dc, v, 2, &g, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

COLORREF BlendColor(COLORREF a, COLORREF b, int percentOfB) {
    auto mix = [&](int x, int y) { return static_cast<BYTE>((x * (100 - percentOfB) + y * percentOfB) / 100); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void PaintThroughPicture(HWND hwnd, const std::function<void(HDC picture)>& paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HDC picture = CreateCompatibleDC(dc);
    // A section of the window surface's own format: under Wine a bitmap compatible with the
    // window's context costs a check of the display devices to make and another to select,
    // 0.25 ms at each paint against 0.02 ms.
    void* bits = nullptr;
    HBITMAP bitmap = CreateDib(std::max(1L, client.right), std::max(1L, client.bottom), &bits);
    HGDIOBJ old = SelectObject(picture, bitmap);
    IntersectClipRect(picture, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    paint(picture);
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top,
           picture, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    SelectObject(picture, old);
    DeleteObject(bitmap);
    DeleteDC(picture);
    EndPaint(hwnd, &ps);
}

bool PaintThemedClientEdge(HWND hwnd, HRGN region) {
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if ((style & (WS_HSCROLL | WS_VSCROLL | WS_BORDER | WS_DLGFRAME)) || !(exStyle & WS_EX_CLIENTEDGE) ||
        (exStyle & (WS_EX_WINDOWEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)))
        return false;
    HTHEME theme = GetWindowTheme(hwnd);
    if (!theme || IsThemeBackgroundPartiallyTransparent(theme, 0, 0)) return false;
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int left = origin.x - window.left, top = origin.y - window.top;
    const RECT all{0, 0, window.right - window.left, window.bottom - window.top};
    const RECT edges[4] = {{0, 0, all.right, top},
                           {0, top + client.bottom, all.right, all.bottom},
                           {0, top, left, top + client.bottom},
                           {left + client.right, top, all.right, top + client.bottom}};
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return false;
    // The region to paint comes in screen coordinates, or as 1 for the whole window.
    HRGN wanted = nullptr;
    if (region && region != reinterpret_cast<HRGN>(1)) {
        wanted = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(wanted, region, nullptr, RGN_COPY);
        OffsetRgn(wanted, -window.left, -window.top);
    }
    // One edge at a time, so that each drawing's clip is as small as the edge.
    for (const RECT& edge : edges) {
        if (IsRectEmpty(&edge)) continue;
        HRGN clip = CreateRectRgnIndirect(&edge);
        if (!wanted || CombineRgn(clip, clip, wanted, RGN_AND) > NULLREGION) {
            SelectClipRgn(dc, clip);
            DrawThemeBackground(theme, dc, 0, 0, &all, nullptr);
        }
        DeleteObject(clip);
    }
    if (wanted) DeleteObject(wanted);
    ReleaseDC(hwnd, dc);
    return true;
}

namespace {

BOOL CALLBACK KeepPending(HWND child, LPARAM param) {
    auto* pending = reinterpret_cast<std::vector<std::pair<HWND, HRGN>>*>(param);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    if (GetUpdateRgn(child, rgn, FALSE) > NULLREGION)
        pending->emplace_back(child, rgn);
    else
        DeleteObject(rgn);
    return TRUE;
}

}  // namespace

TDrawingOff::TDrawingOff(HWND hwnd) {
    // Only child windows: a top-level window's flag is the platform's window itself.
    if (!hwnd || !IsWindowVisible(hwnd) || !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return;
    hwnd_ = hwnd;
    // Switching drawing off also drops every waiting repaint of the window and its children.
    KeepPending(hwnd_, reinterpret_cast<LPARAM>(&pending_));
    EnumChildWindows(hwnd_, KeepPending, reinterpret_cast<LPARAM>(&pending_));
    // The default procedure's, not the control's own WM_SETREDRAW, which would stop its painting.
    DefWindowProcW(hwnd_, WM_SETREDRAW, FALSE, 0);
}

TDrawingOff::~TDrawingOff() {
    if (!hwnd_) return;
    DefWindowProcW(hwnd_, WM_SETREDRAW, TRUE, 0);
    for (auto& [w, rgn] : pending_) {
        InvalidateRgn(w, rgn, TRUE);
        DeleteObject(rgn);
    }
}

TScrollBars::TScrollBars(HWND hwnd) {
    shown = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL);
    for (int bar : {SB_HORZ, SB_VERT}) {
        bars[bar].cbSize = sizeof(SCROLLINFO);
        bars[bar].fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (!GetScrollInfo(hwnd, bar, &bars[bar])) bars[bar] = SCROLLINFO{};
    }
}

bool TScrollBars::operator==(const TScrollBars& o) const {
    if (shown != o.shown) return false;
    for (int bar : {SB_HORZ, SB_VERT}) {
        const SCROLLINFO &a = bars[bar], &b = o.bars[bar];
        if (a.nMin != b.nMin || a.nMax != b.nMax || a.nPage != b.nPage || a.nPos != b.nPos) return false;
    }
    return true;
}

}  // namespace fw
