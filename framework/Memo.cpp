#include "framework/Memo.h"

namespace fw {

TMemo::TMemo(TControl* parent, int left, int top, int width, int height) : TControl(parent) {
    SetBounds(left, top, width, height);
    CreateParams p;
    p.className = L"EDIT";
    p.style = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN |
              ES_NOHIDESEL;
    p.exStyle = WS_EX_CLIENTEDGE;
    CreateHandle(p);
    // The default limit is 32,767 characters; the most the control can hold instead.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

void TMemo::Clear() { SetWindowTextW(Handle(), L""); }

void TMemo::Append(const std::wstring& text) {
    if (text.empty()) return;
    int end = TextLength();
    SendMessageW(Handle(), EM_SETSEL, end, end);
    SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

int TMemo::TextLength() const { return GetWindowTextLengthW(Handle()); }

int TMemo::LineCount() const {
    int lines = static_cast<int>(SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0));
    int lastStart = static_cast<int>(SendMessageW(Handle(), EM_LINEINDEX, lines - 1, 0));
    return lastStart >= TextLength() ? lines - 1 : lines;
}

bool TMemo::HandleCommand(WORD code, LRESULT& result) {
    if (code != EN_CHANGE) return false;
    if (OnChange) OnChange(this);
    result = 0;
    return true;
}

}  // namespace fw
