#include "framework/ToolBar.h"

#include <commctrl.h>

#include "framework/Drawing.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"

namespace fw {

TToolButton::TToolButton(TToolBar* toolBar, const std::wstring& name, int id, TToolButtonStyle style)
    : toolBar_(toolBar), name_(name), id_(id), style_(style) {}

void TToolButton::SetImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    toolBar_->GiveControlImage(*this);
    if (toolBar_->DrawsImageOf(*this)) InvalidateRect(toolBar_->Handle(), nullptr, FALSE);
}

bool TToolButton::Down() const {
    return SendMessageW(toolBar_->Handle(), TB_ISBUTTONCHECKED, id_, 0) != 0;
}

void TToolButton::SetDown(bool down) {
    down_ = down;
    SendMessageW(toolBar_->Handle(), TB_CHECKBUTTON, id_, MAKELPARAM(down ? TRUE : FALSE, 0));
}

void TToolButton::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SendMessageW(toolBar_->Handle(), TB_ENABLEBUTTON, id_, MAKELPARAM(enabled ? TRUE : FALSE, 0));
    toolBar_->GiveControlImage(*this);
}

void TToolButton::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    SendMessageW(toolBar_->Handle(), TB_HIDEBUTTON, id_, MAKELPARAM(visible ? FALSE : TRUE, 0));
}

RECT TToolButton::BoundsRect() const {
    RECT r{0, 0, 0, 0};
    SendMessageW(toolBar_->Handle(), TB_GETRECT, id_, reinterpret_cast<LPARAM>(&r));
    return r;
}

void TToolButton::Click() {
    if (enabled_ && OnClick) OnClick(this);
}

TToolBar::TToolBar(TControl* parent) : TControl(parent) {
    CreateParams p;
    p.className = TOOLBARCLASSNAMEW;
    p.style = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | WS_CLIPCHILDREN;
    // Its buttons show pictures, never text.
    p.textFont = false;
    CreateHandle(p);
    SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(Handle(), TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SetHeight(29);
}

TToolButton* TToolBar::AddButton(const std::wstring& name, const std::wstring& hint, int imageIndex,
                                 TToolButtonStyle style) {
    return AddButtons({{name, hint, imageIndex, style}}).front();
}

std::vector<TToolButton*> TToolBar::AddButtons(const std::vector<TToolButtonDesign>& designs) {
    std::vector<TToolButton*> added;
    std::vector<TBBUTTON> row;
    for (const TToolButtonDesign& d : designs) {
        auto button = std::make_unique<TToolButton>(this, d.name, nextId_++, d.style);
        button->hint_ = d.hint;
        button->imageIndex_ = d.imageIndex;
        button->dropdownMenu_ = d.dropdownMenu;
        TBBUTTON tb{};
        tb.iBitmap = ControlImageOf(*button);
        tb.idCommand = button->Id();
        tb.fsState = TBSTATE_ENABLED;
        if (d.down) {
            tb.fsState |= TBSTATE_CHECKED;
            button->down_ = true;
        }
        switch (d.style) {
            case TToolButtonStyle::tbsCheck: tb.fsStyle = BTNS_CHECK; break;
            case TToolButtonStyle::tbsDropDown: tb.fsStyle = BTNS_DROPDOWN; break;
            case TToolButtonStyle::tbsSeparator:
            case TToolButtonStyle::tbsDivider: tb.fsStyle = BTNS_SEP; break;
            default: tb.fsStyle = BTNS_BUTTON; break;
        }
        tb.iString = -1;
        row.push_back(tb);
        added.push_back(button.get());
        buttons_.push_back(std::move(button));
    }
    if (!row.empty())
        SendMessageW(Handle(), TB_ADDBUTTONSW, row.size(), reinterpret_cast<LPARAM>(row.data()));
    return added;
}

TToolButton* TToolBar::AddSeparator(const std::wstring& name, int width) {
    return AddButton(name, L"", width, TToolButtonStyle::tbsSeparator);
}

TToolButton* TToolBar::FindButton(const std::wstring& name) const {
    for (auto& b : buttons_)
        if (b->Name() == name) return b.get();
    return nullptr;
}

TToolButton* TToolBar::ButtonById(int id) const {
    for (auto& b : buttons_)
        if (b->Id() == id) return b.get();
    return nullptr;
}

int TToolBar::IndexOf(const TToolButton* button) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].get() == button) return static_cast<int>(i);
    return -1;
}

