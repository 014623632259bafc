// The drop-down folder tree combo on real windows and fixture drives: opening below and above,
// picking by mouse, keys and wheel, the empty CD drive, the linked list, shell notices.
// needs-focus: the drop-down takes the focus and the mouse capture.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <memory>
#include <vector>

#include "explorer/DirTreeCombo.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FileListView.h"
#include "explorer/PathHelpers.h"
#include "framework/Form.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

#define REQUIRE_DRIVE(drive)                                                       \
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine"; \
    ASSERT_TRUE((drive).Mapped()) << (drive).Error()

struct PathChange {
    fw::TControl* sender;
    std::wstring path;
};

// A window with a combo at the top and a file list linked to it below.
class ComboHost {
public:
    explicit ComboHost(int top = 40) : form(std::make_unique<fw::TForm>()) {
        form->SetCaption(L"Tree combo");
        form->SetBounds(40, top, 420, 360);
        combo = std::make_unique<TFxDirTreeCombo28>(form.get());
        combo->SetBounds(10, 10, 300, 21);
        list = std::make_unique<TFxFilelistView28>(form.get());
        list->SetBounds(10, 40, 390, 270);
        combo->OnPathChange = [this](fw::TControl* sender, const std::wstring& path) {
            changes.push_back({sender, path});
        };
        form->Show();
        SetForegroundWindow(form->Handle());
        PumpFor(30);
    }
    ~ComboHost() {
        list.reset();
        combo.reset();
        form.reset();
    }

    TFxDirTreeView* Tree() const { return combo->Tree(); }
    HWND TreeWindow() const { return combo->Tree()->Handle(); }
    bool Open() const { return combo->Tree()->IsOpen(); }

    fw::TTreeNode Child(fw::TTreeNode parent, const std::wstring& text) const {
        for (fw::TTreeNode c = parent.FirstChild(); c; c = c.NextSibling()) {
            std::wstring t = c.Level() == 1 ? DriveOfNodeText(c.Text()) : c.Text();
            if (t == text) return c;
        }
        return {};
    }
    fw::TTreeNode Drive(wchar_t letter) const { return Child(Tree()->FirstNode(), std::wstring(1, letter) + L":"); }

    // Where a node's label or expand button is, in the drop-down's client coordinates.
    POINT LabelOf(fw::TTreeNode node) const {
        RECT r{};
        EXPECT_TRUE(TreeView_GetItemRect(TreeWindow(), node.ItemId(), &r, TRUE));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    POINT ButtonOf(fw::TTreeNode node) const {
        RECT r{};
        EXPECT_TRUE(TreeView_GetItemRect(TreeWindow(), node.ItemId(), &r, TRUE));
        int y = (r.top + r.bottom) / 2;
        // The expand button sits left of the icon (16 pixels) and its indent.
        for (int x = r.left - 1; x >= 0; --x) {
            TVHITTESTINFO ht{};
            ht.pt = {x, y};
            if (TreeView_HitTest(TreeWindow(), &ht) == node.ItemId() && (ht.flags & TVHT_ONITEMBUTTON)) return ht.pt;
        }
        ADD_FAILURE() << "no expand button";
        return {0, 0};
    }
    // The mouse as the drop-down sees it: a move there, then a press and release.
    void MouseClickInTree(POINT pt) {
        LPARAM pos = MAKELPARAM(pt.x, pt.y);
        PostMessageW(TreeWindow(), WM_MOUSEMOVE, 0, pos);
        PostMessageW(TreeWindow(), WM_LBUTTONDOWN, MK_LBUTTON, pos);
        PostMessageW(TreeWindow(), WM_LBUTTONUP, 0, pos);
        PumpFor(100);
    }

    void OpenDropDown() {
        combo->DropDownToggle();
        ASSERT_TRUE(PumpUntil([&] { return Open(); }, 2000));
    }

    std::unique_ptr<fw::TForm> form;
    std::unique_ptr<TFxDirTreeCombo28> combo;
    std::unique_ptr<TFxFilelistView28> list;
    std::vector<PathChange> changes;
};

RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

}  // namespace

