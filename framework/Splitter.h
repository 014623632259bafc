// A bar between aligned controls; dragging it resizes the control it follows in the
// alignment chain (the one aligned to the same side, edge to edge with it). It has no window:
// its parent paints it and hands it the mouse.
#pragma once
#include "framework/Control.h"

namespace fw {

class TSplitter : public TControl {
public:
    // A splitter takes its side from its alignment (left by default, 3 pixels wide).
    explicit TSplitter(TControl* parent, TAlign align = TAlign::alLeft);

    int MinSize() const { return minSize_; }
    void SetMinSize(int size) { minSize_ = size; }

    // The control this splitter resizes now, or nullptr.
    TControl* ResizedControl() const;
    // Resizes that control as a drag to this size would; returns false when nothing changed.
    bool MoveTo(int newSize);

    // Asked before each resize; may change the size or refuse it.
    std::function<void(TSplitter*, int& newSize, bool& accept)> OnCanResize;
    std::function<void(TSplitter*)> OnMoved;

protected:
    void PaintWindowless(HDC dc) override;
    bool WindowlessMouse(UINT msg, WPARAM wParam, POINT p) override;
    HCURSOR WindowlessCursor(POINT p) override;

private:
    bool Vertical() const { return Align() == TAlign::alLeft || Align() == TAlign::alRight; }
    int MaxSize(TControl* control) const;
    // A point of the splitter in screen coordinates, which stay put while the splitter moves.
    int ScreenPosition(POINT p) const;

    int minSize_ = 30;
    bool dragging_ = false;
    int startMouse_ = 0;
    int startSize_ = 0;
};

}  // namespace fw