void TToolBar::SetImages(TImageList* images) {
    images_ = images;
    if (images) SendMessageW(Handle(), TB_SETBITMAPSIZE, 0, MAKELPARAM(images->Width(), images->Height()));
    SendMessageW(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
    for (auto& b : buttons_) GiveControlImage(*b);
    SetButtonSize(buttonWidth_, buttonHeight_);
}

bool TToolBar::DrawsImageOf(const TToolButton& b) const {
    // A disabled button's image is the control's own greyed drawing.
    return images_ && b.enabled_ && b.imageIndex_ >= 0 && b.style_ != TToolButtonStyle::tbsSeparator &&
           b.style_ != TToolButtonStyle::tbsDivider && images_->DrawnBitmap(b.imageIndex_);
}

int TToolBar::ControlImageOf(const TToolButton& b) const {
    // A separator's "image" is its width.
    if (b.style_ == TToolButtonStyle::tbsSeparator || b.style_ == TToolButtonStyle::tbsDivider) return b.imageIndex_;
    return b.imageIndex_ < 0 || DrawsImageOf(b) ? I_IMAGENONE : b.imageIndex_;
}

void TToolBar::GiveControlImage(const TToolButton& b) {
    TBBUTTONINFOW bi{};
    bi.cbSize = sizeof(bi);
    bi.dwMask = TBIF_IMAGE;
    bi.iImage = ControlImageOf(b);
    TBBUTTONINFOW now{};
    now.cbSize = sizeof(now);
    now.dwMask = TBIF_IMAGE;
    if (SendMessageW(Handle(), TB_GETBUTTONINFOW, b.id_, reinterpret_cast<LPARAM>(&now)) >= 0 && now.iImage == bi.iImage)
        return;
    SendMessageW(Handle(), TB_SETBUTTONINFOW, b.id_, reinterpret_cast<LPARAM>(&bi));
    // Drawn by the toolbar or not, the image changes the look.
    RECT r{};
    if (SendMessageW(Handle(), TB_GETRECT, b.id_, reinterpret_cast<LPARAM>(&r))) InvalidateRect(Handle(), &r, TRUE);
}

void TToolBar::DrawImages(HDC dc) {
    if (!images_) return;
    // Where the control puts an image: in the middle across, half its padding below the top.
    const LRESULT size = SendMessageW(Handle(), TB_GETBUTTONSIZE, 0, 0);
    const int dx = (LOWORD(size) - images_->Width()) / 2;
    const int dy = HIWORD(SendMessageW(Handle(), TB_GETPADDING, 0, 0)) / 2;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const TToolButton& b = *buttons_[i];
        RECT r{};
        if (!b.visible_ || !DrawsImageOf(b) ||
            !SendMessageW(Handle(), TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)) || !RectVisible(dc, &r))
            continue;
        const LRESULT state = SendMessageW(Handle(), TB_GETSTATE, b.id_, 0);
        if (state < 0 || !(state & TBSTATE_ENABLED) || (state & TBSTATE_INDETERMINATE)) continue;
        // Pressed or held down, the control moves the image a pixel down and right.
        const int shift = state & (TBSTATE_PRESSED | TBSTATE_CHECKED) ? 1 : 0;
        images_->Draw(dc, r.left + dx + shift, r.top + dy + shift, b.imageIndex_);
    }
}

void TToolBar::SetButtonSize(int width, int height) {
    buttonWidth_ = width;
    buttonHeight_ = height;
    SendMessageW(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
    SendMessageW(Handle(), TB_AUTOSIZE, 0, 0);
    Invalidate();
}

void TToolBar::SetGradient(bool on, COLORREF start, COLORREF end) {
    gradient_ = on;
    gradientStart_ = start;
    gradientEnd_ = end;
    Invalidate();
}

std::wstring TToolBar::HintOf(int id) const {
    TToolButton* b = ButtonById(id);
    return b && showHint_ ? b->Hint() : std::wstring();
}

bool TToolBar::HandleCommandId(WORD id, WORD, LRESULT& result) {
    TToolButton* b = ButtonById(id);
    if (!b) return false;
    if (b->Style() == TToolButtonStyle::tbsCheck) b->down_ = b->Down();
    b->Click();
    result = 0;
    return true;
}

bool TToolBar::HandleNotify(NMHDR* header, LRESULT& result) {
    switch (header->code) {
        case TBN_DROPDOWN: {
            auto* nm = reinterpret_cast<NMTOOLBARW*>(header);
            TToolButton* b = ButtonById(nm->iItem);
            if (!b || !b->DropdownMenu()) return false;
            RECT r = b->BoundsRect();
            POINT p{r.left, r.bottom};
            ClientToScreen(Handle(), &p);
            b->DropdownMenu()->Popup(p.x, p.y, GetAncestor(Handle(), GA_ROOT), this);
            result = TBDDRET_DEFAULT;
            return true;
        }
        case TBN_GETINFOTIPW: {
            auto* tip = reinterpret_cast<NMTBGETINFOTIPW*>(header);
            std::wstring hint = HintOf(tip->iItem);
            if (tip->pszText && tip->cchTextMax > 0) lstrcpynW(tip->pszText, hint.c_str(), tip->cchTextMax);
            result = 0;
            return true;
        }
    }
    return false;
}

LRESULT TToolBar::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The images of enabled buttons are drawn here, not by the control: under Wine each image
    // the control draws through its image list costs three requests to the Wine server (a check
    // of the display devices), 0.06 ms to 0.2 ms, 70 images at start-up; the framework's list
    // blends the same pixels from a bitmap of the image in a microsecond.
    if (msg == WM_PAINT && !wParam) {
        // Drawn on the window itself its images cost the most.
        PaintThroughPicture(Handle(), [this](HDC picture) {
            SendMessageW(Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture), 0);
            DefaultHandler(WM_PAINT, reinterpret_cast<WPARAM>(picture), 0);
            DrawImages(picture);
        });
        return 0;
    }
    if (msg == WM_PRINTCLIENT) {
        LRESULT r = DefaultHandler(msg, wParam, lParam);
        DrawImages(reinterpret_cast<HDC>(wParam));
        return r;
    }
    if (msg == WM_NOTIFY) {
        // The tooltip asks the toolbar for the text of the button under the mouse.
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            static std::wstring text;
            text = HintOf(static_cast<int>(hdr->idFrom));
            if (!text.empty()) {
                info->lpszText = text.data();
                info->hinst = nullptr;
                return 0;
            }
        }
    }
    return TControl::WndProc(msg, wParam, lParam);
}

bool TToolBar::EraseBackground(HDC dc) {
    if (!gradient_) return TControl::EraseBackground(dc);
    RECT r = ClientRect();
    COLORREF from = gradientStart_ == clDefault ? GetSysColor(COLOR_WINDOW) : gradientStart_;
    COLORREF to = gradientEnd_ == clDefault ? GetSysColor(COLOR_BTNFACE) : gradientEnd_;
    FillGradient(dc, r, from, to, true);
    return true;
}

}  // namespace fw
