// The hover tips of the main window, under a real pointer right after the start.
// needs-focus: a toolbar's tip shows only while its window is the active one.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "commander/MainForm.h"
#include "framework/Application.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

struct ShownTip {
    HWND window = nullptr;
    std::wstring text;
};

BOOL CALLBACK FindShownTip(HWND hwnd, LPARAM param) {
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, 64);
    if (lstrcmpiW(cls, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(hwnd)) return TRUE;
    auto* tip = reinterpret_cast<ShownTip*>(param);
    tip->window = hwnd;
    tip->text = WindowText(hwnd);
    return FALSE;
}

// The tooltip of this thread on screen now, if any.
ShownTip TipOnScreen() {
    ShownTip tip;
    EnumThreadWindows(GetCurrentThreadId(), FindShownTip, reinterpret_cast<LPARAM>(&tip));
    return tip;
}

POINT ScreenCentre(HWND hwnd, RECT r) {
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(hwnd, &p);
    return p;
}

// The pointer brought onto the button from beside it, as a hand moves it; then the wait for its tip.
ShownTip HoverButton(fw::TToolButton* button) {
    HWND bar = button->ToolBar()->Handle();
    POINT at = ScreenCentre(bar, button->BoundsRect());
    RealMouseMove({at.x - 3, at.y});
    RealMouseMove(at);
    ShownTip tip;
    PumpUntil([&] {
        tip = TipOnScreen();
        return tip.window && !tip.text.empty();
    }, 4000);
    return tip;
}

struct StartedWindow : ::testing::Test {
    TFormCommander form;
    StartedWindow() {
        // The pointer away from the window while it starts, so the first move over it comes from the test.
        SetCursorPos(2, 2);
        form.Show();
        SetForegroundWindow(form.Handle());
        bool painted = false;
        fw::Application().WhenIdle([&] { painted = true; });
        for (int i = 0; i < 100000 && !painted; ++i) fw::Application().HandleMessage();
    }
    ~StartedWindow() override { SetCursorPos(2, 2); }
};

}  // namespace

// The first hover over a toolbar shows the button's hint, as does then a button of another
// toolbar; the window was never touched before.
TEST_F(StartedWindow, TheFirstHoverAfterTheStartShowsTheButtonsHint) {
    ASSERT_FALSE(TipOnScreen().window);
    struct Case {
        const wchar_t* button;
        const wchar_t* hint;
    } cases[] = {
        {L"ToolButton1", L"Cartella superiore"},        // the left pane's first button
        {L"ToolButton63", L"Cerca files e cartelle"},  // the main toolbar
        {L"ToolButton7", L"Elimina"},                  // back on the left pane's toolbar
    };
    for (const Case& c : cases) {
        fw::TToolButton* button = form.ToolButton(c.button);
        ASSERT_TRUE(button) << c.button;
        // The pointer off the window takes the last tip away.
        RealMouseMove({2, 2});
        EXPECT_TRUE(PumpUntil([] { return !TipOnScreen().window; }, 3000)) << c.button;
        ShownTip tip = HoverButton(button);
        EXPECT_EQ(tip.text, c.hint) << c.button;
        if (!tip.window) continue;
        // Shown just below the pointer, not over the button's toolbar row.
        RECT r;
        GetWindowRect(tip.window, &r);
        POINT at;
        GetCursorPos(&at);
        EXPECT_GT(r.top, at.y) << c.button;
        EXPECT_LT(r.top, at.y + 40) << c.button;
    }
    SaveScreenshot(form.Handle(), L"main-window-first-tip");
}

// A tree gets its control's tooltip when the pointer first comes over it, not at the start.
TEST_F(StartedWindow, ATreeGetsItsTooltipWhenThePointerFirstComesOverIt) {
    for (int pane = 0; pane < 4; ++pane)
        EXPECT_FALSE(SendMessageW(form.PaneTree(pane)->Handle(), TVM_GETTOOLTIPS, 0, 0)) << pane;
    HWND tree = form.PaneTree(1)->Handle();
    RECT r;
    GetClientRect(tree, &r);
    RealMouseMove(ScreenCentre(tree, r));
    PumpFor(50);
    HWND tip = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETTOOLTIPS, 0, 0));
    ASSERT_TRUE(IsWindow(tip));
    wchar_t cls[64] = L"";
    GetClassNameW(tip, cls, 64);
    EXPECT_STREQ(cls, TOOLTIPS_CLASSW);
    EXPECT_FALSE(GetWindowLongW(tree, GWL_STYLE) & TVS_NOTOOLTIPS);
    // The other trees still have none.
    EXPECT_FALSE(SendMessageW(form.PaneTree(0)->Handle(), TVM_GETTOOLTIPS, 0, 0));
}
