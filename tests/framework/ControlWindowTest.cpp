// A control's window and its object: found from the window while both live, messages passed on
// when another procedure is put on top of the control's, and a clean end in either order.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "framework/Form.h"
#include "framework/Panel.h"

namespace {

struct Seen {
    int paints = 0, ncDestroys = 0;
};

LRESULT CALLBACK OnTop(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* seen = reinterpret_cast<Seen*>(data);
    if (msg == WM_PAINT) ++seen->paints;
    if (msg == WM_NCDESTROY) ++seen->ncDestroys;
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(ControlWindow, IsFoundFromItsWindowOnlyWhileBothLive) {
    fw::TForm form;
    auto panel = std::make_unique<fw::TPanel>(&form);
    HWND hwnd = panel->Handle();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), panel.get());
    EXPECT_EQ(fw::TControl::FromHandle(form.Handle()), &form);
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, form.Handle(), nullptr, nullptr, nullptr);
    EXPECT_EQ(fw::TControl::FromHandle(other), nullptr);
    EXPECT_EQ(fw::TControl::FromHandle(nullptr), nullptr);
    DestroyWindow(other);
    panel.reset();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), nullptr);
}

TEST(ControlWindow, AProcedurePutOnTopSeesTheMessagesAndTheEndWhenTheObjectGoesFirst) {
    fw::TForm form;
    form.Show();
    auto panel = std::make_unique<fw::TPanel>(&form);
    panel->SetBounds(0, 0, 100, 100);
    HWND hwnd = panel->Handle();
    Seen seen;
    ASSERT_TRUE(SetWindowSubclass(hwnd, OnTop, 7, reinterpret_cast<DWORD_PTR>(&seen)));
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    EXPECT_GE(seen.paints, 1);
    // The object still hears of its window through the procedure on top.
    SetWindowPos(hwnd, nullptr, 0, 0, 80, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(panel->Width(), 80);
    panel.reset();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(seen.ncDestroys, 1);
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), nullptr);
}

TEST(ControlWindow, AProcedureTakenOffAgainLeavesTheControlWorking) {
    fw::TForm form;
    form.Show();
    fw::TPanel panel(&form);
    panel.SetBounds(0, 0, 100, 100);
    HWND hwnd = panel.Handle();
    Seen seen;
    ASSERT_TRUE(SetWindowSubclass(hwnd, OnTop, 7, reinterpret_cast<DWORD_PTR>(&seen)));
    ASSERT_TRUE(RemoveWindowSubclass(hwnd, OnTop, 7));
    SetWindowPos(hwnd, nullptr, 0, 0, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(panel.Width(), 60);
    EXPECT_EQ(seen.paints, 0);
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), &panel);
}

namespace {

constexpr UINT kAsk = WM_APP + 5;

// A plain window of its own class, no control's: its procedure answers kAsk with 1 and counts.
int ownAsked = 0;
LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kAsk) {
        ++ownAsked;
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND MakePlainWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ControlWindowTestPlain";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

// A filter that answers kAsk with its own value and records what it saw.
struct Filtering {
    LRESULT answer;
    bool take = true;
    int asked = 0, ncDestroys = 0;
    fw::TMessageFilter Filter() {
        return [this](HWND, UINT msg, WPARAM, LPARAM, LRESULT& result) {
            if (msg == WM_NCDESTROY) ++ncDestroys;
            if (msg != kAsk) return false;
            ++asked;
            result = answer;
            return take;
        };
    }
};

}  // namespace

TEST(ControlWindow, AFilterOnAPlainWindowAnswersFirstAndGivesItsProcedureBack) {
    HWND hwnd = MakePlainWindow();
    ASSERT_TRUE(hwnd);
    auto own = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    ownAsked = 0;
    Filtering f{7};
    fw::AddMessageFilter(hwnd, &f, f.Filter());
    EXPECT_EQ(SendMessageW(hwnd, kAsk, 0, 0), 7);
    EXPECT_EQ(ownAsked, 0);
    // Not taken: the window's own procedure answers.
    f.take = false;
    EXPECT_EQ(SendMessageW(hwnd, kAsk, 0, 0), 1);
    EXPECT_EQ(ownAsked, 1);
    EXPECT_EQ(f.asked, 2);
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), nullptr);
    fw::RemoveMessageFilter(hwnd, &f);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), own);
    EXPECT_EQ(SendMessageW(hwnd, kAsk, 0, 0), 1);
    EXPECT_EQ(f.asked, 2);
    // Put on again, it sees the window's end and goes with it.
    f.take = true;
    fw::AddMessageFilter(hwnd, &f, f.Filter());
    DestroyWindow(hwnd);
    EXPECT_EQ(f.ncDestroys, 1);
    HWND again = MakePlainWindow();  // the handle may come back: nothing of the old filter on it
    EXPECT_EQ(SendMessageW(again, kAsk, 0, 0), 1);
    EXPECT_EQ(f.asked, 2);
    DestroyWindow(again);
}

TEST(ControlWindow, FiltersOnAControlGoBeforeItTheLatestFirstAndOutliveItsObject) {
    fw::TForm form;
    form.Show();
    auto panel = std::make_unique<fw::TPanel>(&form);
    panel->SetBounds(0, 0, 100, 100);
    HWND hwnd = panel->Handle();
    Filtering first{1}, second{2};
    fw::AddMessageFilter(hwnd, &first, first.Filter());
    fw::AddMessageFilter(hwnd, &second, second.Filter());
    EXPECT_EQ(SendMessageW(hwnd, kAsk, 0, 0), 2);
    EXPECT_EQ(first.asked, 0);
    // The same owner again replaces its filter and comes first.
    first.answer = 3;
    fw::AddMessageFilter(hwnd, &first, first.Filter());
    EXPECT_EQ(SendMessageW(hwnd, kAsk, 0, 0), 3);
    EXPECT_EQ(second.asked, 1);
    first.take = false;
    EXPECT_EQ(SendMessageW(hwnd, kAsk, 0, 0), 2);
    // The object still hears of its window behind the filters.
    SetWindowPos(hwnd, nullptr, 0, 0, 80, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(panel->Width(), 80);
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), panel.get());
    fw::RemoveMessageFilter(hwnd, &second);
    EXPECT_EQ(SendMessageW(hwnd, kAsk, 0, 0), 0);  // the panel's own answer
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), panel.get());
    // The object ends first: the filter still sees the window's end.
    panel.reset();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(first.ncDestroys, 1);
    EXPECT_EQ(second.ncDestroys, 0);
    EXPECT_EQ(fw::TControl::FromHandle(hwnd), nullptr);
}