TEST(DirTreeCombo, StartsOnTheComputerAsAReadOnlyEditWithItsButton) {
    ComboHost h;
    TFxDirTreeCombo28 fresh(h.form.get());
    EXPECT_EQ(fresh.Width(), 216);
    EXPECT_EQ(fresh.Height(), 21);
    EXPECT_EQ(fresh.SelectedPath(), L"My Computer");
    ASSERT_TRUE(fresh.Tree()->FirstNode());
    EXPECT_EQ(fresh.Text(), fresh.Tree()->FirstNode().Text());
    EXPECT_TRUE(fresh.ReadOnly());
    EXPECT_TRUE(fresh.ExpandRoot());
    EXPECT_TRUE(fresh.Tree()->FirstNode().Expanded());
    EXPECT_EQ(fresh.TreeHeight(), 240);
    EXPECT_EQ(fresh.About(), L"Version 2.8.8.6");
    fresh.SetAbout(L"other");
    EXPECT_EQ(fresh.About(), L"Version 2.8.8.6");
    EXPECT_NE(fresh.Glyph(), nullptr);
    EXPECT_GE(fresh.IconIndex(), 0);
    EXPECT_EQ(fresh.Hint(), L"Selected = nil");
    EXPECT_FALSE(IsWindowVisible(fresh.Tree()->Handle()));
    EXPECT_FALSE(IsWindowEnabled(fresh.Tree()->Handle()));
    // A top-level tool window above the others, not a child of the form.
    EXPECT_EQ(GetParent(fresh.Tree()->Handle()) == h.form->Handle() &&
                  (GetWindowLongW(fresh.Tree()->Handle(), GWL_STYLE) & WS_CHILD),
              false);
    LONG ex = GetWindowLongW(fresh.Tree()->Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    // The button at the right end, within the edit's border.
    EXPECT_EQ(fresh.Btn()->Width(), 17);
    EXPECT_EQ(fresh.Btn()->Left(), fresh.Width() - 21);
    fresh.SetBounds(0, 0, 300, 25);
    EXPECT_EQ(fresh.Btn()->Left(), 300 - 17 - 4);
    EXPECT_EQ(fresh.Btn()->Height(), 21);
}

TEST(DirTreeCombo, DropsDownBelowAndAboveNearTheBottomOfTheScreen) {
    {
        ComboHost h;
        h.OpenDropDown();
        RECT combo = ScreenRect(h.combo->Handle()), tree = ScreenRect(h.TreeWindow());
        EXPECT_EQ(tree.top, combo.bottom);
        EXPECT_EQ(tree.left, combo.left);
        EXPECT_EQ(tree.right - tree.left, combo.right - combo.left);
        EXPECT_EQ(tree.bottom - tree.top, 240);
        EXPECT_EQ(GetFocus(), h.TreeWindow());
        PumpFor(150);
        SaveScreenshot(GetDesktopWindow(), L"treecombo-below");
        h.combo->DropDownToggle();
        EXPECT_FALSE(h.Open());
        EXPECT_FALSE(IsWindowVisible(h.TreeWindow()));
        EXPECT_EQ(GetFocus(), h.combo->Handle());
    }
    int screen = GetSystemMetrics(SM_CYSCREEN);
    ComboHost low(screen - 120);
    low.OpenDropDown();
    RECT combo = ScreenRect(low.combo->Handle()), tree = ScreenRect(low.TreeWindow());
    EXPECT_EQ(tree.top, combo.top - 240);
    PumpFor(150);
    SaveScreenshot(GetDesktopWindow(), L"treecombo-above");
}

TEST(DirTreeCombo, PickingAFolderWithTheMouseMovesTheListAndShowsItsName) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Docs\\Inner");
    drive.Files()->WriteFile(L"Docs\\note.txt", "x");
    ComboHost h;
    h.list->SetDirTreeCombo(h.combo.get());
    h.OpenDropDown();
    fw::TTreeNode node = h.Drive(drive.Letter());
    ASSERT_TRUE(node);
    // The expand button opens the drive and the drop-down stays.
    h.MouseClickInTree(h.ButtonOf(node));
    EXPECT_TRUE(h.Open());
    EXPECT_TRUE(node.Expanded());
    fw::TTreeNode docs = h.Child(node, L"Docs");
    ASSERT_TRUE(docs);
    h.MouseClickInTree(h.LabelOf(docs));
    EXPECT_FALSE(h.Open());
    EXPECT_EQ(h.combo->SelectedPath(), drive.Root() + L"Docs");
    EXPECT_EQ(h.combo->Text(), L"Docs");
    EXPECT_EQ(h.combo->IconIndex(), docs.ImageIndex());
    ASSERT_EQ(h.changes.size(), 1u);
    EXPECT_EQ(h.changes[0].sender, h.Tree());
    EXPECT_EQ(h.changes[0].path, drive.Root() + L"Docs");
    EXPECT_TRUE(SameTreeText(AddBackslash(h.list->Directory()), drive.Root() + L"Docs\\"));
    bool listed = false;
    for (int i = 0; i < h.list->ItemCount(); ++i) listed = listed || h.list->Caption(i) == L"note.txt";
    EXPECT_TRUE(listed);
    EXPECT_EQ(h.combo->Hint(), L"SelectedPath =\r" + drive.Root() + L"Docs");
    SaveScreenshot(h.form->Handle(), L"treecombo-picked");
}

