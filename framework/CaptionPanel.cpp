#include "framework/CaptionPanel.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/Drawing.h"

namespace fw {

namespace {
constexpr int kButtonWidth = 16;
constexpr int kButtonGap = 2;
// Right to left, as they stand in the bar.
constexpr TCaptionButton kButtonOrder[] = {TCaptionButton::capClose, TCaptionButton::capMax,
                                           TCaptionButton::capRestore, TCaptionButton::capMin,
                                           TCaptionButton::capHelp};

}  // namespace

TCaptionPanel::TCaptionPanel(TControl* parent) : TPanel(parent, kWithoutWindow) {
    captionFont_.name = L"Tahoma";
    captionFont_.size = 10;
    captionFont_.bold = true;
    captionFont_.color = clWhite;
    buttons_ = {TCaptionButton::capClose};
    SetShowCaption(false);
}

void TCaptionPanel::SetCaptionFont(const TFont& font) {
    captionFont_ = font;
    captionHeight_ = 0;
    Realign();
    Invalidate();
}

void TCaptionPanel::SetButtons(TCaptionButtons buttons) {
    if (buttons_ == buttons) return;
    buttons_ = buttons;
    Invalidate();
}

void TCaptionPanel::SetFlatButtons(bool flat) {
    if (flatButtons_ == flat) return;
    flatButtons_ = flat;
    Invalidate();
}

void TCaptionPanel::SetCaptionColor(COLORREF color) {
    if (captionColor_ == color) return;
    captionColor_ = color;
    Invalidate();
}

int TCaptionPanel::CaptionHeight() const {
    // Asked at every layout, paint and mouse move: measured once per font, in a memory DC (a
    // window's DC is a round trip to the Wine server, and a new one while another is held several).
    if (captionHeight_ == 0) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, captionFont_.Handle());
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        DeleteDC(dc);
        captionHeight_ = tm.tmHeight + 6;
    }
    return captionHeight_;
}

RECT TCaptionPanel::AlignRect() const {
    RECT r = TPanel::AlignRect();
    r.top = std::min(r.bottom, r.top + CaptionHeight());
    return r;
}

RECT TCaptionPanel::ButtonRect(TCaptionButton button) const {
    RECT client = ClientRect();
    int b = BevelWidth();
    int h = CaptionHeight();
    int right = client.right - b - 3;
    int buttonHeight = std::max(8, h - 8);
    int top = b + (h - buttonHeight) / 2;
    for (TCaptionButton each : kButtonOrder) {
        if (!buttons_.Contains(each)) continue;
        if (each == button) return RECT{right - kButtonWidth, top, right, top + buttonHeight};
        right -= kButtonWidth + kButtonGap;
    }
    return RECT{0, 0, 0, 0};
}

int TCaptionPanel::ButtonAt(POINT p) const {
    for (TCaptionButton each : kButtonOrder) {
        RECT r = ButtonRect(each);
        if (!IsRectEmpty(&r) && PtInRect(&r, p)) return static_cast<int>(each);
    }
    return -1;
}

void TCaptionPanel::SetHot(bool hot, int hotButton) {
    if (!highlight_) hot = false;
    if (hot_ == hot && hotButton_ == hotButton) return;
    hot_ = hot;
    hotButton_ = hotButton;
    InvalidateBar();
}

void TCaptionPanel::InvalidateBar() {
    RECT bar = ClientRect();
    bar.bottom = BevelWidth() + CaptionHeight();
    InvalidatePart(bar);
}

void TCaptionPanel::Paint(HDC dc) {
    TPanel::Paint(dc);
    PaintCaption(dc);
}

