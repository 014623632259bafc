// A panel with a caption bar at the top: caption text in the caption font on a gradient,
// flat caption buttons drawn by the panel, and a lighter bar while the mouse is over it. It has
// no window: the window it lives in paints it and hands it the mouse, its children's windows are
// that window's.
#pragma once
#include "framework/Panel.h"
#include "framework/Set.h"

namespace fw {

enum class TCaptionButton { capClose, capMax, capMin, capRestore, capHelp };
using TCaptionButtons = TSet<TCaptionButton>;

class TCaptionPanel : public TPanel {
public:
    explicit TCaptionPanel(TControl* parent);

    const TFont& CaptionFont() const { return captionFont_; }
    void SetCaptionFont(const TFont& font);
    TCaptionButtons Buttons() const { return buttons_; }
    void SetButtons(TCaptionButtons buttons);
    bool FlatButtons() const { return flatButtons_; }
    void SetFlatButtons(bool flat);
    bool CaptionHighlight() const { return highlight_; }
    void SetCaptionHighlight(bool on) { highlight_ = on; }
    COLORREF CaptionColor() const { return captionColor_; }
    void SetCaptionColor(COLORREF color);

    int CaptionHeight() const;
    // Where the caption button is drawn, in client coordinates; empty when it is not shown.
    RECT ButtonRect(TCaptionButton button) const;
    bool Hot() const { return hot_; }

    std::function<void(TCaptionPanel*, TCaptionButton)> OnButtonClick;

protected:
    bool WindowlessMouse(UINT msg, WPARAM wParam, POINT p) override;
    RECT AlignRect() const override;
    void Paint(HDC dc) override;

private:
    int ButtonAt(POINT p) const;
    void PaintCaption(HDC dc);
    void PaintButton(HDC dc, TCaptionButton button, RECT r);
    void SetHot(bool hot, int hotButton);
    void InvalidateBar();

    TFont captionFont_;
    mutable int captionHeight_ = 0;  // of captionFont_, 0 until measured
    TCaptionButtons buttons_;
    bool flatButtons_ = true;
    bool highlight_ = true;
    COLORREF captionColor_ = clDefault;
    bool hot_ = false;
    int hotButton_ = -1;
    int pressedButton_ = -1;
};

}  // namespace fw