TEST(DirTreeCombo, AClickOutsideClosesWithoutChangingTheSelection) {
    ComboHost h;
    // The pointer away from where the drop-down opens: coming inside lets the capture go.
    SetCursorPos(2, 2);
    PumpFor(30);
    h.OpenDropDown();
    std::wstring before = h.combo->SelectedPath();
    // Until the mouse has been inside, the drop-down holds the capture: a click anywhere comes to it.
    EXPECT_EQ(GetCapture(), h.TreeWindow());
    LPARAM outside = MAKELPARAM(static_cast<WORD>(-20), static_cast<WORD>(-20));
    PostMessageW(h.TreeWindow(), WM_LBUTTONDOWN, MK_LBUTTON, outside);
    PostMessageW(h.TreeWindow(), WM_LBUTTONUP, 0, outside);
    EXPECT_TRUE(PumpUntil([&] { return !h.Open(); }, 2000));
    EXPECT_EQ(h.combo->SelectedPath(), before);
    EXPECT_TRUE(h.changes.empty());
    EXPECT_NE(GetCapture(), h.TreeWindow());
}

TEST(DirTreeCombo, KeysOpenMoveExpandAndPick) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Alpha");
    drive.Files()->MakeFolder(L"Beta");
    ComboHost h;
    h.combo->ComboOpenPath(drive.Root());
    h.changes.clear();
    h.combo->SetFocus();
    PumpFor(20);
    // Down on a closed combo drops the tree down.
    PostKey(h.combo->Handle(), VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return h.Open(); }, 2000));
    EXPECT_TRUE(h.Tree()->Selected() == h.Drive(drive.Letter()));
    // Keys on the combo move the drop-down's selection; Right expands.
    h.combo->SetFocus();
    PumpFor(20);
    PostKey(h.combo->Handle(), VK_RIGHT);
    PostKey(h.combo->Handle(), VK_DOWN);
    PostKey(h.combo->Handle(), VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return h.Tree()->Selected().Text() == L"Beta"; }, 2000));
    PostKey(h.combo->Handle(), VK_UP);
    ASSERT_TRUE(PumpUntil([&] { return h.Tree()->Selected().Text() == L"Alpha"; }, 2000));
    PostKey(h.combo->Handle(), VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !h.Open(); }, 2000));
    EXPECT_EQ(h.combo->SelectedPath(), drive.Root() + L"Alpha");
    EXPECT_EQ(h.combo->Text(), L"Alpha");
    ASSERT_FALSE(h.changes.empty());
    EXPECT_EQ(h.changes.back().sender, h.combo.get());
    // Enter and Escape also work while the drop-down itself has the focus.
    PostKey(h.combo->Handle(), VK_F4);
    ASSERT_TRUE(PumpUntil([&] { return h.Open() && GetFocus() == h.TreeWindow(); }, 2000));
    PostKey(h.TreeWindow(), VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !h.Open(); }, 2000));
    EXPECT_EQ(h.combo->SelectedPath(), drive.Root() + L"Alpha");
    EXPECT_EQ(GetFocus(), h.combo->Handle());
}

