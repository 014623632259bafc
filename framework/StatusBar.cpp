#include "framework/StatusBar.h"

#include <commctrl.h>

namespace fw {

TStatusBar::TStatusBar(TControl* parent) : TControl(parent) {
    CreateParams p;
    p.className = STATUSCLASSNAMEW;
    // The window lays it out by alignment, not the control itself.
    p.style = SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    CreateHandle(p);
    SetHeight(19);
    SetAlign(TAlign::alBottom);
    SendMessageW(Handle(), SB_SIMPLE, TRUE, 0);
}

void TStatusBar::SetPanels(const std::vector<int>& widths) {
    panels_ = widths;
    SendMessageW(Handle(), SB_SIMPLE, widths.empty(), 0);
    if (!widths.empty())
        SendMessageW(Handle(), SB_SETPARTS, widths.size(), reinterpret_cast<LPARAM>(panels_.data()));
}

void TStatusBar::SetPanelText(int index, const std::wstring& text) {
    SendMessageW(Handle(), SB_SETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring TStatusBar::PanelText(int index) const {
    LRESULT n = SendMessageW(Handle(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0);
    std::wstring s(static_cast<size_t>(LOWORD(n)) + 1, L'\0');
    SendMessageW(Handle(), SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(LOWORD(n));
    return s;
}

void TStatusBar::SetSimpleText(const std::wstring& text) {
    SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace fw
