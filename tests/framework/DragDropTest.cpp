// Drags between the program's own controls: threshold, acceptance, drop, cancel.
#include <gtest/gtest.h>

#include "framework/DragDrop.h"
#include "framework/Form.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

class Box : public fw::TControl, public fw::TDragTarget {
public:
    Box(fw::TControl* parent, int x, int y) : TControl(parent) {
        SetBounds(x, y, 100, 100);
        CreateParams p;
        CreateHandle(p);
    }
    int buttonUps = 0;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_LBUTTONUP) ++buttonUps;
        return TControl::WndProc(msg, wParam, lParam);
    }
};

class DragDrop : public testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(30, 30, 400, 200);
        SetWindowLongW(form.Handle(), GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN);
        SetWindowPos(form.Handle(), HWND_TOPMOST, 30, 30, 400, 200, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        PumpFor(50);
    }
    // Mouse messages in the source's client coordinates, as the captured source gets them.
    void Post(UINT msg, int x, int y) { PostMessageW(source.Handle(), msg, 0, MAKELPARAM(x, y)); }

    fw::TForm form;
    Box source{&form, 0, 0};
    Box target{&form, 250, 0};
};

}  // namespace

TEST_F(DragDrop, DropOnAControlThatAccepts) {
    fw::TControl* seenSource = nullptr;
    POINT at{-1, -1};
    target.OnDragOver = [&](fw::TControl* sender, fw::TControl* src, int, int, bool& accept) {
        accept = sender == &target && src == &source;
    };
    target.OnDragDrop = [&](fw::TControl*, fw::TControl* src, int x, int y) {
        seenSource = src;
        at = {x, y};
    };
    Post(WM_MOUSEMOVE, 14, 10);   // inside the threshold: nothing yet
    Post(WM_MOUSEMOVE, 100, 10);  // past it, over the gap
    Post(WM_MOUSEMOVE, 270, 40);  // over the target
    Post(WM_LBUTTONUP, 270, 40);
    EXPECT_EQ(fw::BeginDrag(&source, {10, 10}, 5 + 10), fw::TDragResult::drDropped);
    EXPECT_EQ(seenSource, &source);
    EXPECT_EQ(at.x, 20);
    EXPECT_EQ(at.y, 40);
    EXPECT_FALSE(fw::Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(source.buttonUps, 1);  // the source hears of the release and stops tracking
}

TEST_F(DragDrop, RefusedDropCallsNothing) {
    bool dropped = false;
    target.OnDragOver = [&](fw::TControl*, fw::TControl*, int, int, bool& accept) { accept = false; };
    target.OnDragDrop = [&](fw::TControl*, fw::TControl*, int, int) { dropped = true; };
    Post(WM_MOUSEMOVE, 270, 40);
    Post(WM_LBUTTONUP, 270, 40);
    EXPECT_EQ(fw::BeginDrag(&source, {10, 10}, 15), fw::TDragResult::drRefused);
    EXPECT_FALSE(dropped);
}

TEST_F(DragDrop, MovesWithinTheThresholdAreAClick) {
    bool asked = false;
    target.OnDragOver = [&](fw::TControl*, fw::TControl*, int, int, bool& accept) { asked = accept = true; };
    Post(WM_MOUSEMOVE, 25, 25);  // 15 pixels: not more than the threshold
    Post(WM_LBUTTONUP, 25, 25);
    EXPECT_EQ(fw::BeginDrag(&source, {10, 10}, 15), fw::TDragResult::drNotStarted);
    EXPECT_FALSE(asked);
    EXPECT_EQ(source.buttonUps, 1);  // the release still reaches the source
}

TEST_F(DragDrop, EscapeCancels) {
    bool dropped = false;
    target.OnDragOver = [&](fw::TControl*, fw::TControl*, int, int, bool& accept) { accept = true; };
    target.OnDragDrop = [&](fw::TControl*, fw::TControl*, int, int) { dropped = true; };
    Post(WM_MOUSEMOVE, 270, 40);
    PostMessageW(source.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    Post(WM_LBUTTONUP, 270, 40);
    EXPECT_EQ(fw::BeginDrag(&source, {10, 10}, 15), fw::TDragResult::drCancelled);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(GetCapture(), nullptr);
    PumpFor(20);
}

TEST(DragThreshold, CountsEitherAxis) {
    EXPECT_FALSE(fw::DragThresholdPassed({0, 0}, {15, -15}, 15));
    EXPECT_TRUE(fw::DragThresholdPassed({0, 0}, {16, 0}, 15));
    EXPECT_TRUE(fw::DragThresholdPassed({0, 0}, {0, -16}, 15));
    EXPECT_GT(fw::SystemDragThreshold(), 0);
}
