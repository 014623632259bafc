// Push buttons (with default and cancel roles on their form), check boxes and radio buttons.
#pragma once
#include "framework/Control.h"

namespace fw {

class TButton : public TControl {
public:
    TButton(TControl* parent, const std::wstring& caption, int left, int top, int width, int height);
    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& caption) { SetText(caption); }
    // Enter on the form clicks the default button (unless another button has the focus);
    // Escape clicks the cancel button.
    void SetDefault(bool on);
    void SetCancel(bool on);
    bool Default() const { return default_; }
    bool Cancel() const { return cancel_; }
    // A form's modal result set when the button is clicked; mrNone sets none.
    void SetModalResult(int result) { modalResult_ = result; }
    HCURSOR Cursor() const { return cursor_; }
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
    // As if the user clicked it: nothing happens when it is disabled or hidden itself.
    void Click();
    // A small picture beside the caption; the caller keeps the icon alive.
    void SetGlyph(HICON icon);

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool HandleCommand(WORD code, LRESULT& result) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
    HCURSOR cursor_ = nullptr;
    void AddShortcuts();
};

class TCheckBox : public TControl {
public:
    TCheckBox(TControl* parent, const std::wstring& caption, int left, int top, int width, int height);
    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& caption) { SetText(caption); }
    bool Checked() const;
    void SetChecked(bool on);

    std::function<void(TCheckBox*)> OnChange;

protected:
    bool HandleCommand(WORD code, LRESULT& result) override;
};

// One of a group of choices: checking it clears the other radio buttons of the same parent.
class TRadioButton : public TControl {
public:
    TRadioButton(TControl* parent, const std::wstring& caption, int left, int top, int width, int height);
    std::wstring Caption() const { return Text(); }
    bool Checked() const;
    void SetChecked(bool on);

    std::function<void(TRadioButton*)> OnChange;

protected:
    bool HandleCommand(WORD code, LRESULT& result) override;
};

}  // namespace fw