TEST(DirTreeCombo, TheWheelOpensThenMovesLikeTheArrowKeys) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Alpha");
    drive.Files()->MakeFolder(L"Beta");
    ComboHost h;
    h.combo->ComboOpenPath(drive.Root() + L"Alpha");
    h.combo->SetFocus();
    PumpFor(20);
    auto wheel = [&](int delta) {
        SendMessageW(h.combo->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        PumpFor(20);
    };
    wheel(-WHEEL_DELTA);
    EXPECT_TRUE(h.Open());
    EXPECT_EQ(h.Tree()->Selected().Text(), L"Alpha");
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(h.Tree()->Selected().Text(), L"Beta");
    wheel(WHEEL_DELTA);
    EXPECT_EQ(h.Tree()->Selected().Text(), L"Alpha");
}

TEST(DirTreeCombo, PickingTheComputerShowsTheDrivesViewInTheList) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Docs");
    ComboHost h;
    h.list->SetDirTreeCombo(h.combo.get());
    h.combo->ComboOpenPath(drive.Root() + L"Docs");
    EXPECT_EQ(h.combo->SelectedPath(), drive.Root() + L"Docs\\");
    EXPECT_EQ(h.list->Directory(), drive.Root() + L"Docs\\");
    h.OpenDropDown();
    h.Tree()->FirstNode().MakeVisible();
    h.MouseClickInTree(h.LabelOf(h.Tree()->FirstNode()));
    EXPECT_FALSE(h.Open());
    EXPECT_EQ(h.combo->SelectedPath(), L"My Computer");
    EXPECT_EQ(h.combo->Text(), h.Tree()->FirstNode().Text());
    EXPECT_EQ(h.list->Directory(), L"My Computer");
}

TEST(DirTreeCombo, AnEmptyCdDriveWarnsAndGoesBackToThePreviousFolder) {
    DriveMapping drive(DRIVE_FIXED), cd(DRIVE_CDROM, false);
    REQUIRE_DRIVE(drive);
    REQUIRE_DRIVE(cd);
    drive.Files()->MakeFolder(L"Here");
    ComboHost h;
    h.list->SetDirTreeCombo(h.combo.get());
    h.combo->ComboOpenPath(drive.Root() + L"Here");
    std::wstring before = h.combo->SelectedPath();
    h.OpenDropDown();
    fw::TTreeNode cdNode = h.Drive(cd.Letter());
    ASSERT_TRUE(cdNode);
    DialogExpectations boxes;
    boxes.Expect(L"Warning", L"There is no disk in Drive or Drive is not ready", IDOK);
    h.MouseClickInTree(h.LabelOf(cdNode));
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(h.combo->SelectedPath(), before);
    EXPECT_EQ(h.Tree()->Selected().Text(), L"Here");
    EXPECT_EQ(h.list->Directory(), before);
}

