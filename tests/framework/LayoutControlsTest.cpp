// Panels, caption panels and splitters: where aligned children go, and what a drag resizes.
// needs-focus: the caption bar test moves the real pointer, and its window has to be the one under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "framework/CaptionPanel.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/Menu.h"
#include "framework/Panel.h"
#include "framework/Splitter.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

struct LayoutWindow : ::testing::Test {
    fw::TForm form;
    LayoutWindow() {
        form.SetClientSize(600, 400);
        form.Show();
    }
};

// Presses the splitter and drags it by dx, dy in client pixels, as the mouse would: the messages
// go to the window it lives in.
void Drag(fw::TControl& splitter, int dx, int dy) {
    HWND h = splitter.Host()->Handle();
    RECT r = splitter.BoundsInHost();
    int x = r.left + 1, y = r.top + 1;
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y + dy));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x + dx, y + dy));
}

// Sends a mouse message to the window a control lives in, at a point of the control's own.
void SendMouse(fw::TControl& control, UINT msg, WPARAM keys, int x, int y) {
    const RECT r = control.BoundsInHost();
    SendMessageW(control.Host()->Handle(), msg, keys, MAKELPARAM(r.left + x, r.top + y));
}

void ClickOn(fw::TControl& control, int x, int y) {
    const RECT r = control.BoundsInHost();
    ClickAt(control.Host()->Handle(), r.left + x, r.top + y);
}

}  // namespace

TEST_F(LayoutWindow, CaptionPanelLaysOutItsChildrenUnderTheCaptionBar) {
    fw::TCaptionPanel pane(&form);
    pane.SetCaption(L"Left");
    pane.SetAlign(fw::TAlign::alClient);
    fw::TPanel top(&pane);
    top.SetHeight(40);
    top.SetAlign(fw::TAlign::alTop);
    fw::TPanel rest(&pane);
    rest.SetAlign(fw::TAlign::alClient);

    int caption = pane.CaptionHeight();
    EXPECT_GE(caption, 18);  // bold 10 pt Tahoma with room around it
    EXPECT_EQ(top.Top(), 1 + caption);
    EXPECT_EQ(top.Left(), 1);
    EXPECT_EQ(top.Width(), 598);
    EXPECT_EQ(rest.Top(), 1 + caption + 40);
    EXPECT_EQ(rest.Top() + rest.Height(), 399);
    // A larger caption font: a taller bar, and the children move down with it.
    fw::TFont big = pane.CaptionFont();
    big.size = 16;
    pane.SetCaptionFont(big);
    EXPECT_GT(pane.CaptionHeight(), caption);
    EXPECT_EQ(top.Top(), 1 + pane.CaptionHeight());
    // The pane has no window: its children's windows are the form's, in the pane's place.
    EXPECT_FALSE(pane.HandleAllocated());
    EXPECT_EQ(GetParent(top.Handle()), form.Handle());
    RECT r;
    GetWindowRect(rest.Handle(), &r);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.top, rest.Top());
    EXPECT_EQ(r.bottom, 399);
}

// Tab goes through the controls in the order they stand in their containers, also when the
// containers have no window and the windows were made in another order.
TEST_F(LayoutWindow, TabFollowsTheControlsInTheirContainers) {
    fw::TCaptionPanel first(&form), second(&form);
    first.SetWidth(300);
    first.SetAlign(fw::TAlign::alLeft);
    second.SetAlign(fw::TAlign::alClient);
    // Made second, first, second: as windows of the form they stand in that order.
    fw::TEdit b1(&second), a1(&first), b2(&second);
    for (fw::TEdit* e : {&b1, &a1, &b2}) e->SetAlign(fw::TAlign::alTop);
    fw::TPanel inner(&first);  // a container with a window lets Tab in too
    inner.SetAlign(fw::TAlign::alClient);
    fw::TEdit a2(&inner);
    // The key as the program's message loop hands it to the form, Shift held or not.
    auto tab = [&](bool shift) {
        BYTE saved[256], keys[256];
        GetKeyboardState(saved);
        std::copy(std::begin(saved), std::end(saved), keys);
        keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 1};
        EXPECT_TRUE(form.PreTranslateMessage(msg));
        SetKeyboardState(saved);
        return GetFocus();
    };
    a1.SetFocus();
    ASSERT_EQ(GetFocus(), a1.Handle());
    EXPECT_EQ(tab(false), a2.Handle());
    EXPECT_EQ(tab(false), b1.Handle());
    EXPECT_EQ(tab(false), b2.Handle());
    EXPECT_EQ(tab(false), a1.Handle());
    EXPECT_EQ(tab(true), b2.Handle());
    EXPECT_EQ(tab(true), b1.Handle());
    // A hidden pane's controls are passed over.
    second.Hide();
    EXPECT_EQ(tab(false), a1.Handle());
    EXPECT_EQ(tab(false), a2.Handle());
}

