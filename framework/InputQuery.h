// A small modal box that asks for one line of text: a prompt, an edit holding the value
// offered, OK and a cancel button.
#pragma once
#include <windows.h>

#include <string>

namespace fw {

class TForm;

// Shows the box (through the dialog seam: a request named "InputQuery" whose text is the
// value offered and whose result text is the answer). True with value set to the text typed
// when the user pressed OK or Enter; false and value unchanged on cancel or Esc.
bool InputQuery(TForm* owner, const std::wstring& caption, const std::wstring& prompt, std::wstring& value);

}  // namespace fw
