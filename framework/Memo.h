// A multi-line plain-text box with both scroll bars and no word wrap, for long lists of lines.
#pragma once
#include "framework/Control.h"

namespace fw {

class TMemo : public TControl {
public:
    TMemo(TControl* parent, int left, int top, int width, int height);

    void Clear();
    // Adds text at the end (lines given with their "\r\n"), in one change of the control.
    void Append(const std::wstring& text);
    // Lines of the text; a line break at the very end starts no line of its own.
    int LineCount() const;
    int TextLength() const;

    // Raised when the text changes, by the user or by the program.
    std::function<void(TMemo*)> OnChange;

protected:
    bool HandleCommand(WORD code, LRESULT& result) override;
};

}  // namespace fw