TEST_F(LayoutWindow, ClickOnTheCaptionBarOrTheFreeAreaIsAPanelClick) {
    fw::TCaptionPanel pane(&form);
    pane.SetAlign(fw::TAlign::alClient);
    pane.SetButtons({fw::TCaptionButton::capClose, fw::TCaptionButton::capMax, fw::TCaptionButton::capMin,
                     fw::TCaptionButton::capRestore, fw::TCaptionButton::capHelp});
    int clicks = 0;
    std::vector<fw::TCaptionButton> buttons;
    pane.OnClick = [&](fw::TControl* sender) {
        EXPECT_EQ(sender, &pane);
        ++clicks;
    };
    pane.OnButtonClick = [&](fw::TCaptionPanel*, fw::TCaptionButton b) { buttons.push_back(b); };

    ClickOn(pane, 20, 5);    // the caption bar
    ClickOn(pane, 300, 200);  // the free client area
    EXPECT_EQ(clicks, 2);

    // A caption button is not a click on the panel; each reports itself.
    RECT close = pane.ButtonRect(fw::TCaptionButton::capClose);
    RECT help = pane.ButtonRect(fw::TCaptionButton::capHelp);
    ASSERT_FALSE(IsRectEmpty(&close));
    EXPECT_LT(help.right, close.left);
    ClickOn(pane, (close.left + close.right) / 2, (close.top + close.bottom) / 2);
    ClickOn(pane, (help.left + help.right) / 2, (help.top + help.bottom) / 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(buttons, (std::vector{fw::TCaptionButton::capClose, fw::TCaptionButton::capHelp}));
}

// The caption bar lights while the mouse is over it and goes dark when the mouse leaves: out
// of the window, onto a window inside the pane, onto the next pane's bar; again after every
// leave and after a caption button held the mouse.
TEST_F(LayoutWindow, CaptionBarLightsUntilTheMouseLeavesEveryTime) {
    fw::TCaptionPanel pane(&form), next(&form);
    pane.SetWidth(300);
    pane.SetAlign(fw::TAlign::alLeft);
    next.SetAlign(fw::TAlign::alClient);
    pane.SetButtons({fw::TCaptionButton::capClose});
    fw::TPanel inside(&pane);
    inside.SetAlign(fw::TAlign::alClient);
    UpdateWindow(form.Handle());
    auto screen = [](fw::TControl& c, int x, int y) {
        const RECT r = c.BoundsInHost();
        POINT p{r.left + x, r.top + y};
        ClientToScreen(c.Host()->Handle(), &p);
        return p;
    };
    const POINT over = screen(pane, 20, 5);
    RECT r;
    GetWindowRect(form.Handle(), &r);
    struct Case {
        const char* where;
        POINT to;
        bool moveMessage;  // the window gets a move there; else the pointer leaves the window
    };
    const Case cases[] = {{"out of the window", POINT{r.right + 20, r.bottom + 20}, false},
                          {"onto a window inside the pane", screen(inside, 50, 50), false},
                          {"onto the next bar", screen(next, 20, 5), true}};
    // The pointer over the caption, a move, then the pointer away: the leave has to come.
    auto enterAndLeave = [&](const Case& c) {
        SetCursorPos(over.x, over.y);
        SendMouse(pane, WM_MOUSEMOVE, 0, 20, 5);
        bool lit = pane.Hot();
        SendMouse(pane, WM_MOUSEMOVE, 0, 22, 5);  // the leave already asked for
        PumpFor(20);
        lit = lit && pane.Hot();
        SetCursorPos(c.to.x, c.to.y);
        if (c.moveMessage) {
            SendMouse(next, WM_MOUSEMOVE, 0, 20, 5);
            lit = lit && next.Hot();
        }
        return lit && PumpUntil([&] { return !pane.Hot(); }, 2000);
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(enterAndLeave(c)) << c.where << ", first time";
        EXPECT_TRUE(enterAndLeave(c)) << c.where << ", after a leave";
    }
    // The next bar stays lit while the pointer is over it, until the pointer leaves the window.
    EXPECT_TRUE(next.Hot());
    SetCursorPos(cases[0].to.x, cases[0].to.y);
    EXPECT_TRUE(PumpUntil([&] { return !next.Hot(); }, 2000));
    RECT close = pane.ButtonRect(fw::TCaptionButton::capClose);
    const int x = (close.left + close.right) / 2, y = (close.top + close.bottom) / 2;
    SendMouse(pane, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    SendMouse(pane, WM_LBUTTONUP, 0, x, y);
    EXPECT_TRUE(enterAndLeave(cases[0])) << "after a button held the mouse";
    SetCursorPos(2, 2);
}

TEST_F(LayoutWindow, SplitterResizesTheControlBeforeItWithinLimits) {
    fw::TPanel left(&form);
    left.SetWidth(200);
    left.SetAlign(fw::TAlign::alLeft);
    fw::TSplitter splitter(&form);
    splitter.SetWidth(6);
    fw::TPanel right(&form);
    right.SetAlign(fw::TAlign::alClient);
    ASSERT_EQ(splitter.Left(), 200);
    EXPECT_EQ(splitter.ResizedControl(), &left);

    Drag(splitter, 50, 0);
    EXPECT_EQ(left.Width(), 250);
    EXPECT_EQ(splitter.Left(), 250);
    EXPECT_EQ(right.Left(), 256);
    EXPECT_EQ(right.Width(), 344);

    // Neither side gets smaller than the minimum size.
    Drag(splitter, -1000, 0);
    EXPECT_EQ(left.Width(), 30);
    Drag(splitter, 2000, 0);
    EXPECT_EQ(left.Width(), 600 - 6 - 30);

    // The handler may refuse or change the size.
    splitter.OnCanResize = [](fw::TSplitter*, int& size, bool& accept) {
        accept = size < 400;
        size -= size % 100;
    };
    EXPECT_TRUE(splitter.MoveTo(250));
    EXPECT_EQ(left.Width(), 200);
    EXPECT_FALSE(splitter.MoveTo(450));
    EXPECT_EQ(left.Width(), 200);
}

TEST_F(LayoutWindow, HorizontalSplitterAndAHiddenNeighbour) {
    fw::TPanel top(&form);
    top.SetHeight(150);
    top.SetAlign(fw::TAlign::alTop);
    fw::TSplitter splitter(&form, fw::TAlign::alTop);
    fw::TPanel bottom(&form);
    bottom.SetAlign(fw::TAlign::alClient);
    EXPECT_EQ(splitter.Height(), 3);
    Drag(splitter, 0, -40);
    EXPECT_EQ(top.Height(), 110);
    EXPECT_EQ(bottom.Top(), 113);

    // With the neighbour hidden the splitter moves to the edge and resizes nothing.
    top.Hide();
    EXPECT_EQ(splitter.Top(), 0);
    EXPECT_EQ(bottom.Top(), 3);
    EXPECT_EQ(splitter.ResizedControl(), nullptr);
    EXPECT_FALSE(splitter.MoveTo(200));
    top.Show();
    EXPECT_EQ(bottom.Top(), 113);
}

// A drag with the real mouse: the sizing cursor over the bar, the bar follows the pointer within
// the minimum sizes, the window it lives in paints it where it goes and its neighbours where it
// was, and the mouse is free again after the release. The bar is no window of its own.
TEST_F(LayoutWindow, SplitterFollowsTheRealMouse) {
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
    fw::TPanel left(&form);
    left.SetBevelOuter(fw::TBevelCut::bvNone);
    left.SetColor(red);
    left.SetWidth(200);
    left.SetAlign(fw::TAlign::alLeft);
    fw::TSplitter splitter(&form);
    splitter.SetWidth(6);
    fw::TPanel right(&form);
    right.SetBevelOuter(fw::TBevelCut::bvNone);
    right.SetColor(blue);
    right.SetAlign(fw::TAlign::alClient);
    EXPECT_FALSE(splitter.HandleAllocated());
    EXPECT_EQ(splitter.Host(), &form);
    SetForegroundWindow(form.Handle());
    UpdateWindow(form.Handle());
    PumpFor(50);

    auto screen = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(form.Handle(), &p);
        return p;
    };
    // One row of the client area, by colour: red, the bar's face, blue.
    auto row = [&] {
        std::vector<DWORD> all = WindowPixels(form.Handle());
        RECT wr;
        GetWindowRect(form.Handle(), &wr);
        POINT origin = screen(0, 0);
        const int w = wr.right - wr.left, y = origin.y - wr.top + 200;
        std::wstring colours;
        const DWORD face = GetSysColor(COLOR_BTNFACE);
        for (int x = 0; x < 600; ++x) {
            // The copy of the screen has the blue byte first.
            DWORD p = all[static_cast<size_t>(y * w + origin.x - wr.left + x)];
            COLORREF c = RGB(GetBValue(p), GetGValue(p), GetRValue(p));
            colours += c == red ? L'r' : c == blue ? L'b' : c == face ? L'-' : L'?';
        }
        return colours;
    };
    auto expected = [](int leftWidth) {
        return std::wstring(leftWidth, L'r') + std::wstring(6, L'-') + std::wstring(600 - leftWidth - 6, L'b');
    };
    EXPECT_EQ(row(), expected(200));

    const HCURSOR sizing = LoadCursorW(nullptr, IDC_SIZEWE), arrow = LoadCursorW(nullptr, IDC_ARROW);
    RealMouseMove(screen(203, 100));
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() == sizing; }, 1000)) << GetCursor();
    RealMouseMove(screen(150, 100));
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() == arrow; }, 1000)) << GetCursor();

    struct Case {
        int by, leftWidth;
    };
    // Wider, then narrower than at first (the host shows what the bar and the left panel
    // left), then down to the minimum and up to the other side's minimum.
    for (Case c : {Case{80, 280}, Case{-200, 80}, Case{-300, 30}, Case{900, 600 - 6 - 30}}) {
        const int x = splitter.Left() + 3;
        RealDrag(screen(x, 100), screen(x + c.by, 120));
        EXPECT_EQ(left.Width(), c.leftWidth) << c.by;
        EXPECT_EQ(splitter.Left(), c.leftWidth) << c.by;
        EXPECT_EQ(right.Left(), c.leftWidth + 6) << c.by;
        EXPECT_EQ(GetCapture(), nullptr) << c.by;
        EXPECT_EQ(row(), expected(c.leftWidth)) << c.by;
    }
    // A press beside the bar drags nothing.
    RealDrag(screen(100, 100), screen(200, 100));
    EXPECT_EQ(left.Width(), 600 - 6 - 30);
    SetCursorPos(2, 2);
}

