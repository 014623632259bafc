#include "framework/Label.h"

#include <algorithm>
#include <map>

namespace fw {

namespace {
// Brushes for the colours labels sit on; few, and kept for the life of the program.
HBRUSH CreateSolidBrushCached(COLORREF color) {
    static std::map<COLORREF, HBRUSH> brushes;
    HBRUSH& b = brushes[color];
    if (!b) b = CreateSolidBrush(color);
    return b;
}
}  // namespace

TLabel::TLabel(TControl* parent, const std::wstring& caption, int left, int top) : TControl(parent) {
    SetBounds(left, top, 10, 10);
    CreateParams p;
    p.className = L"STATIC";
    p.style = SS_LEFT | SS_NOTIFY | SS_NOPREFIX;
    p.text = caption;
    CreateHandle(p);
    AdjustSize();
}

void TLabel::SetCaption(const std::wstring& caption) {
    if (caption == Caption()) return;
    SetText(caption);
    if (autoSize_) AdjustSize();
    Invalidate();
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on) AdjustSize();
}

void TLabel::AdjustSize() {
    if (!HandleAllocated() || !autoSize_) return;
    std::wstring text = Text();
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, Font().Handle());
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, DT_CALCRECT | TextFormat());
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    // Room for glyphs that reach past their advance (italic, or font substitutes that do).
    int overhang = std::max<int>(2, r.bottom / 4);
    SetBounds(Left(), Top(), std::max<int>(1, r.right + overhang), std::max<int>(1, r.bottom));
}

LRESULT TLabel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SETCURSOR:
            if (cursor_) {
                ::SetCursor(cursor_);
                return TRUE;
            }
            break;
        case WM_SETFONT: {
            LRESULT r = TControl::WndProc(msg, wParam, lParam);
            AdjustSize();
            return r;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            // Drawn here with the font it was measured with, so the text always fits.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Handle(), &ps);
            RECT r = ClientRect();
            HBRUSH brush = nullptr;
            HandleCtlColor(dc, brush);
            FillRect(dc, &r, brush);
            SetTextColor(dc, !IsWindowEnabled(Handle())  ? GetSysColor(COLOR_GRAYTEXT)
                             : Font().color != clDefault ? Font().color
                                                         : GetSysColor(COLOR_BTNTEXT));
            HGDIOBJ old = SelectObject(dc, Font().Handle());
            std::wstring text = Text();
            DrawTextW(dc, text.c_str(), -1, &r, TextFormat() | (wordWrap_ ? DT_WORDBREAK : 0));
            SelectObject(dc, old);
            EndPaint(Handle(), &ps);
            return 0;
        }
        case WM_ENABLE:
        case WM_SETTEXT: {
            LRESULT res = TControl::WndProc(msg, wParam, lParam);
            Invalidate();
            return res;
        }
    }
    return TControl::WndProc(msg, wParam, lParam);
}

UINT TLabel::TextFormat() const { return DT_LEFT | (focusControl_ ? 0 : DT_NOPREFIX); }

void TLabel::SetFocusControl(TControl* control) {
    focusControl_ = control;
    AdjustSize();
    Invalidate();
}

bool TLabel::HandleCommand(WORD code, LRESULT& result) {
    if (code == STN_CLICKED && OnClick) {
        OnClick(this);
        result = 0;
        return true;
    }
    if (code == STN_DBLCLK && OnDblClick) {
        OnDblClick(this);
        result = 0;
        return true;
    }
    return false;
}

bool TLabel::HandleCtlColor(HDC dc, HBRUSH& brush) {
    // Labels show the background of what they sit on.
    SetBkMode(dc, TRANSPARENT);
    if (Font().color != clDefault) SetTextColor(dc, Font().color);
    if (Color() != clDefault) {
        brush = BackgroundBrush();
        return true;
    }
    TControl* p = Parent();
    while (p && p->Color() == clDefault && p->Parent()) p = p->Parent();
    brush = (p && p->Color() != clDefault) ? CreateSolidBrushCached(p->Color()) : GetSysColorBrush(COLOR_BTNFACE);
    return true;
}

TFont LinkFont() {
    TFont f;
    f.name = L"Microsoft Sans Serif";
    f.size = 8;
    f.underline = true;
    f.color = clNavy;
    return f;
}

TLinkLabel::TLinkLabel(TControl* parent, const std::wstring& caption, int left, int top)
    : TLabel(parent, caption, left, top) {
    SetFont(LinkFont());
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    AdjustSize();
}

}  // namespace fw
