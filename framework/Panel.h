// A container control: a rectangle in its colour with an optional bevel and a centred caption.
// Children are laid out by alignment inside the bevel; Tab moves through them.
#pragma once
#include "framework/Control.h"

namespace fw {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
public:
    explicit TPanel(TControl* parent);
    // A panel that only lays out its children: painted by its host, its children's windows the host's.
    TPanel(TControl* parent, TWithoutWindow);

    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& caption);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool show);

    // Raises OnClick, as a click on the panel itself does.
    void Click();

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    RECT AlignRect() const override;
    void PaintWindowless(HDC dc) override;
    bool WindowlessMouse(UINT msg, WPARAM wParam, POINT p) override;
    // Draws bevel and caption; the background is already erased.
    virtual void Paint(HDC dc);
    int BevelWidth() const { return bevelOuter_ == TBevelCut::bvNone ? 0 : 1; }

private:
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    bool showCaption_ = true;
    bool pressed_ = false;
};

}  // namespace fw
