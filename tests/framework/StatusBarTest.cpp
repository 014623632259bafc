// The status bar: without a text the control draws only strips of it and the rest is copied, and
// the bar looks exactly as the control draws it whole, whatever its size, parts and text.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

#include "framework/Form.h"
#include "framework/StatusBar.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

// The control's own drawing of the whole bar, on a picture.
std::vector<DWORD> OwnDrawing(HWND bar) {
    return ClientDrawing(bar, [&](HDC dc) {
        SendMessageW(bar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(bar, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    });
}

int StripsWidth(const std::vector<std::pair<int, int>>& strips) {
    int width = 0;
    for (auto [from, to] : strips) width += to - from;
    return width;
}

struct Case {
    const char* name;
    int width;
    bool maximized;
    std::vector<int> panels;
};

}  // namespace

class StatusBarLooks : public ::testing::TestWithParam<Case> {};

TEST_P(StatusBarLooks, OnScreenAsTheControlDrawsItWhole) {
    const Case& c = GetParam();
    fw::TForm form;
    form.SetClientSize(c.width, 120);
    fw::TStatusBar bar(&form);
    if (!c.panels.empty()) bar.SetPanels(c.panels);
    form.Show();
    if (c.maximized) form.SetWindowState(fw::TWindowState::wsMaximized);
    PumpFor(50);
    const HWND h = bar.Handle();
    auto repainted = [&] {
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return WindowPixels(h);
    };
    // Without a text only strips of the bar are the control's drawing.
    std::vector<std::pair<int, int>> strips = bar.DrawnStrips();
    ASSERT_FALSE(strips.empty());
    EXPECT_LT(StripsWidth(strips), bar.Width() / 4);
    std::vector<DWORD> own = OwnDrawing(h);
    EXPECT_TRUE(repainted() == own);
    // Uncovered in part, in the middle of the copied columns, and at the gripper.
    for (RECT part : {RECT{bar.Width() / 2 - 7, 0, bar.Width() / 2 + 5, 10}, RECT{bar.Width() - 12, 5, bar.Width(), bar.Height()}}) {
        RedrawWindow(h, &part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_TRUE(WindowPixels(h) == own) << part.left;
    }
    // A text: the control draws the whole bar; cleared again, strips.
    if (c.panels.empty())
        bar.SetSimpleText(L"Twelve files selected");
    else
        bar.SetPanelText(static_cast<int>(c.panels.size()) - 1, L"Twelve files selected");
    EXPECT_TRUE(bar.DrawnStrips().empty());
    std::vector<DWORD> withText = repainted();
    EXPECT_TRUE(withText == OwnDrawing(h));
    EXPECT_FALSE(withText == own);
    if (c.panels.empty())
        bar.SetSimpleText(L"");
    else
        bar.SetPanelText(static_cast<int>(c.panels.size()) - 1, L"");
    EXPECT_FALSE(bar.DrawnStrips().empty());
    EXPECT_TRUE(repainted() == own);
    // Resized: its strips move with the parts and the gripper.
    if (!c.maximized) {
        form.SetClientSize(c.width + 123, 120);
        PumpFor(50);
        EXPECT_TRUE(WindowPixels(h) == OwnDrawing(h));
    }
    SaveScreenshot(form.Handle(), std::wstring(L"status-bar-") + std::wstring(c.name, c.name + strlen(c.name)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StatusBarLooks,
                         ::testing::Values(Case{"wide", 1000, false, {}}, Case{"narrow", 317, false, {}},
                                           Case{"maximized", 400, true, {}},
                                           Case{"panels", 700, false, {150, 420, -1}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