// The drag ends when the mouse is taken away (another window captures it, or the bar is hidden):
// later moves with the button still down resize nothing, and a new press drags again.
TEST_F(LayoutWindow, SplitterThatLosesTheMouseStopsDragging) {
    fw::TPanel left(&form);
    left.SetWidth(200);
    left.SetAlign(fw::TAlign::alLeft);
    fw::TSplitter splitter(&form);
    fw::TPanel right(&form);
    right.SetAlign(fw::TAlign::alClient);
    fw::TPanel other(&right);
    HWND host = form.Handle();
    auto press = [&] { SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(201, 100)); };
    auto moveTo = [&](int x) { SendMessageW(host, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 100)); };
    struct Case {
        const char* what;
        std::function<void()> takeAway;
    };
    for (const Case& c : {Case{"another window captures the mouse", [&] { SetCapture(other.Handle()); }},
                          Case{"the capture is released", [] { ReleaseCapture(); }},
                          Case{"the bar is hidden", [&] {
                                   splitter.Hide();
                                   splitter.Show();
                               }}}) {
        press();
        EXPECT_EQ(GetCapture(), host) << c.what;
        moveTo(221);
        EXPECT_EQ(left.Width(), 220) << c.what;
        c.takeAway();
        moveTo(261);
        EXPECT_EQ(left.Width(), 220) << c.what;
        ReleaseCapture();
        SendMessageW(host, WM_LBUTTONUP, 0, MAKELPARAM(261, 100));
        left.SetWidth(200);
    }
}

