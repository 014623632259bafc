#include "framework/GroupBox.h"

namespace fw {

TGroupBox::TGroupBox(TControl* parent, const std::wstring& caption, int left, int top, int width, int height)
    : TPanel(parent) {
    SetBevelOuter(TBevelCut::bvNone);
    SetBounds(left, top, width, height);
    SetCaption(caption);
}

void TGroupBox::Paint(HDC dc) {
    RECT r = ClientRect();
    HGDIOBJ old = SelectObject(dc, Font().Handle());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    RECT frame = r;
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    std::wstring caption = Caption();
    if (!caption.empty()) {
        RECT text{8, 0, r.right - 8, tm.tmHeight};
        DrawTextW(dc, caption.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
        RECT back{text.left - 2, text.top, text.right + 2, text.bottom};
        FillRect(dc, &back, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(Handle()) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE);
    }
    SelectObject(dc, old);
}

}  // namespace fw
