// A comctl32 toolbar: flat buttons with hints shown as tooltips, pictures from an image list,
// check and drop-down buttons, separators, and an optional vertical gradient behind them.
#pragma once
#include <memory>
#include <vector>

#include "framework/Control.h"

namespace fw {

class TImageList;
class TPopupMenu;
class TToolBar;

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton {
public:
    TToolButton(TToolBar* toolBar, const std::wstring& name, int id, TToolButtonStyle style);

    const std::wstring& Name() const { return name_; }
    int Id() const { return id_; }
    TToolBar* ToolBar() const { return toolBar_; }
    TToolButtonStyle Style() const { return style_; }

    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint) { hint_ = hint; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // Pressed state of a check button (or any button shown pressed).
    bool Down() const;
    void SetDown(bool down);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The menu the drop-down arrow opens.
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* menu) { dropdownMenu_ = menu; }

    // The button's rectangle in the toolbar's client coordinates.
    RECT BoundsRect() const;
    // Does what a click on the button does.
    void Click();
    std::function<void(TToolButton*)> OnClick;

private:
    friend class TToolBar;
    TToolBar* toolBar_;
    std::wstring name_;
    int id_;
    TToolButtonStyle style_;
    std::wstring hint_;
    int imageIndex_ = -1;
    bool down_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TPopupMenu* dropdownMenu_ = nullptr;
};

// One button of a row added at once; a separator's image index is its width.
struct TToolButtonDesign {
    std::wstring name, hint;
    int imageIndex = -1;
    TToolButtonStyle style = TToolButtonStyle::tbsButton;
    bool down = false;
    TPopupMenu* dropdownMenu = nullptr;
};

class TToolBar : public TControl {
public:
    explicit TToolBar(TControl* parent);

    TToolButton* AddButton(const std::wstring& name, const std::wstring& hint, int imageIndex,
                           TToolButtonStyle style = TToolButtonStyle::tbsButton);
    TToolButton* AddSeparator(const std::wstring& name = L"", int width = 8);
    // A row of buttons given to the control in one message: under Wine each message lays the
    // toolbar out again.
    std::vector<TToolButton*> AddButtons(const std::vector<TToolButtonDesign>& designs);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TToolButton* Buttons(int index) const { return buttons_[static_cast<size_t>(index)].get(); }
    TToolButton* FindButton(const std::wstring& name) const;
    TToolButton* ButtonById(int id) const;

    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonSize(int width, int height);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show) { showHint_ = show; }
    // Gradient drawing: the background runs from the start colour at the top to the end colour.
    bool Gradient() const { return gradient_; }
    void SetGradient(bool on, COLORREF start = clDefault, COLORREF end = clDefault);

    // The text the tooltip of a button shows.
    std::wstring HintOf(int id) const;

protected:
    bool HandleCommandId(WORD id, WORD code, LRESULT& result) override;
    bool HandleNotify(NMHDR* header, LRESULT& result) override;
    bool EraseBackground(HDC dc) override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class TToolButton;
    int IndexOf(const TToolButton* button) const;
    // Whether the toolbar draws the button's image itself rather than the control (see WndProc),
    // and the image index the control is given for it.
    bool DrawsImageOf(const TToolButton& button) const;
    int ControlImageOf(const TToolButton& button) const;
    void GiveControlImage(const TToolButton& button);
    void DrawImages(HDC dc);

    std::vector<std::unique_ptr<TToolButton>> buttons_;
    TImageList* images_ = nullptr;
    int buttonWidth_ = 23, buttonHeight_ = 22;
    bool showHint_ = true;
    bool gradient_ = false;
    COLORREF gradientStart_ = clDefault, gradientEnd_ = clDefault;
    int nextId_ = 1;
};

}  // namespace fw