// A windowless control that holds the mouse keeps it to the release: a caption button pressed
// and released over a windowless panel or a splitter inside the caption panel lets the mouse go
// and clicks nothing, and a click on the windowless panel is the panel's, not the caption panel's.
TEST_F(LayoutWindow, ReleaseOverAnotherWindowlessControlAfterAPress) {
    fw::TCaptionPanel pane(&form);
    pane.SetAlign(fw::TAlign::alClient);
    fw::TPanel strip(&pane, fw::kWithoutWindow);
    strip.SetHeight(40);
    strip.SetAlign(fw::TAlign::alTop);
    fw::TPanel left(&pane);
    left.SetWidth(100);
    left.SetAlign(fw::TAlign::alLeft);
    fw::TSplitter splitter(&pane);
    int paneClicks = 0, stripClicks = 0, buttons = 0;
    pane.OnClick = [&](fw::TControl*) { ++paneClicks; };
    strip.OnClick = [&](fw::TControl*) { ++stripClicks; };
    pane.OnButtonClick = [&](fw::TCaptionPanel*, fw::TCaptionButton) { ++buttons; };
    RECT close = pane.ButtonRect(fw::TCaptionButton::capClose);
    const LPARAM onButton = MAKELPARAM((close.left + close.right) / 2, (close.top + close.bottom) / 2);
    RECT s = strip.BoundsInHost(), bar = splitter.BoundsInHost();
    for (POINT release : {POINT{s.left + 200, s.top + 20}, POINT{bar.left + 1, bar.top + 100}}) {
        SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onButton);
        ASSERT_EQ(GetCapture(), form.Handle());
        SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
        EXPECT_EQ(GetCapture(), nullptr) << release.y;
    }
    EXPECT_EQ(buttons, 0);
    ClickAt(form.Handle(), s.left + 200, s.top + 20);
    EXPECT_EQ(stripClicks, 1);
    EXPECT_EQ(paneClicks, 0);
}

