#include "framework/Splitter.h"

#include <algorithm>

namespace fw {

TSplitter::TSplitter(TControl* parent, TAlign align) : TControl(parent) {
    CreateParams p;
    CreateHandle(p);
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

LRESULT TSplitter::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, Vertical() ? IDC_SIZEWE : IDC_SIZENS));
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN: {
            TControl* control = ResizedControl();
            if (!control) break;
            POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(Handle(), &p);
            startMouse_ = Vertical() ? p.x : p.y;
            startSize_ = Vertical() ? control->Width() : control->Height();
            dragging_ = true;
            SetCapture(Handle());
            return 0;
        }
        case WM_MOUSEMOVE:
            if (dragging_) {
                POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                ClientToScreen(Handle(), &p);
                int delta = (Vertical() ? p.x : p.y) - startMouse_;
                if (Align() == TAlign::alRight || Align() == TAlign::alBottom) delta = -delta;
                MoveTo(startSize_ + delta);
                return 0;
            }
            break;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (dragging_) {
                dragging_ = false;
                if (GetCapture() == Handle()) ReleaseCapture();
                return 0;
            }
            break;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace fw
