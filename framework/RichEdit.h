// The rich edit control (Msftedit's RICHEDIT50W, or riched20's RichEdit20W where that is all
// there is): rich text or plain text put in, a selection copied to the clipboard as the control
// does it (text, Unicode text and rich text together).
#pragma once
#include <windows.h>

#include <string>

#include "framework/Control.h"

namespace fw {

// True when the bytes begin as a rich-text document does ("{\rtf").
bool LooksLikeRtf(const std::string& bytes);
// The text of a file's bytes: UTF-16 (either order) or UTF-8 by their byte-order mark, UTF-8
// when the bytes are valid UTF-8, else the ANSI code page. The mark is not part of the text.
std::wstring DecodeText(const std::string& bytes);

class TRichEdit : public TControl {
public:
    // Without a parent the control is a hidden top-level window that nothing shows.
    explicit TRichEdit(TControl* parent);

    // Replaces the contents by a rich-text document; false when the control refused it.
    bool LoadRtf(const std::string& rtf);
    // Replaces the contents by plain text.
    bool LoadPlainText(const std::wstring& text);
    // The contents as plain text, paragraphs ending in CR LF.
    std::wstring PlainText() const;
    void SelectAll();
    // Copies the selection to the clipboard, rendered at once, so it stays there after the
    // control (or the program) is gone.
    void CopyToClipboard();

private:
    bool StreamIn(const void* data, size_t size, UINT format);
};

}  // namespace fw