// A panel without a window looks and lays out as one with a window: the same pixels beside it
// (bevel, colour, a child), its children's windows in the host's, moving, hiding and showing
// with it; a click on its free area is its own.
TEST_F(LayoutWindow, APanelWithoutAWindowIsLikeOneWithAWindow) {
    fw::TPanel windowed(&form);
    fw::TPanel windowless(&form, fw::kWithoutWindow);
    EXPECT_FALSE(windowless.HandleAllocated());
    struct Inside {
        std::unique_ptr<fw::TPanel> top, rest;
    } inside[2];
    int i = 0;
    for (fw::TPanel* p : {&windowed, &windowless}) {
        p->SetColor(RGB(0, 160, 0));
        p->SetBounds(10 + 300 * i, 10, 200, 150);
        inside[i].top = std::make_unique<fw::TPanel>(p);
        inside[i].top->SetColor(RGB(200, 0, 0));
        inside[i].top->SetHeight(40);
        inside[i].top->SetAlign(fw::TAlign::alTop);
        // A hidden one stays hidden when its panel shows again.
        inside[i].rest = std::make_unique<fw::TPanel>(p);
        inside[i].rest->Hide();
        inside[i].rest->SetAlign(fw::TAlign::alClient);
        ++i;
    }
    fw::TPanel* child = inside[1].top.get();
    EXPECT_EQ(GetParent(child->Handle()), form.Handle());
    EXPECT_EQ(child->Left(), 1);
    EXPECT_EQ(child->Top(), 1);
    EXPECT_EQ(child->Width(), 198);
    int clicks = 0;
    windowless.OnClick = [&](fw::TControl*) { ++clicks; };

    // The part of the form's client area at x, y.
    auto block = [&](int x, int y) {
        std::vector<DWORD> all = WindowPixels(form.Handle());
        RECT wr;
        GetWindowRect(form.Handle(), &wr);
        POINT o{0, 0};
        ClientToScreen(form.Handle(), &o);
        const int w = wr.right - wr.left;
        std::vector<DWORD> part;
        for (int row = 0; row < 150; ++row)
            for (int col = 0; col < 200; ++col)
                part.push_back(all[static_cast<size_t>((o.y - wr.top + y + row) * w + o.x - wr.left + x + col)]);
        return part;
    };
    auto where = [](fw::TControl& c) {
        RECT r;
        GetWindowRect(c.Handle(), &r);
        return r;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    for (const Step& step : {Step{"made", [] {}},
                             Step{"moved", [&] {
                                      windowed.SetBounds(10, 220, 200, 150);
                                      windowless.SetBounds(310, 220, 200, 150);
                                  }},
                             Step{"hidden and shown", [&] {
                                      windowed.Hide();
                                      windowless.Hide();
                                      PumpFor(30);
                                      EXPECT_FALSE(IsWindowVisible(child->Handle()));
                                      windowed.Show();
                                      windowless.Show();
                                  }}}) {
        step.change();
        PumpFor(50);
        EXPECT_TRUE(IsWindowVisible(child->Handle())) << step.what;
        EXPECT_FALSE(IsWindowVisible(inside[1].rest->Handle())) << step.what;
        RECT a = where(*inside[0].top), b = where(*child);
        EXPECT_EQ(b.left - a.left, 300) << step.what;
        EXPECT_EQ(b.top, a.top) << step.what;
        EXPECT_TRUE(block(windowless.Left(), windowless.Top()) == block(windowed.Left(), windowed.Top())) << step.what;
    }
    ClickAt(form.Handle(), windowless.Left() + 5, windowless.Top() + 100);
    EXPECT_EQ(clicks, 1);
}

// A control without frame has nothing to draw around its client area, so its frame paint draws
// nothing; one with a frame still draws all of it.
TEST_F(LayoutWindow, OnlyAControlWithAFrameDrawsOne) {
    fw::TPanel plain(&form);
    plain.SetBounds(10, 10, 100, 60);
    fw::TEdit framed(&form);
    framed.SetBounds(130, 10, 120, 24);
    PumpFor(50);
    EXPECT_FALSE(plain.HasFrame());
    ASSERT_TRUE(framed.HasFrame());
    // Each window blackened whole, then its frame painted alone.
    auto frameRepainted = [](fw::TControl& c) {
        HDC dc = GetWindowDC(c.Handle());
        RECT all{0, 0, c.Width(), c.Height()};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(c.Handle(), dc);
        SendMessageW(c.Handle(), WM_NCPAINT, 1, 0);
        return WindowPixels(c.Handle());
    };
    const std::vector<DWORD> before = WindowPixels(framed.Handle());
    const std::vector<DWORD> after = frameRepainted(framed);
    const int w = framed.Width(), h = framed.Height();
    int ring = 0, restored = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x > 0 && y > 0 && x < w - 1 && y < h - 1) continue;
            ++ring;
            const size_t i = static_cast<size_t>(y * w + x);
            if (after[i] == before[i]) ++restored;
        }
    EXPECT_EQ(restored, ring);
    EXPECT_NE(before, std::vector<DWORD>(before.size(), 0));
    for (DWORD p : frameRepainted(plain)) ASSERT_EQ(p, 0u);
}

