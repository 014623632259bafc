#include "framework/Panel.h"

namespace fw {

TPanel::TPanel(TControl* parent) : TControl(parent) {
    CreateParams p;
    p.style = WS_CLIPCHILDREN;
    p.exStyle = WS_EX_CONTROLPARENT;
    CreateHandle(p);
}

TPanel::TPanel(TControl* parent, TWithoutWindow) : TControl(parent) { CreateWindowless(); }

void TPanel::PaintWindowless(HDC dc) {
    // The host erased its own background; a colour of the panel's own goes over it.
    EraseBackground(dc);
    Paint(dc);
}

bool TPanel::WindowlessMouse(UINT msg, WPARAM, POINT) {
    // The left button as on a panel's own window; the others go on to the host.
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressed_ = true;
            return true;
        case WM_LBUTTONUP:
            if (pressed_) {
                pressed_ = false;
                Click();
            }
            return true;
    }
    return false;
}

void TPanel::SetCaption(const std::wstring& caption) {
    SetText(caption);
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
    if (bevelOuter_ == bevel) return;
    bevelOuter_ = bevel;
    Realign();
    Invalidate();
}

void TPanel::SetShowCaption(bool show) {
    if (showCaption_ == show) return;
    showCaption_ = show;
    Invalidate();
}

void TPanel::Click() {
    if (OnClick) OnClick(this);
}

RECT TPanel::AlignRect() const {
    RECT r = ClientRect();
    InflateRect(&r, -BevelWidth(), -BevelWidth());
    return r;
}

void TPanel::Paint(HDC dc) {
    RECT r = ClientRect();
    if (bevelOuter_ != TBevelCut::bvNone)
        DrawEdge(dc, &r, bevelOuter_ == TBevelCut::bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    if (showCaption_) {
        std::wstring caption = Caption();
        if (caption.empty()) return;
        HGDIOBJ old = SelectObject(dc, Font().Handle());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, FontColor() == clDefault ? GetSysColor(COLOR_BTNTEXT) : FontColor());
        DrawTextW(dc, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    }
}

LRESULT TPanel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Handle(), &ps);
            Paint(dc);
            EndPaint(Handle(), &ps);
            return 0;
        }
        case WM_SIZE:
            // Bevel and centred caption move with the size.
            Invalidate();
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressed_ = true;
            break;
        case WM_LBUTTONUP:
            if (pressed_) {
                pressed_ = false;
                Click();
            }
            break;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace fw
