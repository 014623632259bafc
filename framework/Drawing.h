// Small painting helpers shared by the framework's own drawn controls.
#pragma once
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

namespace fw {

// Fills the rectangle with a gradient from one colour to the other, top to bottom or left to right.
void FillGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to, bool vertical);
// The colour percent of the way from a to b.
COLORREF BlendColor(COLORREF a, COLORREF b, int percentOfB);

// Answers a WM_PAINT through a picture of the window's client area, clipped to what needs
// painting, which reaches the screen in one copy. Under Wine each drawing call on a window costs
// far more than on a picture: a toolbar's 13 images take 4 to 5 ms on the window, 0.65 ms on a
// picture. The picture starts undrawn: the paint erases it first.
void PaintThroughPicture(HWND hwnd, const std::function<void(HDC picture)>& paint);

// Answers a WM_NCPAINT of a themed control whose frame is the theme's client edge and nothing
// else (no scroll bars): the theme's picture drawn edge by edge, in one device context. Under
// Wine the list view and tree view draw it over their whole window, which the theme code pays
// for by the clip's bounds (0.17 ms a frame against 0.07 ms), and take a second context for the
// rest of the frame, at start-up a new one each (three checks of the display devices).
// Returns false, having drawn nothing, for any other frame.
bool PaintThemedClientEdge(HWND hwnd, HRGN region);

// Switches a shown child window's drawing off at the window manager, as the default WM_SETREDRAW does,
// without telling the control: whatever it draws meanwhile reaches no screen. Under Wine the
// common controls draw a scroll bar at every change of it (5 to 10 ms a bar with the theme),
// and again in the repaint that follows. What was waiting to be painted in the window and its
// children still is afterwards; what the control asks to repaint meanwhile is lost, so the
// caller repaints the window.
class TDrawingOff {
public:
    explicit TDrawingOff(HWND hwnd);
    ~TDrawingOff();
    TDrawingOff(const TDrawingOff&) = delete;
    TDrawingOff& operator=(const TDrawingOff&) = delete;

private:
    HWND hwnd_ = nullptr;  // none when the window was not shown
    std::vector<std::pair<HWND, HRGN>> pending_;
};

// A window's scroll bars as they stand: whether shown, range, page and position.
struct TScrollBars {
    explicit TScrollBars(HWND hwnd);
    bool operator==(const TScrollBars& other) const;
    bool operator!=(const TScrollBars& other) const { return !(*this == other); }

    DWORD shown = 0;
    SCROLLINFO bars[2]{};  // SB_HORZ, SB_VERT
};

}  // namespace fw