namespace {
// A panel that counts how often its background is drawn, and how often inside its own paint.
class CountingPanel : public fw::TPanel {
public:
    using fw::TPanel::TPanel;
    int erases = 0, erasesInPaint = 0;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_ERASEBKGND) {
            ++erases;
            if (painting_) ++erasesInPaint;
        }
        if (msg != WM_PAINT) return fw::TPanel::WndProc(msg, wParam, lParam);
        painting_ = true;
        LRESULT r = fw::TPanel::WndProc(msg, wParam, lParam);
        painting_ = false;
        return r;
    }

private:
    bool painting_ = false;
};

// A form that counts how often its frame (caption, menu bar) is drawn.
class FrameCountingForm : public fw::TForm {
public:
    int framePaints = 0;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_NCPAINT) ++framePaints;
        return fw::TForm::WndProc(msg, wParam, lParam);
    }
};
}  // namespace

// A window that opens maximized lays its controls out at the maximized size from the start, so
// showing it does not lay them out again, and draws each of them once, inside the control's own
// paint: nothing is drawn while the window is being shown; restored, it has the place and client
// area it was given. The same with a menu bar given after the state, as the main window does.
class MaximizedForm : public ::testing::TestWithParam<bool> {};

TEST_P(MaximizedForm, ControlsAreLaidOutOnceAtTheShownSize) {
    const bool withMenu = GetParam();
    FrameCountingForm form;
    form.SetClientSize(420, 300);
    form.SetBounds(30, 40, form.Width(), form.Height());
    form.SetWindowState(fw::TWindowState::wsMaximized);
    fw::TMainMenu menu;
    if (withMenu) {
        menu.Items().Add(L"File1", L"&File");
        form.SetMenu(menu.Handle());
    }
    CountingPanel panel(&form);
    panel.SetAlign(fw::TAlign::alClient);
    int resizes = 0;
    panel.OnResize = [&](fw::TControl*) { ++resizes; };
    int width = panel.Width(), height = panel.Height();
    form.Show();
    EXPECT_EQ(panel.erases, 0);
    EXPECT_EQ(form.framePaints, 0);
    PumpFor(50);
    EXPECT_TRUE(IsZoomed(form.Handle()));
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    EXPECT_EQ(GetForegroundWindow(), form.Handle());
    EXPECT_EQ(panel.erases, 1);
    EXPECT_EQ(panel.erasesInPaint, 1);
    EXPECT_GE(form.framePaints, 1);
    EXPECT_FALSE(GetUpdateRect(form.Handle(), nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(panel.Handle(), nullptr, FALSE));
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(panel.Width(), client.right);
    EXPECT_EQ(panel.Height(), client.bottom);
    EXPECT_EQ(width, panel.Width());
    EXPECT_EQ(height, panel.Height());
    EXPECT_EQ(resizes, 0);
    RECT shown;
    GetWindowRect(form.Handle(), &shown);
    ShowWindow(form.Handle(), SW_RESTORE);
    PumpFor(50);
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 420);
    EXPECT_EQ(client.bottom, 300);
    RECT window;
    GetWindowRect(form.Handle(), &window);
    EXPECT_EQ(window.left, 30);
    EXPECT_EQ(window.top, 40);
    EXPECT_EQ(panel.Width(), 420);
    // It was shown where the system maximizes it.
    ShowWindow(form.Handle(), SW_MAXIMIZE);
    PumpFor(50);
    GetWindowRect(form.Handle(), &window);
    EXPECT_TRUE(EqualRect(&window, &shown)) << window.left << "," << window.top << " " << shown.left << "," << shown.top;
    if (withMenu) form.SetMenu(nullptr);
}

// Moved and made smaller after it was marked maximized, the window still opens maximized.
TEST(MaximizedForm, MovedAfterTheStateStillOpensMaximized) {
    fw::TForm form;
    form.SetWindowState(fw::TWindowState::wsMaximized);
    form.SetBounds(10, 20, 300, 200);
    fw::TPanel panel(&form);
    panel.SetAlign(fw::TAlign::alClient);
    form.Show();
    PumpFor(50);
    EXPECT_TRUE(IsZoomed(form.Handle()));
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(panel.Width(), client.right);
    EXPECT_GT(client.right, 300);
    RECT shown, window;
    GetWindowRect(form.Handle(), &shown);
    ShowWindow(form.Handle(), SW_RESTORE);
    PumpFor(50);
    ShowWindow(form.Handle(), SW_MAXIMIZE);
    PumpFor(50);
    GetWindowRect(form.Handle(), &window);
    EXPECT_TRUE(EqualRect(&window, &shown));
}

INSTANTIATE_TEST_SUITE_P(MenuOrNot, MaximizedForm, ::testing::Bool());