void TCaptionPanel::PaintCaption(HDC dc) {
    int b = BevelWidth();
    RECT bar = ClientRect();
    InflateRect(&bar, -b, 0);
    bar.top = b;
    bar.bottom = b + CaptionHeight();
    COLORREF from = captionColor_ == clDefault ? GetSysColor(COLOR_ACTIVECAPTION) : captionColor_;
    COLORREF to = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    if (hot_) {
        from = BlendColor(from, clWhite, 20);
        to = BlendColor(to, clWhite, 20);
    }
    FillGradient(dc, bar, from, to, false);

    RECT text = bar;
    text.left += 6;
    for (TCaptionButton each : kButtonOrder) {
        RECT r = ButtonRect(each);
        if (!IsRectEmpty(&r)) text.right = std::min(text.right, r.left - 4);
    }
    HGDIOBJ old = SelectObject(dc, captionFont_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, captionFont_.color == clDefault ? GetSysColor(COLOR_CAPTIONTEXT) : captionFont_.color);
    std::wstring caption = Caption();
    DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);

    for (TCaptionButton each : kButtonOrder) {
        RECT r = ButtonRect(each);
        if (!IsRectEmpty(&r)) PaintButton(dc, each, r);
    }
}

void TCaptionPanel::PaintButton(HDC dc, TCaptionButton button, RECT r) {
    int index = static_cast<int>(button);
    bool hot = hotButton_ == index, pressed = pressedButton_ == index && hot;
    COLORREF glyph = captionFont_.color == clDefault ? clWhite : captionFont_.color;
    if (!flatButtons_ || hot) {
        HBRUSH fill = CreateSolidBrush(pressed ? RGB(0, 0, 0) : RGB(255, 255, 255));
        // A flat button shows only a light frame until it is pressed.
        if (pressed) FillRect(dc, &r, fill);
        FrameRect(dc, &r, fill);
        DeleteObject(fill);
    }
    HPEN pen = CreatePen(PS_SOLID, 1, glyph);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    switch (button) {
        case TCaptionButton::capClose:
            for (int d = 0; d < 2; ++d) {
                MoveToEx(dc, cx - 4 + d, cy - 4, nullptr);
                LineTo(dc, cx + 4 + d, cy + 4);
                MoveToEx(dc, cx + 3 + d, cy - 4, nullptr);
                LineTo(dc, cx - 5 + d, cy + 4);
            }
            break;
        case TCaptionButton::capMax:
            Rectangle(dc, cx - 4, cy - 4, cx + 5, cy + 4);
            MoveToEx(dc, cx - 4, cy - 3, nullptr);
            LineTo(dc, cx + 5, cy - 3);
            break;
        case TCaptionButton::capMin:
            MoveToEx(dc, cx - 4, cy + 3, nullptr);
            LineTo(dc, cx + 4, cy + 3);
            MoveToEx(dc, cx - 4, cy + 2, nullptr);
            LineTo(dc, cx + 4, cy + 2);
            break;
        case TCaptionButton::capRestore:
            Rectangle(dc, cx - 2, cy - 5, cx + 5, cy + 1);
            Rectangle(dc, cx - 5, cy - 2, cx + 2, cy + 4);
            break;
        case TCaptionButton::capHelp: {
            HGDIOBJ oldFont = SelectObject(dc, captionFont_.Handle());
            SetTextColor(dc, glyph);
            DrawTextW(dc, L"?", 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            SelectObject(dc, oldFont);
            break;
        }
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

bool TCaptionPanel::WindowlessMouse(UINT msg, WPARAM wParam, POINT p) {
    switch (msg) {
        case WM_MOUSEMOVE:
            TrackMouseLeave();
            SetHot(p.y >= 0 && p.y < BevelWidth() + CaptionHeight(), ButtonAt(p));
            return true;
        case WM_MOUSELEAVE:
            SetHot(false, -1);
            return true;
        case WM_CAPTURECHANGED:
            // The mouse taken away while a button was held: the button comes up without a click.
            if (pressedButton_ >= 0) {
                pressedButton_ = -1;
                InvalidateBar();
            }
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (int b = ButtonAt(p); b >= 0) {
                pressedButton_ = b;
                hotButton_ = b;
                CaptureMouse();
                InvalidateBar();
                return true;
            }
            break;
        case WM_LBUTTONUP:
            if (pressedButton_ >= 0) {
                int b = pressedButton_;
                pressedButton_ = -1;
                ReleaseMouse();
                InvalidateBar();
                if (ButtonAt(p) == b && OnButtonClick) OnButtonClick(this, static_cast<TCaptionButton>(b));
                return true;
            }
            break;
    }
    return TPanel::WindowlessMouse(msg, wParam, p);
}

}  // namespace fw