TEST(DirTreeCombo, OpenPathSelectsExistingFoldersOnly) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Docs\\Inner");
    ComboHost h;
    h.combo->ComboOpenPath(drive.Root() + L"docs\\INNER");
    EXPECT_EQ(h.Tree()->Selected().Text(), L"Inner");
    EXPECT_EQ(h.combo->Text(), L"Inner");
    ASSERT_EQ(h.changes.size(), 1u);
    EXPECT_EQ(h.changes[0].sender, h.combo.get());
    for (const std::wstring& nothing : {std::wstring(), std::wstring(L"C"), drive.Root() + L"Missing"}) {
        h.combo->ComboOpenPath(nothing);
        EXPECT_EQ(h.changes.size(), 1u) << "for " << std::string(nothing.begin(), nothing.end());
        EXPECT_EQ(h.combo->Text(), L"Inner");
    }
}

TEST(DirTreeCombo, ListAndComboLinkBothWaysAndForgetEachOther) {
    ComboHost h;
    h.list->SetDirTreeCombo(h.combo.get());
    EXPECT_EQ(h.combo->FileList(), h.list.get());
    EXPECT_EQ(h.list->Directory(), L"My Computer");
    auto other = std::make_unique<TFxDirTreeCombo28>(h.form.get());
    h.list->SetDirTreeCombo(other.get());
    EXPECT_EQ(h.combo->FileList(), nullptr);
    EXPECT_EQ(other->FileList(), h.list.get());
    other.reset();
    EXPECT_EQ(h.list->DirTreeCombo(), nullptr);
    h.list->SetDirTreeCombo(h.combo.get());
    h.list.reset();
    EXPECT_EQ(h.combo->FileList(), nullptr);
}

TEST(DirTreeCombo, TheListsKeysAndGoingUpMoveTheCombo) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Docs\\Inner");
    ComboHost h;
    h.list->SetDirTreeCombo(h.combo.get());
    h.combo->ComboOpenPath(drive.Root() + L"Docs\\Inner");
    h.list->SetFocus();
    PumpFor(20);
    PostKey(h.list->Handle(), VK_F4);
    ASSERT_TRUE(PumpUntil([&] { return h.Open(); }, 2000));
    h.list->SetFocus();
    PumpFor(20);
    PostKey(h.list->Handle(), VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !h.Open(); }, 2000));

    h.list->OneLevelUp();
    EXPECT_EQ(h.list->Directory(), drive.Root() + L"Docs\\");
    EXPECT_EQ(h.Tree()->Selected().Text(), L"Docs");
    EXPECT_EQ(h.combo->Text(), L"Docs");
    h.list->OneLevelUp();
    h.list->OneLevelUp();
    EXPECT_EQ(h.list->Directory(), L"My Computer");
    EXPECT_TRUE(h.Tree()->Selected() == h.Tree()->FirstNode());
    EXPECT_EQ(h.combo->Text(), L"My Computer");
}

TEST(DirTreeCombo, AFolderMadeByThisProgramRebuildsTheTreeAndKeepsThePath) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Docs");
    ComboHost h;
    h.list->SetDirTreeCombo(h.combo.get());
    h.combo->ComboOpenPath(drive.Root() + L"Docs");
    std::wstring made = drive.Root() + L"Docs\\Fresh";
    ASSERT_TRUE(CreateDirectoryW(made.c_str(), nullptr));
    SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHW | SHCNF_FLUSH, made.c_str(), nullptr);
    auto freshShown = [&] {
        fw::TTreeNode docs = h.Tree()->Selected();
        return docs && docs.Text() == L"Docs" && h.Child(docs, L"Fresh");
    };
    EXPECT_TRUE(PumpUntil(freshShown, 5000));
    EXPECT_EQ(h.combo->SelectedPath(), drive.Root() + L"Docs\\");
    bool listed = false;
    for (int i = 0; i < h.list->ItemCount(); ++i) listed = listed || h.list->Caption(i) == L"Fresh";
    EXPECT_TRUE(listed);
}