namespace {
// Every move or size and every font each window of this thread is sent, seen before its
// procedure, from its making on.
struct WindowLog {
    static inline std::map<HWND, int> moves, fonts;
    HHOOK hook;
    WindowLog() {
        moves.clear();
        fonts.clear();
        hook = SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId());
    }
    ~WindowLog() { UnhookWindowsHookEx(hook); }
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && m->message == WM_WINDOWPOSCHANGING) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(m->lParam);
            if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) ++moves[m->hwnd];
        } else if (code == HC_ACTION && m->message == WM_SETFONT) {
            ++fonts[m->hwnd];
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

// Two halves with a splitter between, the right one filled as a pane of the main window is:
// a top panel with a path edit in a larger font, a hidden strip, a label that takes its size
// from its font, and a client panel; in the left half a child kept at its distance to the right edge.
struct TwoHalves {
    fw::TForm form;
    std::vector<std::unique_ptr<fw::TControl>> controls;
    fw::TControl *left, *right, *anchored, *label;
    fw::TDirectoryEdit* edit;

    template <class T, class... A>
    T* Make(A&&... a) {
        auto* c = new T(std::forward<A>(a)...);
        controls.emplace_back(c);
        return c;
    }

    explicit TwoHalves(bool held) {
        form.SetClientSize(600, 400);
        if (held) form.DisableAlign();
        left = Make<fw::TPanel>(&form);
        left->SetWidth(240);
        left->SetAlign(fw::TAlign::alLeft);
        anchored = Make<fw::TPanel>(left);
        anchored->SetBounds(20, 20, 100, 40);
        anchored->SetAnchors({false, true, true, false});
        Make<fw::TSplitter>(&form, fw::TAlign::alLeft)->SetWidth(5);
        right = Make<fw::TPanel>(&form);
        right->SetAlign(fw::TAlign::alClient);
        if (held) right->DisableAlign();
        auto* top = Make<fw::TPanel>(right);
        top->SetHeight(50);
        top->SetAlign(fw::TAlign::alTop);
        edit = Make<fw::TDirectoryEdit>(top);
        fw::TFont big;
        big.size = 12;
        big.bold = true;
        edit->SetFont(big);
        edit->SetHeight(24);
        edit->SetAlign(fw::TAlign::alTop);
        auto* strip = Make<fw::TPanel>(right);
        strip->SetHeight(30);
        strip->SetAlign(fw::TAlign::alTop);
        strip->Hide();
        label = Make<fw::TLabel>(right, L"Selected: 12 files", 8, 0);
        label->SetFont(big);
        Make<fw::TPanel>(right)->SetAlign(fw::TAlign::alClient);
        if (held) {
            right->EnableAlign();
            form.EnableAlign();
        }
    }

    // Each window's place in its parent, as the window has it: left, top, right, bottom (none
    // for a hidden one: it is laid out when it is shown).
    using Place = std::array<LONG, 4>;
    std::vector<Place> Places() const {
        std::vector<Place> all;
        for (const auto& c : controls) {
            RECT r;
            GetWindowRect(c->Handle(), &r);
            MapWindowPoints(nullptr, GetParent(c->Handle()), reinterpret_cast<POINT*>(&r), 2);
            all.push_back(c->Visible() ? Place{r.left, r.top, r.right, r.bottom} : Place{});
        }
        return all;
    }
};
}  // namespace

// Made while the layout is held back, every window gets its final bounds at most once, and
// its font once, the last one given; windows that draw no text with it get none. The result
// is the layout made without holding back, also after the form is resized and a strip shown.
TEST(HeldLayout, EachWindowIsPlacedOnceAndEndsAsWithoutHolding) {
    TwoHalves plain(false);
    WindowLog log;
    TwoHalves held(true);
    ASSERT_EQ(held.Places(), plain.Places());
    EXPECT_EQ(held.left->Width(), 240);
    EXPECT_EQ(held.anchored->Left(), 20);
    EXPECT_EQ(held.label->Height(), plain.label->Height());
    int windows = 0;
    for (const auto& c : held.controls) {
        ++windows;
        EXPECT_LE(WindowLog::moves[c->Handle()], 1) << "control " << windows;
    }
    EXPECT_EQ(WindowLog::fonts[held.edit->Handle()], 1);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(held.edit->Handle(), WM_GETFONT, 0, 0)), held.edit->Font().Handle());
    EXPECT_EQ(WindowLog::fonts[held.label->Handle()], 1);
    EXPECT_EQ(WindowLog::fonts[held.form.Handle()], 0);
    EXPECT_EQ(WindowLog::fonts[held.left->Handle()], 0);
    EXPECT_EQ(WindowLog::fonts[held.right->Handle()], 0);

    // Alignment and anchors go on working as before.
    for (TwoHalves* t : {&plain, &held}) {
        t->form.SetClientSize(700, 450);
        t->left->SetWidth(300);
        t->controls[6]->Show();  // the strip
    }
    EXPECT_EQ(held.Places(), plain.Places());
    EXPECT_EQ(held.anchored->Left(), 80);
}

