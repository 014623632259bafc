// The tree view base: nodes, expansion events from code and from the mouse, update brackets,
// and the appearance properties.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Form.h"
#include "framework/TreeView.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

struct Host {
    Host() {
        form = std::make_unique<fw::TForm>();
        form->SetClientSize(240, 240);
        tree = std::make_unique<fw::TCustomTreeView>(form.get());
        tree->SetAlign(fw::TAlign::alClient);
        form->Show();
        PumpFor(20);
    }
    ~Host() {
        tree.reset();
        form.reset();
    }
    std::unique_ptr<fw::TForm> form;
    std::unique_ptr<fw::TCustomTreeView> tree;
};

}  // namespace

TEST(TreeView, NodesCarryTextImagesChildMarkAndData) {
    Host h;
    fw::TTreeNode root = h.tree->AddChild({}, L"root", 3, 4);
    fw::TTreeNode a = h.tree->AddChild(root, L"a");
    fw::TTreeNode b = h.tree->AddChild(root, L"B");
    fw::TTreeNode deep = h.tree->AddChild(a, std::wstring(600, L'x'));
    EXPECT_EQ(h.tree->FirstNode(), root);
    EXPECT_EQ(root.ImageIndex(), 3);
    EXPECT_EQ(root.SelectedIndex(), 4);
    EXPECT_EQ(root.Level(), 0);
    EXPECT_EQ(deep.Level(), 2);
    EXPECT_EQ(deep.Text(), std::wstring(600, L'x'));
    EXPECT_EQ(deep.Parent(), a);
    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(a.NextSibling(), b);
    EXPECT_FALSE(b.NextSibling());
    EXPECT_EQ(h.tree->Count(), 4);

    b.SetHasChildren(true);
    EXPECT_TRUE(b.HasChildren());
    EXPECT_FALSE(b.HasFirstChild());
    b.SetData(42);
    EXPECT_EQ(b.Data(), 42);
    b.SetText(L"Bee");
    EXPECT_EQ(b.Text(), L"Bee");

    fw::TTreeNode c = h.tree->AddChild(root, L"Aardvark");
    h.tree->SortChildren(root);
    EXPECT_EQ(root.FirstChild(), a);
    EXPECT_EQ(a.NextSibling(), c);
    EXPECT_EQ(c.NextSibling(), b);

    h.tree->Delete(a);
    EXPECT_EQ(h.tree->Count(), 3);
    h.tree->Clear();
    EXPECT_FALSE(h.tree->FirstNode());
}

TEST(TreeView, ExpandingRunsTheHandlerOnceFromCodeAndFromTheMouse) {
    Host h;
    int expanding = 0, expanded = 0;
    h.tree->OnExpanding = [&](fw::TControl* sender, fw::TTreeNode node, bool&) {
        EXPECT_EQ(sender, h.tree.get());
        ++expanding;
        if (!node.HasFirstChild()) h.tree->AddChild(node, L"loaded");
    };
    h.tree->OnExpanded = [&](fw::TControl*, fw::TTreeNode) { ++expanded; };
    fw::TTreeNode one = h.tree->AddChild({}, L"one");
    fw::TTreeNode two = h.tree->AddChild({}, L"two");
    one.SetHasChildren(true);
    two.SetHasChildren(true);

    one.Expand(false);
    EXPECT_TRUE(one.Expanded());
    EXPECT_EQ(expanding, 1);
    EXPECT_EQ(expanded, 1);
    EXPECT_EQ(one.FirstChild().Text(), L"loaded");
    one.Expand(false);  // already expanded: nothing
    EXPECT_EQ(expanding, 1);

    // A double click on the label expands it through the control's own notification.
    RECT r{};
    ASSERT_TRUE(TreeView_GetItemRect(h.tree->Handle(), two.ItemId(), &r, TRUE));
    LPARAM pos = MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
    PostMessageW(h.tree->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, pos);
    PostMessageW(h.tree->Handle(), WM_LBUTTONUP, 0, pos);
    ASSERT_TRUE(PumpUntil([&] { return two.Expanded(); }, 2000));
    EXPECT_EQ(expanding, 2);
    EXPECT_EQ(two.FirstChild().Text(), L"loaded");

    // A handler that refuses keeps the node closed.
    fw::TTreeNode three = h.tree->AddChild({}, L"three");
    h.tree->AddChild(three, L"child");
    h.tree->OnExpanding = [](fw::TControl*, fw::TTreeNode, bool& allow) { allow = false; };
    three.Expand(false);
    EXPECT_FALSE(three.Expanded());
}

TEST(TreeView, UpdateBracketsNestAndAlwaysClose) {
    Host h;
    EXPECT_FALSE(h.tree->Updating());
    {
        fw::TTreeUpdate outer(*h.tree);
        {
            fw::TTreeUpdate inner(*h.tree);
            h.tree->AddChild({}, L"inside");
        }
        EXPECT_TRUE(h.tree->Updating());
    }
    EXPECT_FALSE(h.tree->Updating());
    h.tree->EndUpdate();  // an extra close does no harm
    EXPECT_FALSE(h.tree->Updating());
    EXPECT_EQ(h.tree->Count(), 1);
}

TEST(TreeView, AppearanceProperties) {
    Host h;
    EXPECT_TRUE(h.tree->HideSelection());
    h.tree->SetHideSelection(false);
    EXPECT_FALSE(h.tree->HideSelection());
    EXPECT_TRUE(GetWindowLongW(h.tree->Handle(), GWL_STYLE) & TVS_SHOWSELALWAYS);
    h.tree->SetIndent(19);
    EXPECT_EQ(h.tree->Indent(), 19);
    h.tree->SetShowButtons(false);
    EXPECT_FALSE(h.tree->ShowButtons());
    h.tree->SetReadOnly(true);
    EXPECT_TRUE(h.tree->ReadOnly());
    h.tree->SetReadOnly(false);
    EXPECT_FALSE(h.tree->ReadOnly());
}

// The tree paints into a picture while its drawing is off, so that the scroll bars it sets at the
// end of each paint are not drawn twice: what it shows must still be what a full repaint shows,
// nodes, both bars and the corner between them.
TEST(TreeView, APaintThatBringsScrollBarsShowsWhatAFullRepaintShows) {
    Host h;
    {
        fw::TTreeUpdate update(*h.tree);
        fw::TTreeNode root = h.tree->AddChild({}, L"root");
        for (int i = 0; i < 60; ++i) h.tree->AddChild(root, L"a node with a long name, number " + std::to_wstring(i));
        root.Expand(false);
    }
    HWND tree = h.tree->Handle();
    ASSERT_TRUE(PumpUntil([&] { return !GetUpdateRect(tree, nullptr, FALSE); }));
    LONG style = GetWindowLongW(tree, GWL_STYLE);
    EXPECT_TRUE((style & WS_VSCROLL) && (style & WS_HSCROLL));
    std::vector<DWORD> shown = WindowPixels(tree);
    // The nodes are drawn: the text's dark pixels are there.
    size_t dark = 0;
    for (DWORD p : shown) dark += (p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && ((p >> 16) & 0xFF) < 0x60;
    EXPECT_GT(dark, 500u);
    EXPECT_TRUE(shown == RepaintedPixels(tree));
    SaveScreenshot(h.form->Handle(), L"tree-both-scroll-bars");
}
