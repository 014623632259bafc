#include "framework/StatusBar.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "framework/Drawing.h"
#include "framework/ImageList.h"

namespace fw {

namespace {

// How far from a part's edge the control may draw something of its own: the parts' frames.
constexpr int kEdge = 8;

// Whether a part of the theme draws its frame within kEdge of the edges of any rectangle it is
// given and nothing between: measured on a strip drawn over a plain colour.
bool DrawsOnlyNearEdges(HTHEME theme, int part, int height) {
    if (!IsThemePartDefined(theme, part, 0)) return true;
    const int width = 4 * kEdge;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDib(width, height, &bits);
    bool onlyNear = bitmap != nullptr;
    if (bitmap) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        const DWORD plain = 0x010203;
        std::fill_n(static_cast<DWORD*>(bits), width * height, plain);
        RECT r{0, 0, width, height};
        DrawThemeBackground(theme, dc, part, 0, &r, nullptr);
        GdiFlush();
        for (int y = 0; y < height && onlyNear; ++y)
            for (int x = kEdge; x < width - kEdge; ++x)
                if ((static_cast<DWORD*>(bits)[y * width + x] & 0xFFFFFF) != plain) onlyNear = false;
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return onlyNear;
}

}  // namespace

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
    panelTexts_.resize(widths.size());
    SendMessageW(Handle(), SB_SIMPLE, widths.empty(), 0);
    if (!widths.empty())
        SendMessageW(Handle(), SB_SETPARTS, widths.size(), reinterpret_cast<LPARAM>(panels_.data()));
}

void TStatusBar::SetPanelText(int index, const std::wstring& text) {
    if (index >= 0 && static_cast<size_t>(index) < panelTexts_.size()) panelTexts_[static_cast<size_t>(index)] = text;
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
    simpleText_ = text;
    SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

bool TStatusBar::ShowsText() const {
    if (panels_.empty()) return !simpleText_.empty();
    return std::any_of(panelTexts_.begin(), panelTexts_.end(), [](const std::wstring& t) { return !t.empty(); });
}

bool TStatusBar::BackgroundRepeats() {
    RECT client;
    GetClientRect(Handle(), &client);
    const int height = std::max(1L, client.bottom);
    // The parts' frames are measured at the bar's height.
    if (repeats_ != TRepeats::unknown && repeatsHeight_ == height) return repeats_ == TRepeats::yes;
    repeats_ = TRepeats::no;
    repeatsHeight_ = height;
    HTHEME theme = GetWindowTheme(Handle());
    if (!theme || !IsThemePartDefined(theme, 0, 0)) return false;
    // Only an image repeated or stretched along the bar from one column in its middle: any other
    // background costs little or may vary along the bar.
    int type = -1, sizing = -1, glyph = GT_NONE;
    GetThemeEnumValue(theme, 0, 0, TMT_BGTYPE, &type);
    GetThemeEnumValue(theme, 0, 0, TMT_SIZINGTYPE, &sizing);
    GetThemeEnumValue(theme, 0, 0, TMT_GLYPHTYPE, &glyph);
    MARGINS margins{};
    SIZE image{};
    if (type != BT_IMAGEFILE || (sizing != ST_TILE && sizing != ST_STRETCH) || glyph != GT_NONE ||
        FAILED(GetThemeMargins(theme, nullptr, 0, 0, TMT_SIZINGMARGINS, nullptr, &margins)) ||
        FAILED(GetThemePartSize(theme, nullptr, 0, 0, nullptr, TS_TRUE, &image)))
        return false;
    if (image.cx - margins.cxLeftWidth - margins.cxRightWidth > 1 || margins.cxLeftWidth > kEdge ||
        margins.cxRightWidth > kEdge)
        return false;
    if (!DrawsOnlyNearEdges(theme, SP_PANE, height) || !DrawsOnlyNearEdges(theme, SP_GRIPPERPANE, height)) return false;
    repeats_ = TRepeats::yes;
    return true;
}

std::vector<std::pair<int, int>> TStatusBar::DrawnStrips() {
    std::vector<std::pair<int, int>> strips;
    if (ShowsText() || !BackgroundRepeats()) return strips;
    RECT client;
    GetClientRect(Handle(), &client);
    const int width = client.right;
    std::vector<std::pair<int, int>> edges{{0, kEdge}};
    for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
        RECT part{};
        if (!SendMessageW(Handle(), SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&part))) return {};
        edges.emplace_back(part.left - kEdge, part.left + kEdge);
        edges.emplace_back(part.right - kEdge, part.right + kEdge);
    }
    // The gripper, and the end of the last part beside it.
    SIZE grip{};
    if (HTHEME theme = GetWindowTheme(Handle())) GetThemePartSize(theme, nullptr, SP_GRIPPER, 0, nullptr, TS_TRUE, &grip);
    const int corner = std::max({static_cast<int>(grip.cx), GetSystemMetrics(SM_CXVSCROLL), static_cast<int>(client.bottom)});
    edges.emplace_back(width - corner - 2 * kEdge, width);
    std::sort(edges.begin(), edges.end());
    for (auto [from, to] : edges) {
        from = std::clamp(from, 0, width);
        to = std::clamp(to, 0, width);
        if (from >= to) continue;
        if (!strips.empty() && from <= strips.back().second)
            strips.back().second = std::max(strips.back().second, to);
        else
            strips.emplace_back(from, to);
    }
    return strips;
}

LRESULT TStatusBar::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_THEMECHANGED) repeats_ = TRepeats::unknown;
    if (msg == WM_PAINT && !wParam) {
        // Under Wine's Light theme the bar's background is an image of one pixel repeated over
        // the whole bar, 8 microseconds a column: 11 ms for a bar 1280 pixels wide, at every paint.
        // Without a text its columns repeat between the parts' edges, so the control draws only
        // strips around those edges and the gripper, and the columns between are copies.
        std::vector<std::pair<int, int>> strips = DrawnStrips();
        if (strips.empty()) return TControl::WndProc(msg, wParam, lParam);
        PaintThroughPicture(Handle(), [&](HDC picture) {
            RECT client;
            GetClientRect(Handle(), &client);
            // One strip at a time: the theme's drawing costs by the clip's bounds, not its area.
            for (auto [from, to] : strips) {
                HRGN strip = CreateRectRgn(from, 0, to, client.bottom);
                SelectClipRgn(picture, strip);
                DeleteObject(strip);
                SendMessageW(Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture), 0);
                DefaultHandler(WM_PAINT, reinterpret_cast<WPARAM>(picture), 0);
            }
            SelectClipRgn(picture, nullptr);
            for (size_t i = 0; i + 1 < strips.size(); ++i) {
                const int from = strips[i].second, to = strips[i + 1].first;
                StretchBlt(picture, from, 0, to - from, client.bottom, picture, from - 1, 0, 1, client.bottom, SRCCOPY);
            }
        });
        return 0;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace fw
