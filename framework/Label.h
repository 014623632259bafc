// Static texts: a label sized to its text, and a link label (navy, underlined, hand cursor)
// that reacts to clicks.
#pragma once
#include "framework/Control.h"

namespace fw {

class TLabel : public TControl {
public:
    TLabel(TControl* parent, const std::wstring& caption, int left, int top);
    std::wstring Caption() const { return Text(); }
    // Changes the text and, with AutoSize, the size to fit it.
    void SetCaption(const std::wstring& caption);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // Long lines break at spaces; otherwise only the text's own line breaks start new lines.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) {
        wordWrap_ = on;
        Invalidate();
    }
    HCURSOR Cursor() const { return cursor_; }
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
    // Fits the label to its text (several lines where the text has line breaks).
    void AdjustSize();
    // The control Alt and the letter after "&" in the caption focus (on forms with mnemonics);
    // the "&" then shows as an underline instead of as itself.
    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control);

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool HandleCommand(WORD code, LRESULT& result) override;
    bool HandleCtlColor(HDC dc, HBRUSH& brush) override;

private:
    UINT TextFormat() const;

    bool autoSize_ = true;
    bool wordWrap_ = false;
    TControl* focusControl_ = nullptr;
    HCURSOR cursor_ = nullptr;
};

class TLinkLabel : public TLabel {
public:
    TLinkLabel(TControl* parent, const std::wstring& caption, int left, int top);
};

// The font of link labels: Microsoft Sans Serif 8, navy, underlined.
TFont LinkFont();
constexpr COLORREF clNavy = RGB(0, 0, 128);

}  // namespace fw
