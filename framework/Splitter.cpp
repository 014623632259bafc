#include "framework/Splitter.h"

#include <algorithm>

namespace fw {

TSplitter::TSplitter(TControl* parent, TAlign align) : TControl(parent) {
    CreateWindowless();
    if (align == TAlign::alLeft || align == TAlign::alRight)
        SetWidth(3);
    else
        SetHeight(3);
    SetAlign(align);
}

TControl* TSplitter::ResizedControl() const {
    if (!Parent()) return nullptr;
    for (TControl* c : Parent()->Controls()) {
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        bool touches = false;
        switch (Align()) {
            case TAlign::alLeft: touches = c->Left() + c->Width() == Left(); break;
            case TAlign::alRight: touches = c->Left() == Left() + Width(); break;
            case TAlign::alTop: touches = c->Top() + c->Height() == Top(); break;
            case TAlign::alBottom: touches = c->Top() == Top() + Height(); break;
            default: break;
        }
        if (touches) return c;
    }
    return nullptr;
}

int TSplitter::MaxSize(TControl* control) const {
    // What the control has now plus what the client-aligned rest can give up.
    RECT r = Parent()->ClientRect();
    int total = Vertical() ? r.right - r.left : r.bottom - r.top;
    int used = 0;
    for (TControl* c : Parent()->Controls()) {
        if (c == control || !c->Visible()) continue;
        bool sameAxis = Vertical() ? (c->Align() == TAlign::alLeft || c->Align() == TAlign::alRight)
                                   : (c->Align() == TAlign::alTop || c->Align() == TAlign::alBottom);
        if (sameAxis) used += Vertical() ? c->Width() : c->Height();
    }
    return std::max(minSize_, total - used - minSize_);
}

bool TSplitter::MoveTo(int newSize) {
    TControl* control = ResizedControl();
    if (!control) return false;
    newSize = std::clamp(newSize, minSize_, MaxSize(control));
    bool accept = true;
    if (OnCanResize) OnCanResize(this, newSize, accept);
    int current = Vertical() ? control->Width() : control->Height();
    if (!accept || newSize == current) return false;
    if (Vertical())
        control->SetWidth(newSize);
    else
        control->SetHeight(newSize);
    if (OnMoved) OnMoved(this);
    return true;
}

void TSplitter::PaintWindowless(HDC dc) {
    RECT r{0, 0, Width(), Height()};
    FillRect(dc, &r, Color() == clDefault ? GetSysColorBrush(COLOR_BTNFACE) : BackgroundBrush());
}

HCURSOR TSplitter::WindowlessCursor(POINT) { return LoadCursorW(nullptr, Vertical() ? IDC_SIZEWE : IDC_SIZENS); }

int TSplitter::ScreenPosition(POINT p) const {
    RECT r = BoundsInHost();
    p.x += r.left;
    p.y += r.top;
    ClientToScreen(Host()->Handle(), &p);
    return Vertical() ? p.x : p.y;
}

bool TSplitter::WindowlessMouse(UINT msg, WPARAM, POINT p) {
    switch (msg) {
        case WM_LBUTTONDOWN: {
            // Without a control to resize the press does nothing, as on any bar.
            TControl* control = ResizedControl();
            if (!control) return true;
            startMouse_ = ScreenPosition(p);
            startSize_ = Vertical() ? control->Width() : control->Height();
            dragging_ = true;
            CaptureMouse();
            return true;
        }
        case WM_LBUTTONDBLCLK:
            return true;
        case WM_MOUSEMOVE:
            if (dragging_) {
                int delta = ScreenPosition(p) - startMouse_;
                if (Align() == TAlign::alRight || Align() == TAlign::alBottom) delta = -delta;
                MoveTo(startSize_ + delta);
            }
            return true;
        case WM_LBUTTONUP:
            dragging_ = false;
            ReleaseMouse();
            return true;
        case WM_CAPTURECHANGED:
            dragging_ = false;
            return true;
    }
    return false;
}

}  // namespace fw
