// Files dropped from the shell land with the receiver of the area under the drop point.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "framework/Clipboard.h"
#include "framework/Control.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/ShellDrop.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

// A top-level window with two panes side by side, each holding an inner child.
struct Window {
    HWND top, left, right, leftInner, rightInner;
    Window() {
        top = CreateWindowExW(0, fw::kPanelClass, L"drop", WS_POPUP | WS_VISIBLE, 50, 50, 400, 200, nullptr, nullptr,
                              nullptr, nullptr);
        left = Child(top, 0, 0, 150, 200);
        right = Child(top, 200, 0, 200, 200);
        leftInner = Child(left, 10, 10, 100, 100);
        rightInner = Child(right, 10, 10, 100, 100);
    }
    ~Window() { DestroyWindow(top); }
    static HWND Child(HWND parent, int x, int y, int w, int h) {
        return CreateWindowExW(0, fw::kPanelClass, L"", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr, nullptr,
                               nullptr);
    }
    // What the shell sends when files are released at a point of the window's client area.
    void Drop(std::vector<std::wstring> files, POINT pt) {
        SendMessageW(top, WM_DROPFILES, reinterpret_cast<WPARAM>(fw::MakeFileDropBlock(files, pt)), 0);
    }
};

const int kOwner = 0;
const void* const kOwnerKey = &kOwner;

}  // namespace

TEST(ShellDrop, PaneUnderTheDropPointReceivesTheFiles) {
    Window w;
    std::wstring got;
    fw::RegisterShellDropArea(w.left, kOwnerKey, [&](const std::vector<std::wstring>& f) { got = L"left:" + f[0]; });
    fw::RegisterShellDropArea(w.right, kOwnerKey, [&](const std::vector<std::wstring>& f) { got = L"right:" + f[0]; });
    fw::SetShellDropFallback(w.top, [&](const std::vector<std::wstring>& f) { got = L"fallback:" + f[0]; });
    EXPECT_TRUE(GetWindowLongW(w.top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    struct Case {
        POINT pt;
        std::wstring expected;
    } cases[] = {
        {{300, 150}, L"right:C:\\\u00e8 & 100%.txt"},  // on the pane itself
        {{220, 20}, L"right:C:\\\u00e8 & 100%.txt"},   // on a window inside it
        {{20, 20}, L"left:C:\\\u00e8 & 100%.txt"},
        {{175, 100}, L"fallback:C:\\\u00e8 & 100%.txt"},  // between the panes
    };
    for (const Case& c : cases) {
        got.clear();
        w.Drop({L"C:\\\u00e8 & 100%.txt", L"C:\\b.txt"}, c.pt);
        EXPECT_EQ(got, c.expected) << c.pt.x << "," << c.pt.y;
    }
    fw::UnregisterShellDropArea(w.left, kOwnerKey);
    fw::UnregisterShellDropArea(w.right, kOwnerKey);
    fw::SetShellDropFallback(w.top, nullptr);
}

TEST(ShellDrop, InnerAreaTakesDropsBeforeItsPane) {
    Window w;
    std::vector<std::wstring> inner, pane;
    fw::RegisterShellDropArea(w.right, kOwnerKey, [&](const std::vector<std::wstring>& f) { pane = f; });
    fw::RegisterShellDropArea(w.rightInner, kOwnerKey, [&](const std::vector<std::wstring>& f) { inner = f; });
    w.Drop({L"C:\\one.txt", L"C:\\two files.txt"}, {220, 20});
    EXPECT_EQ(inner, (std::vector<std::wstring>{L"C:\\one.txt", L"C:\\two files.txt"}));
    EXPECT_TRUE(pane.empty());
    // Without a receiver and without a fallback a drop is only freed.
    fw::UnregisterShellDropArea(w.rightInner, kOwnerKey);
    fw::UnregisterShellDropArea(w.right, kOwnerKey);
    EXPECT_FALSE(GetWindowLongW(w.top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    inner.clear();
    w.Drop({L"C:\\one.txt"}, {220, 20});
    EXPECT_TRUE(inner.empty() && pane.empty());
}

TEST(ShellDrop, LatestOwnerOfASharedAreaReceivesUntilItLeaves) {
    Window w;
    int first = 0, second = 0;
    int a = 0, b = 0;
    fw::RegisterShellDropArea(w.top, &a, [&](const std::vector<std::wstring>&) { ++first; });
    fw::RegisterShellDropArea(w.top, &b, [&](const std::vector<std::wstring>&) { ++second; });
    w.Drop({L"C:\\x.txt"}, {175, 100});
    EXPECT_EQ(second, 1);
    fw::UnregisterShellDropArea(w.top, &b);
    w.Drop({L"C:\\x.txt"}, {175, 100});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    fw::UnregisterShellDropArea(w.top, &a);
}

// A control without a window of its own is an area too: drops on the part its host's window
// paints for it and on the windows of the controls inside it are its, an inner area's are the
// inner one's, and the host's own area outside it falls back.
TEST(ShellDrop, AControlWithoutAWindowTakesTheDropsOnItAndOnWhatItHolds) {
    fw::TForm form;
    form.SetClientSize(400, 200);
    fw::TPanel pane(&form, fw::kWithoutWindow);
    pane.SetBounds(0, 0, 200, 200);
    fw::TPanel window(&pane);  // a window inside the pane, a child of the form's window
    window.SetBounds(10, 10, 100, 50);
    fw::TPanel inner(&pane, fw::kWithoutWindow);
    inner.SetBounds(10, 100, 100, 50);
    form.Show();
    ASSERT_EQ(GetParent(window.Handle()), form.Handle());
    std::wstring got;
    fw::RegisterShellDropArea(&pane, kOwnerKey, [&](const std::vector<std::wstring>& f) { got = L"pane:" + f[0]; });
    fw::RegisterShellDropArea(&inner, kOwnerKey, [&](const std::vector<std::wstring>& f) { got = L"inner:" + f[0]; });
    fw::SetShellDropFallback(form.Handle(), [&](const std::vector<std::wstring>& f) { got = L"fallback:" + f[0]; });
    struct Case {
        POINT pt;
        const wchar_t* expected;
    } cases[] = {
        {{150, 20}, L"pane:C:\\a.txt"},      // the pane's own area
        {{50, 30}, L"pane:C:\\a.txt"},       // its child window
        {{50, 120}, L"inner:C:\\a.txt"},     // a windowless control inside it
        {{300, 100}, L"fallback:C:\\a.txt"}, // the form beside it
    };
    for (const Case& c : cases) {
        got.clear();
        SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(fw::MakeFileDropBlock({L"C:\\a.txt"}, c.pt)),
                     0);
        EXPECT_EQ(got, c.expected) << c.pt.x << "," << c.pt.y;
    }
    fw::UnregisterShellDropArea(&inner, kOwnerKey);
    fw::UnregisterShellDropArea(&pane, kOwnerKey);
    fw::SetShellDropFallback(form.Handle(), nullptr);
    EXPECT_FALSE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}
