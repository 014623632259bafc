// Each pane's path edit, tree and list follow each other; a click on any of them activates the pane.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "commander/MainForm.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

struct Panes : ::testing::Test {
    TFormCommander form;
    Panes() {
        form.Show();
        PumpFor(20);
    }
    // Types the characters at the end of the edit's text, one message each, as the keyboard would.
    static void Type(fw::TControl* edit, const std::wstring& chars) {
        int n = GetWindowTextLengthW(edit->Handle());
        SendMessageW(edit->Handle(), EM_SETSEL, n, n);
        for (wchar_t ch : chars) SendMessageW(edit->Handle(), WM_CHAR, ch, 1);
    }
    static RECT NodeRect(TFxDirTree21* tree, fw::TTreeNode node) {
        RECT r{};
        *reinterpret_cast<HTREEITEM*>(&r) = node.ItemId();
        SendMessageW(tree->Handle(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        return r;
    }
};

// A click through the message queue, so that a control tracking the button sees its release.
void PostClick(HWND hwnd, int x, int y) {
    LPARAM pos = MAKELPARAM(x, y);
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, pos);
    PostMessageW(hwnd, WM_LBUTTONUP, 0, pos);
    PumpFor(30);
}

bool SameText(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

TEST_F(Panes, TypingAFolderMovesTheTreeAndTheEditGetsTheTrailingBackslash) {
    std::vector<std::wstring> changes;
    EXPECT_EQ(form.commandleftbot->Text(), L"C:\\");
    Type(form.commandleftbot, L"window");
    // Not a folder yet: the tree stays where it was.
    EXPECT_EQ(form.commandleftbot->Text(), L"C:\\window");
    EXPECT_EQ(form.leftbotdir->SelectedPath(), L"");
    Type(form.commandleftbot, L"s");
    EXPECT_TRUE(SameText(form.leftbotdir->SelectedPath(), L"C:\\windows\\")) << form.leftbotdir->SelectedPath();
    EXPECT_TRUE(SameText(form.commandleftbot->Text(), L"C:\\windows\\")) << form.commandleftbot->Text();
    // The other panes did not move.
    EXPECT_EQ(form.commandleft->Text(), L"C:\\");
    EXPECT_EQ(form.leftdir->SelectedPath(), L"");

    // A text that names nothing leaves the tree where it is.
    form.commandleftbot->SetText(L"C:\\no such folder here");
    EXPECT_TRUE(SameText(form.leftbotdir->SelectedPath(), L"C:\\windows\\"));
    SaveScreenshot(form.Handle(), L"main-window-typed-path");
}

TEST_F(Panes, ClickingTheTreeRootShowsMyComputerInThePathEdit) {
    fw::TTreeNode root = form.rightdir->FirstNode();
    ASSERT_TRUE(root);
    RECT r = NodeRect(form.rightdir, root);
    PostClick(form.rightdir->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(PumpUntil([&] { return form.commandright->Text() == L"My Computer"; }))
        << form.commandright->Text();
    EXPECT_EQ(form.ActivePane, 1);
}

TEST_F(Panes, ClickingATreeActivatesItsPane) {
    struct Case {
        TFxDirTree21* tree;
        short pane;
        fw::TDirectoryEdit* edit;
        const wchar_t* title;
    };
    for (Case c : {Case{form.rightbotdir, 3, form.commandrightbot, L"TARVO Commander - Right Bottom: "},
                   Case{form.leftbotdir, 2, form.commandleftbot, L"TARVO Commander - Left Bottom: "},
                   Case{form.rightdir, 1, form.commandright, L"TARVO Commander - Right: "},
                   Case{form.leftdir, 0, form.commandleft, L"TARVO Commander - Left: "}}) {
        // Below the nodes, so that no folder is chosen.
        PostClick(c.tree->Handle(), 60, c.tree->ClientHeight() - 8);
        EXPECT_EQ(form.ActivePane, c.pane);
        EXPECT_EQ(GetFocus(), c.edit->Handle());
        EXPECT_TRUE(PumpUntil([&] { return form.Caption() == c.title; })) << c.pane;
    }
}