// Bounds held back are what the control reports; its window keeps the ones it had until the
// holding control lets go, also when it is shown or hidden meanwhile.
TEST(HeldLayout, TheControlReportsItsHeldBoundsUntilTheyAreApplied) {
    fw::TForm form;
    form.SetClientSize(500, 300);
    form.DisableAlign();
    fw::TPanel half(&form);
    half.SetWidth(200);
    half.SetAlign(fw::TAlign::alLeft);
    fw::TPanel child(&half);
    child.SetBounds(10, 10, 50, 50);
    half.Hide();
    half.Show();
    RECT r;
    GetWindowRect(half.Handle(), &r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(half.Width(), 200);
    EXPECT_EQ(child.Left(), 10);
    EXPECT_EQ(child.Width(), 50);
    form.EnableAlign();
    GetWindowRect(half.Handle(), &r);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 300);
    GetWindowRect(child.Handle(), &r);
    EXPECT_EQ(r.right - r.left, 50);
    EXPECT_EQ(half.Height(), 300);
}

// Aligned before its window is made, a control is made where the layout puts it and never
// moved: with the layout held back or not, and inside another one made so. The next control
// made in the same parent is not aligned by it.
TEST(HeldLayout, AControlMadeAlignedIsMadeInPlace) {
    using Aligned = fw::TControl::TMakeAligned;
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held back" : "laid out at once");
        fw::TForm form;
        form.SetClientSize(600, 400);
        WindowLog log;
        if (held) form.DisableAlign();
        std::vector<std::unique_ptr<fw::TControl>> controls;
        auto make = [&](fw::TControl* parent, fw::TAlign align, int size, auto tag) {
            Aligned at(parent, align, size);
            controls.emplace_back(new typename decltype(tag)::type(parent));
            return controls.back().get();
        };
        struct Panel { using type = fw::TPanel; };
        struct Edit { using type = fw::TEdit; };
        fw::TControl* top = make(&form, fw::TAlign::alTop, 40, Panel{});
        // The edit makes itself 21 high: held back, a size the program gives afterwards moves nothing.
        const int edit = held ? 24 : 21;
        fw::TControl* bottom = make(&form, fw::TAlign::alBottom, edit, Edit{});
        bottom->SetHeight(edit);
        fw::TControl* client = make(&form, fw::TAlign::alClient, 0, Panel{});
        fw::TControl* inner = make(client, fw::TAlign::alLeft, 100, Panel{});
        fw::TControl* free;
        {
            Aligned at(client, fw::TAlign::alRight, 50);
            controls.emplace_back(new fw::TPanel(client));
            controls.emplace_back(free = new fw::TPanel(client));
        }
        if (held) form.EnableAlign();
        using Place = std::array<int, 4>;
        auto place = [](fw::TControl* c) {
            RECT r;
            GetWindowRect(c->Handle(), &r);
            MapWindowPoints(nullptr, GetParent(c->Handle()), reinterpret_cast<POINT*>(&r), 2);
            return Place{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                         static_cast<int>(r.bottom)};
        };
        EXPECT_EQ(place(top), (Place{0, 0, 600, 40}));
        EXPECT_EQ(place(bottom), (Place{0, 400 - edit, 600, 400}));
        EXPECT_EQ(place(client), (Place{0, 40, 600, 400 - edit}));
        // Inside the client panel's bevel.
        EXPECT_EQ(place(inner), (Place{1, 1, 101, 400 - edit - 40 - 1}));
        EXPECT_EQ(place(controls[4].get()), (Place{549, 1, 599, 400 - edit - 40 - 1}));
        for (const auto& c : controls) EXPECT_EQ(WindowLog::moves[c->Handle()], 0);
        EXPECT_EQ(free->Align(), fw::TAlign::alNone);
    }
}

// The client size given after the maximized state moves nothing before the show: it is the size
// the window is restored to, as when given before.
TEST(MaximizedFormSize, GivenAfterTheStateIsTheRestoredSize) {
    fw::TForm form;
    form.SetWindowState(fw::TWindowState::wsMaximized);
    RECT maximized;
    GetWindowRect(form.Handle(), &maximized);
    fw::TMainMenu menu;
    menu.Items().Add(L"File1", L"&File");
    form.SetMenu(menu.Handle());
    {
        WindowLog log;
        form.SetClientSize(420, 300);
        EXPECT_EQ(WindowLog::moves[form.Handle()], 0);
    }
    RECT now;
    GetWindowRect(form.Handle(), &now);
    EXPECT_TRUE(EqualRect(&now, &maximized));
    form.Show();
    PumpFor(50);
    EXPECT_TRUE(IsZoomed(form.Handle()));
    ShowWindow(form.Handle(), SW_RESTORE);
    PumpFor(50);
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 420);
    EXPECT_EQ(client.bottom, 300);
    // Shown once, the size is given to the window at once.
    form.Hide();
    form.SetClientSize(400, 280);
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 280);
    form.SetMenu(nullptr);
}
