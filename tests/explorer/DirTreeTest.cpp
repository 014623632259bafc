// The directory tree on real windows and fixture drives: drives, lazy loading, the folder
// filter, OpenPath, clicks, and the rebuild when folders change on disk.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>
#include <vector>

#include "explorer/DirTree.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FileListView.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/OtherProcess.h"

using namespace testing_support;

namespace {

const TFileType kMainWindowFolderType{ftReadOnly, ftHidden, ftSystem, ftArchive};

// A shown window holding one tree, with every OnDirChange recorded.
class TreeHost {
public:
    TreeHost() : form(std::make_unique<fw::TForm>()) {
        form->SetCaption(L"Directory tree");
        form->SetClientSize(320, 420);
        tree = std::make_unique<TFxDirTree21>(form.get());
        tree->SetAlign(fw::TAlign::alClient);
        tree->OnDirChange = [this](fw::TControl* sender, const std::wstring& path) {
            EXPECT_EQ(sender, tree.get());
            changes.push_back(path);
        };
        form->Show();
        PumpFor(20);
    }
    ~TreeHost() {
        tree.reset();
        form.reset();
    }

    // The child of parent whose text (or drive part, for drive nodes) matches.
    fw::TTreeNode Child(fw::TTreeNode parent, const std::wstring& text) const {
        for (fw::TTreeNode c = parent.FirstChild(); c; c = c.NextSibling()) {
            std::wstring t = c.Level() == 1 ? DriveOfNodeText(c.Text()) : c.Text();
            if (t == text) return c;
        }
        return {};
    }
    fw::TTreeNode Drive(wchar_t letter) const { return Child(tree->FirstNode(), std::wstring(1, letter) + L":"); }

    std::vector<std::wstring> ChildTexts(fw::TTreeNode parent) const {
        std::vector<std::wstring> out;
        for (fw::TTreeNode c = parent.FirstChild(); c; c = c.NextSibling()) out.push_back(c.Text());
        return out;
    }

    // A click as the mouse makes it: the control tracks the button until it is released.
    void Click(fw::TTreeNode node, bool right = false) {
        RECT r{};
        ASSERT_TRUE(TreeView_GetItemRect(tree->Handle(), node.ItemId(), &r, TRUE));
        LPARAM pos = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PostMessageW(tree->Handle(), right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, pos);
        PostMessageW(tree->Handle(), right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, pos);
        size_t before = changes.size();
        PumpUntil([&] { return changes.size() > before; }, 2000);
    }

    std::unique_ptr<fw::TForm> form;
    std::unique_ptr<TFxDirTree21> tree;
    std::vector<std::wstring> changes;
};

bool SetAttributes(const std::wstring& path, DWORD add) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && SetFileAttributesW(path.c_str(), a | add);
}

#define REQUIRE_DRIVE(drive)                                                       \
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine"; \
    ASSERT_TRUE((drive).Mapped()) << (drive).Error()

}  // namespace

// ---- Rules without windows -----------------------------------------------------------------

TEST(DirTreeRules, FolderMaskUsesTheWin32Bits) {
    EXPECT_EQ(FolderAttributeMask(kMainWindowFolderType), 0x37u);
    EXPECT_EQ(FolderAttributeMask({ftArchive}), 0x30u);
    EXPECT_EQ(FolderAttributeMask({}), 0x10u);
    // ftNormal is not looked at.
    EXPECT_EQ(FolderAttributeMask({ftNormal}), 0x10u);
}

TEST(DirTreeRules, FolderFilter) {
    struct Case {
        DWORD attributes;
        const wchar_t* name;
        TFileType type;
        bool shown;
    } cases[] = {
        {FILE_ATTRIBUTE_DIRECTORY, L"plain", {}, true},
        {FILE_ATTRIBUTE_ARCHIVE, L"file.txt", kMainWindowFolderType, false},
        {FILE_ATTRIBUTE_DIRECTORY, L".", kMainWindowFolderType, false},
        {FILE_ATTRIBUTE_DIRECTORY, L"..", kMainWindowFolderType, false},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, L"hid", kMainWindowFolderType, true},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, L"hid", {ftArchive}, false},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM, L"sys", {ftHidden}, false},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE, L"arc", kMainWindowFolderType, true},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE, L"arc", {ftHidden}, false},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY, L"ro", {ftReadOnly}, true},
        // Bits outside the checked ones (a reparse point, not indexed) do not hide a folder.
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, L"link", {}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderPassesFilter(c.attributes, c.name, FolderAttributeMask(c.type)), c.shown)
            << std::hex << c.attributes << " " << std::string(c.name, c.name + wcslen(c.name));
}

TEST(DirTreeRules, DriveNodeTextAndBack) {
    EXPECT_EQ(DriveNodeText(L'C', L"Local Disk (C:)"), L" (C:)  Local Disk ");
    EXPECT_EQ(DriveNodeText(L'T', L"Nothing to cut"), L" (T:)  ");
    EXPECT_EQ(DriveNodeText(L'T', L" (T:)"), L" (T:)   ");
    EXPECT_EQ(DriveOfNodeText(L" (C:)  Local Disk "), L"C:");
}

TEST(DirTreeRules, FolderAndAncestors) {
    using V = std::vector<std::wstring>;
    EXPECT_EQ(FolderAndAncestors(L"C:\\a\\b"), (V{L"C:\\a\\b", L"C:\\a", L"C:\\"}));
    EXPECT_EQ(FolderAndAncestors(L"C:\\a\\b\\"), (V{L"C:\\a\\b", L"C:\\a", L"C:\\"}));
    EXPECT_EQ(FolderAndAncestors(L"C:\\"), (V{L"C:\\"}));
    EXPECT_EQ(FolderAndAncestors(L"My Computer"), V{});
    EXPECT_EQ(FolderAndAncestors(L"\\\\server\\share"), V{});
}

TEST(DirTreeRules, ChildrenFollowTheFolderOnDisk) {
    using V = std::vector<std::wstring>;
    using Renames = std::vector<std::pair<size_t, std::wstring>>;
    struct Case {
        V shown, onDisk;
        std::vector<size_t> removed;
        Renames renamed;
        std::vector<size_t> added;
    } cases[] = {
        {{L"a", L"b"}, {L"b", L"a"}, {}, {}, {}},
        {{L"a", L"b"}, {L"a", L"b", L"c"}, {}, {}, {2}},
        {{L"a", L"b", L"c"}, {L"c", L"a"}, {1}, {}, {}},
        {{L"old", L"keep"}, {L"keep", L"new"}, {0}, {}, {1}},
        {{L"docs", L"Keep"}, {L"Docs", L"Keep"}, {}, {{0, L"Docs"}}, {}},
        {{}, {L"x", L"y"}, {}, {}, {0, 1}},
        {{L"x", L"y"}, {}, {0, 1}, {}, {}},
        // A name shown twice keeps one node.
        {{L"a", L"A"}, {L"a"}, {1}, {}, {}},
    };
    for (const Case& c : cases) {
        TChildChanges got = CompareChildren(c.shown, c.onDisk);
        EXPECT_EQ(got.removed, c.removed);
        EXPECT_EQ(got.renamed, c.renamed);
        EXPECT_EQ(got.added, c.added);
    }
    EXPECT_EQ(ParentFolderOf(L"C:\\a\\b"), L"C:\\a");
    EXPECT_EQ(ParentFolderOf(L"C:\\a"), L"C:\\");
    EXPECT_EQ(ParentFolderOf(L"C:\\"), L"");
    EXPECT_EQ(ParentFolderOf(L""), L"");
}

// ---- Nodes ---------------------------------------------------------------------------------

TEST(DirTree, StartsWithTheComputerOnlyAndItsDefaults) {
    TreeHost h;
    TFxDirTree21& t = *h.tree;
    fw::TTreeNode root = t.FirstNode();
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Text(), L"My Computer");
    EXPECT_FALSE(root.HasFirstChild());
    EXPECT_EQ(t.NodePath(root), L"");
    EXPECT_EQ(t.NodePath(fw::TTreeNode()), L"");
    EXPECT_EQ(t.FolderType(), kMainWindowFolderType);
    EXPECT_EQ(t.Language(), lnEnglish);
    EXPECT_EQ(t.SelectedPath(), L"");
    EXPECT_EQ(t.About(), L"Version 2.1.8.6");
    t.SetAbout(L"other");
    EXPECT_EQ(t.About(), L"Version 2.1.8.6");
    EXPECT_FALSE(t.HideSelection());
    EXPECT_FALSE(t.ReadOnly());
    EXPECT_TRUE(t.PopUpMenuEnabled());
    EXPECT_TRUE(t.DragDropEnabled());
    EXPECT_NE(t.NotifyWindow(), nullptr);
    EXPECT_NE(t.Images(), nullptr);
}

TEST(DirTree, DrivesAppearUnderTheComputerWithTheirTypes) {
    DriveMapping fixed(DRIVE_FIXED), cd(DRIVE_CDROM), net(DRIVE_REMOTE);
    REQUIRE_DRIVE(fixed);
    REQUIRE_DRIVE(cd);
    REQUIRE_DRIVE(net);
    TreeHost h;
    h.tree->Loaded();
    fw::TTreeNode root = h.tree->FirstNode();
    EXPECT_TRUE(root.Expanded());
    EXPECT_TRUE(h.tree->ShowButtons());

    // Drives in letter order, each an unloaded node with an expand button.
    wchar_t last = 0;
    for (fw::TTreeNode d = root.FirstChild(); d; d = d.NextSibling()) {
        std::wstring text = d.Text();
        ASSERT_GE(text.size(), 7u);
        EXPECT_EQ(text.substr(0, 2), L" (");
        EXPECT_EQ(text.substr(3, 4), L":)  ");
        EXPECT_GT(text[2], last);
        last = text[2];
        EXPECT_TRUE(d.HasChildren());
        EXPECT_FALSE(d.HasFirstChild());
        EXPECT_EQ(h.tree->NodePath(d), std::wstring(1, text[2]) + L":\\");
    }
    for (const DriveMapping* m : {&fixed, &cd, &net}) {
        fw::TTreeNode d = h.Drive(m->Letter());
        ASSERT_TRUE(d) << char(m->Letter());
        EXPECT_GE(d.ImageIndex(), 0);
    }
    EXPECT_TRUE(h.tree->RemoteDrive(net.Letter()));
    EXPECT_FALSE(h.tree->RemoteDrive(fixed.Letter()));
    EXPECT_FALSE(h.tree->RemoteDrive(cd.Letter()));
    // The icon tells a CD-ROM drive from a fixed one.
    EXPECT_NE(h.Drive(cd.Letter()).ImageIndex(), h.Drive(fixed.Letter()).ImageIndex());
}

TEST(DirTree, FoldersLoadWhenExpandedSortedAndProbedForSubfolders) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    TempFolder& f = *drive.Files();
    f.MakeFolder(L"zeta");
    f.MakeFolder(L"Alpha\\inner\\deeper");
    f.MakeFolder(L"mid");
    f.MakeFolder(L"OnlyHidden\\hid");
    ASSERT_TRUE(SetAttributes(f / L"OnlyHidden\\hid", FILE_ATTRIBUTE_HIDDEN));
    f.WriteFile(L"file.txt", "x");
    f.WriteFile(L"mid\\only-a-file.txt", "x");

    TreeHost h;
    h.tree->SetFolderType({ftArchive});
    h.tree->Rebuild();
    fw::TTreeNode d = h.Drive(drive.Letter());
    ASSERT_TRUE(d);
    d.Expand(false);
    EXPECT_EQ(h.ChildTexts(d), (std::vector<std::wstring>{L"Alpha", L"mid", L"OnlyHidden", L"zeta"}));

    fw::TTreeNode alpha = h.Child(d, L"Alpha");
    EXPECT_TRUE(alpha.HasChildren());
    EXPECT_FALSE(alpha.HasFirstChild());  // not loaded until expanded
    EXPECT_FALSE(h.Child(d, L"mid").HasChildren());
    EXPECT_FALSE(h.Child(d, L"OnlyHidden").HasChildren());
    EXPECT_FALSE(h.tree->HasSubfolders(f / L"OnlyHidden"));
    EXPECT_TRUE(h.tree->HasSubfolders(f / L"Alpha"));
    EXPECT_FALSE(h.tree->HasSubfolders(f / L"no such folder"));

    alpha.Expand(false);
    fw::TTreeNode inner = h.Child(alpha, L"inner");
    ASSERT_TRUE(inner);
    EXPECT_EQ(h.tree->NodePath(inner), drive.Root() + L"Alpha\\inner");
    EXPECT_TRUE(inner.HasChildren());

    // A node whose folders all hide loses its button once expanded.
    fw::TTreeNode onlyHidden = h.Child(d, L"OnlyHidden");
    onlyHidden.Expand(false);
    EXPECT_FALSE(onlyHidden.HasFirstChild());
    EXPECT_FALSE(onlyHidden.HasChildren());

    // With the main window's filter the hidden folder shows.
    h.tree->SetFolderType(kMainWindowFolderType);
    EXPECT_TRUE(h.tree->HasSubfolders(f / L"OnlyHidden"));
    h.tree->Rebuild();
    fw::TTreeNode d2 = h.Drive(drive.Letter());
    d2.Expand(false);
    EXPECT_TRUE(h.Child(d2, L"OnlyHidden").HasChildren());
}

TEST(DirTree, NetworkDriveFoldersAreNotProbed) {
    DriveMapping net(DRIVE_REMOTE);
    REQUIRE_DRIVE(net);
    net.Files()->MakeFolder(L"empty");
    TreeHost h;
    h.tree->Rebuild();
    fw::TTreeNode d = h.Drive(net.Letter());
    d.Expand(false);
    fw::TTreeNode empty = h.Child(d, L"empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.HasChildren());
    empty.Expand(false);
    EXPECT_FALSE(empty.HasChildren());
}

TEST(DirTree, ExpandingAnEmptyCdDriveShowsNothingAndAsksNothing) {
    DriveMapping cd(DRIVE_CDROM, false);
    REQUIRE_DRIVE(cd);
    TreeHost h;
    h.tree->Rebuild();
    fw::TTreeNode d = h.Drive(cd.Letter());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d.HasChildren());
    d.Expand(false);
    EXPECT_FALSE(d.HasFirstChild());
    EXPECT_FALSE(d.HasChildren());
}

// ---- OpenPath ------------------------------------------------------------------------------

TEST(DirTree, OpenPathIgnoresLetterCase) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Windows\\System32");
    TreeHost h;
    std::wstring typed = std::wstring(1, towlower(drive.Letter())) + L":\\WINDOWS\\system32";
    h.tree->OpenPath(typed);
    EXPECT_EQ(h.tree->SelectedPath(), typed + L"\\");
    ASSERT_EQ(h.changes, std::vector<std::wstring>{typed + L"\\"});
    fw::TTreeNode sel = h.tree->Selected();
    EXPECT_EQ(sel.Text(), L"System32");
    EXPECT_EQ(h.tree->NodePath(sel), drive.Root() + L"Windows\\System32");
    EXPECT_TRUE(sel.Parent().Expanded());
    EXPECT_TRUE(GetWindowLongW(h.tree->Handle(), GWL_STYLE) & TVS_SHOWSELALWAYS);
    SaveScreenshot(h.form->Handle(), L"dirtree-open-path");

    // The same path in yet another case keeps the stored form, but the event fires again.
    h.tree->OpenPath(drive.Root() + L"Windows\\System32\\");
    EXPECT_EQ(h.tree->SelectedPath(), typed + L"\\");
    EXPECT_EQ(h.changes.size(), 2u);
}

TEST(DirTree, OpenPathOfNothingDoesNothing) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    TreeHost h;
    for (const std::wstring& p : {std::wstring(), std::wstring(L"C"), drive.Root() + L"missing\\folder"})
        h.tree->OpenPath(p);
    EXPECT_TRUE(h.changes.empty());
    EXPECT_EQ(h.tree->SelectedPath(), L"");
    EXPECT_FALSE(h.tree->FirstNode().HasFirstChild());
}

TEST(DirTree, OpenPathStopsAtAHiddenFolder) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    TempFolder& f = *drive.Files();
    f.MakeFolder(L"Vis\\Shown");
    f.MakeFolder(L"Vis\\Hid");
    ASSERT_TRUE(SetAttributes(f / L"Vis\\Hid", FILE_ATTRIBUTE_HIDDEN));
    TreeHost h;
    h.tree->SetFolderType({ftArchive, ftSystem});
    h.tree->OpenPath(drive.Root() + L"Vis\\Hid");
    EXPECT_TRUE(h.changes.empty());
    EXPECT_EQ(h.tree->SelectedPath(), L"");
    EXPECT_EQ(h.tree->Selected().Text(), L"Vis");

    // The filter applies to folders loaded from now on.
    h.tree->SetFolderType(kMainWindowFolderType);
    h.tree->OpenPath(drive.Root() + L"Vis\\Hid");
    EXPECT_EQ(h.tree->Selected().Text(), L"Vis");
    h.tree->Rebuild();
    h.tree->OpenPath(drive.Root() + L"Vis\\Hid");
    EXPECT_EQ(h.tree->Selected().Text(), L"Hid");
    EXPECT_EQ(h.changes, std::vector<std::wstring>{drive.Root() + L"Vis\\Hid\\"});
}

TEST(DirTree, OpenPathBelowAFolderWithoutShownSubfoldersStopsThereButReportsThePath) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    TempFolder& f = *drive.Files();
    f.MakeFolder(L"Leaf\\hid\\deep");
    ASSERT_TRUE(SetAttributes(f / L"Leaf\\hid", FILE_ATTRIBUTE_HIDDEN));
    TreeHost h;
    h.tree->SetFolderType({ftArchive});
    h.tree->OpenPath(drive.Root() + L"Leaf\\hid\\deep");
    EXPECT_EQ(h.tree->Selected().Text(), L"Leaf");
    EXPECT_EQ(h.tree->SelectedPath(), drive.Root() + L"Leaf\\hid\\deep\\");
    EXPECT_EQ(h.changes.size(), 1u);
}

TEST(DirTree, DeepAndUnicodeNamesOpen) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    std::wstring rel = L"Ελληνικά καὶ 日本語\\with space.and.dots";
    for (int i = 0; i < 14; ++i) rel += L"\\level " + std::to_wstring(i) + L" of a long path";
    drive.Files()->MakeFolder(rel);
    TreeHost h;
    h.tree->OpenPath(drive.Root() + rel);
    EXPECT_EQ(h.tree->Selected().Text(), L"level 13 of a long path");
    EXPECT_EQ(h.tree->NodePath(h.tree->Selected()), drive.Root() + rel);
    EXPECT_GT(h.tree->NodePath(h.tree->Selected()).size(), static_cast<size_t>(MAX_PATH));
}

TEST(DirTree, AFolderOfManyFoldersOpensExpandedSelectedAndInViewFromAnotherBranch) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    TempFolder& f = *drive.Files();
    f.MakeFolder(L"Top\\Away\\deep\\deeper");
    for (int i = 0; i < 200; ++i) f.MakeFolder(L"Top\\Big\\f" + std::to_wstring(100 + i));
    f.MakeFolder(L"Top\\Big\\f150\\inner");
    f.MakeFolder(L"Top\\No subfolders");
    TreeHost h;
    h.tree->Loaded();
    h.tree->OpenPath(drive.Root() + L"Top\\Away\\deep\\deeper");
    ASSERT_EQ(h.tree->Selected().Text(), L"deeper");

    h.tree->OpenPath(drive.Root() + L"Top\\Big");
    PumpFor(50);
    fw::TTreeNode big = h.tree->Selected();
    ASSERT_EQ(big.Text(), L"Big");
    EXPECT_EQ(h.tree->SelectedPath(), drive.Root() + L"Top\\Big\\");
    EXPECT_TRUE(big.Expanded());
    ASSERT_EQ(big.Count(), 200);
    EXPECT_EQ(big.FirstChild().Text(), L"f100");
    // The branch off the path is closed; the opened node stands in view.
    EXPECT_FALSE(h.Child(h.Child(big.Parent(), L"Away"), L"deep").Expanded());
    RECT item{}, client{};
    ASSERT_TRUE(TreeView_GetItemRect(h.tree->Handle(), big.ItemId(), &item, TRUE));
    GetClientRect(h.tree->Handle(), &client);
    EXPECT_GE(item.top, client.top);
    EXPECT_LE(item.bottom, client.bottom);
    // An opened node's button comes from its children, without another look into its folder.
    unsigned probes = h.tree->SubfolderProbes();
    EXPECT_TRUE(big.HasChildren());
    EXPECT_EQ(h.tree->SubfolderProbes(), probes);
    EXPECT_TRUE(h.Child(big, L"f150").HasChildren());
    EXPECT_FALSE(h.Child(big, L"f151").HasChildren());
    SaveScreenshot(h.form->Handle(), L"dirtree-open-many-folders");

    // The last of them, far below the shown part, is scrolled into view.
    h.tree->OpenPath(drive.Root() + L"Top\\Big\\f299");
    PumpFor(50);
    fw::TTreeNode last = h.tree->Selected();
    ASSERT_EQ(last.Text(), L"f299");
    ASSERT_TRUE(TreeView_GetItemRect(h.tree->Handle(), last.ItemId(), &item, TRUE));
    EXPECT_GE(item.top, client.top);
    EXPECT_LE(item.bottom, client.bottom);
    EXPECT_TRUE(IsWindowVisible(h.tree->Handle()));

    // A folder without subfolders opens selected and loses its button.
    h.tree->OpenPath(drive.Root() + L"Top\\No subfolders");
    fw::TTreeNode none = h.tree->Selected();
    EXPECT_EQ(none.Text(), L"No subfolders");
    EXPECT_FALSE(none.HasFirstChild());
    EXPECT_FALSE(none.HasChildren());
    EXPECT_FALSE(big.Expanded());
    EXPECT_EQ(h.changes.back(), drive.Root() + L"Top\\No subfolders\\");
}

// ---- Mouse ---------------------------------------------------------------------------------

TEST(DirTree, ClicksSetTheSelectedPath) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Docs");
    TreeHost h;
    int clicks = 0;
    h.tree->OnClick = [&](fw::TControl*) { ++clicks; };

    h.Click(h.tree->FirstNode());
    EXPECT_EQ(h.tree->SelectedPath(), L"My Computer");
    EXPECT_TRUE(h.tree->FirstNode().HasFirstChild());  // the first click on the computer adds its drives
    EXPECT_EQ(clicks, 1);

    h.tree->OpenPath(drive.Root());
    fw::TTreeNode docs = h.Child(h.Drive(drive.Letter()), L"Docs");
    ASSERT_TRUE(docs);
    h.changes.clear();
    h.Click(docs);
    EXPECT_EQ(h.tree->SelectedPath(), drive.Root() + L"Docs");
    EXPECT_EQ(h.changes, std::vector<std::wstring>{drive.Root() + L"Docs"});
    EXPECT_TRUE(h.tree->Selected() == docs);

    // A right click selects too (the menu it opens is the menu tests' business).
    h.tree->SetPopUpMenuEnabled(false);
    h.Click(h.Drive(drive.Letter()), true);
    EXPECT_EQ(h.tree->SelectedPath(), drive.Root());
}

TEST(DirTree, ClickOnAnEmptyCdDriveWarnsAndGoesBack) {
    DriveMapping drive(DRIVE_FIXED), cd(DRIVE_CDROM, false);
    REQUIRE_DRIVE(drive);
    REQUIRE_DRIVE(cd);
    drive.Files()->MakeFolder(L"Here");
    TreeHost h;
    h.tree->OpenPath(drive.Root() + L"Here");
    std::wstring before = h.tree->SelectedPath();
    DialogExpectations boxes;
    boxes.Expect(L"Warning", L"There is no disk in Drive or Drive is not ready", IDOK);
    h.Click(h.Drive(cd.Letter()));
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(h.tree->SelectedPath(), before);
    EXPECT_EQ(h.tree->Selected().Text(), L"Here");
}

// ---- The linked file list ------------------------------------------------------------------

TEST(DirTree, TheLinkedListFollowsClicksAndChanges) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Docs\\Inner");
    drive.Files()->WriteFile(L"Docs\\note.txt", "x");
    TreeHost h;
    auto list = std::make_unique<TFxFilelistView28>(h.form.get());
    list->SetAlign(fw::TAlign::alRight);
    list->SetWidth(150);
    int listClicks = 0;
    list->OnClick = [&](fw::TControl*) { ++listClicks; };
    h.tree->OpenPath(drive.Root() + L"Docs");
    // Linking an already placed tree shows its folder in the list at once.
    list->SetDirTree(h.tree.get());
    EXPECT_EQ(h.tree->FileList(), list.get());
    EXPECT_TRUE(SameTreeText(list->Directory(), drive.Root() + L"Docs\\"));

    h.Click(h.tree->FirstNode());
    EXPECT_EQ(list->Directory(), L"My Computer");
    EXPECT_EQ(listClicks, 1);
    h.Click(h.Child(h.Drive(drive.Letter()), L"Docs"));
    EXPECT_TRUE(SameTreeText(list->Directory(), drive.Root() + L"Docs\\"));
    EXPECT_EQ(listClicks, 2);

    // A change on disk re-reads the list too.
    int rows = list->InfoCount();
    drive.Files()->WriteFile(L"Docs\\Inner\\x.txt", "x");
    ASSERT_TRUE(RunOtherProcess(L"cmd.exe /c mkdir \"" + drive.Root() + L"Docs\\Made\""));
    ASSERT_TRUE(PumpUntil([&] { return h.tree->ChangeRebuilds() > 0; }, 5000));
    EXPECT_EQ(list->InfoCount(), rows + 1);

    // Either side going away unlinks the other.
    list.reset();
    EXPECT_EQ(h.tree->FileList(), nullptr);
    auto second = std::make_unique<TFxFilelistView28>(h.form.get());
    second->SetDirTree(h.tree.get());
    h.tree.reset();
    EXPECT_EQ(second->DirTree(), nullptr);
}

// ---- Keys ----------------------------------------------------------------------------------

TEST(DirTree, ArrowKeysMoveTheSelectedPath) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"A");
    drive.Files()->MakeFolder(L"B");
    TreeHost h;
    std::vector<WORD> keyUps;
    h.tree->OnKeyUp = [&](fw::TControl*, WORD& key, fw::TShiftState) { keyUps.push_back(key); };
    h.tree->OpenPath(drive.Root() + L"A");
    h.changes.clear();
    PostKey(h.tree->Handle(), VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return !h.changes.empty(); }, 2000));
    EXPECT_EQ(h.tree->SelectedPath(), drive.Root() + L"B");
    EXPECT_EQ(h.changes, std::vector<std::wstring>{drive.Root() + L"B"});

    // Keys other than the arrows and Backspace do not reach OnKeyUp.
    PostKey(h.tree->Handle(), VK_F7);
    PumpFor(100);
    EXPECT_EQ(keyUps, std::vector<WORD>{VK_DOWN});
}

TEST(DirTree, ArrowKeyOntoAnEmptyCdDriveWarnsAndKeepsTheDrive) {
    DriveMapping cd(DRIVE_CDROM, false);
    REQUIRE_DRIVE(cd);
    TreeHost h;
    h.tree->Rebuild();
    fw::TTreeNode d = h.Drive(cd.Letter());
    ASSERT_TRUE(d);
    // Start on the node just above, so Down lands on the drive.
    fw::TTreeNode above;
    for (fw::TTreeNode n = h.tree->FirstNode().FirstChild(); n && !(n == d); n = n.NextSibling()) above = n;
    h.tree->Select(above ? above : h.tree->FirstNode());
    DialogExpectations boxes;
    boxes.Expect(L"Warning", L"There is no disk in Drive or Drive is not ready", IDOK);
    PostKey(h.tree->Handle(), VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return boxes.Pending() == 0; }, 2000));
    EXPECT_EQ(h.tree->SelectedPath(), cd.Root());
    EXPECT_TRUE(h.changes.empty());
}

TEST(DirTree, F5RebuildsAndReopensTheFolder) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Old");
    TreeHost h;
    h.tree->OpenPath(drive.Root() + L"Old");
    drive.Files()->MakeFolder(L"Old\\Fresh");
    h.changes.clear();
    PostKey(h.tree->Handle(), VK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !h.changes.empty(); }, 2000));
    EXPECT_EQ(h.tree->Selected().Text(), L"Old");
    EXPECT_TRUE(h.Child(h.tree->Selected(), L"Fresh"));
}

// Folder names open for editing; the folder-work tests (which hold the focus) cover that.
TEST(DirTree, TheComputerAndDriveLabelsNeverOpenForEditing) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Folder");
    TreeHost h;
    h.tree->OpenPath(drive.Root() + L"Folder");
    ASSERT_EQ(h.tree->Selected().Text(), L"Folder");
    for (fw::TTreeNode node : {h.tree->FirstNode(), h.Drive(drive.Letter())}) {
        std::wstring text = node.Text();
        SendMessageW(h.tree->Handle(), TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(node.ItemId()));
        EXPECT_EQ(TreeView_GetEditControl(h.tree->Handle()), nullptr) << text;
        EXPECT_EQ(node.Text(), text);
    }
    EXPECT_TRUE(FolderExists(drive.Root() + L"Folder"));
}

// ---- Language ------------------------------------------------------------------------------

TEST(DirTree, LanguageLoadsTheTreeMessages) {
    TreeHost h;
    EXPECT_EQ(TreeMessageLanguage, lnEnglish);
    EXPECT_EQ(Msg(msgNoDisk), L"There is no disk in Drive or Drive is not ready");
    h.tree->SetLanguage(lnItalian);
    EXPECT_EQ(h.tree->Language(), lnItalian);
    EXPECT_EQ(TreeMessageLanguage, lnItalian);
    EXPECT_NE(Msg(msgNoDisk), L"There is no disk in Drive or Drive is not ready");
    EXPECT_EQ(Msg(msgNewFolder), L"Nuova cartella");
    h.tree->SetLanguage(lnSysDefault);
    EXPECT_EQ(h.tree->Language(), ResolveTreeLanguage(lnSysDefault));
    EXPECT_NE(h.tree->Language(), lnSysDefault);
    h.tree->SetLanguage(lnEnglish);
}

// ---- Changes on disk -----------------------------------------------------------------------

TEST(DirTree, AFolderMadeByAnotherProgramAppearsAndTheSelectionStays) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Work\\old");
    TreeHost h;
    h.tree->Loaded();
    h.tree->OpenPath(drive.Root() + L"Work");
    ASSERT_EQ(h.tree->Selected().Text(), L"Work");
    h.changes.clear();

    std::wstring made = drive.Root() + L"Work\\made elsewhere";
    ASSERT_TRUE(RunOtherProcess(L"cmd.exe /c mkdir \"" + made + L"\""));
    // Until the new folder shows: a rebuild for an earlier notice may come first.
    ASSERT_TRUE(PumpUntil([&] { return h.tree->Selected() && h.Child(h.tree->Selected(), L"made elsewhere"); }, 5000));
    EXPECT_GT(h.tree->ChangeRebuilds(), 0u);
    fw::TTreeNode work = h.tree->Selected();
    EXPECT_EQ(work.Text(), L"Work");
    EXPECT_EQ(h.ChildTexts(work), (std::vector<std::wstring>{L"made elsewhere", L"old"}));
    EXPECT_EQ(h.tree->SelectedPath(), drive.Root() + L"Work\\");
    EXPECT_FALSE(h.changes.empty());
    EXPECT_TRUE(h.tree->FirstNode().Expanded());
    SaveScreenshot(h.form->Handle(), L"dirtree-after-change");

    // A change in an ancestor of the selected folder is seen too.
    ASSERT_TRUE(RunOtherProcess(L"cmd.exe /c mkdir \"" + drive.Root() + L"Sibling\""));
    EXPECT_TRUE(PumpUntil([&] { return static_cast<bool>(h.Child(h.Drive(drive.Letter()), L"Sibling")); }, 5000));
    EXPECT_EQ(h.tree->Selected().Text(), L"Work");
}

TEST(DirTree, OneChangeSeenByBothSourcesRebuildsOnce) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Work");
    TreeHost h;
    h.tree->OpenPath(drive.Root() + L"Work");
    // A watch of the test's own on the folder: once it has seen the change, so has the tree's.
    const std::wstring work = drive.Root() + L"Work";
    HANDLE seen = FindFirstChangeNotificationW(work.c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
    ASSERT_NE(seen, INVALID_HANDLE_VALUE);
    std::wstring made = drive.Root() + L"Work\\new";
    ASSERT_TRUE(CreateDirectoryW(made.c_str(), nullptr));
    DWORD waited = WaitForSingleObject(seen, 5000);
    FindCloseChangeNotification(seen);
    ASSERT_EQ(waited, WAIT_OBJECT_0);
    // The tree takes its watch's signal, then the shell's notice of the same change, both well
    // within its wait however loaded the machine is; no late signal can follow the rebuild.
    fw::Application().ProcessMessages();
    SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHW | SHCNF_FLUSH, made.c_str(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return h.tree->ChangeRebuilds() > 0; }, 5000));
    // Nothing more is on its way; a second rebuild would come within the tree's wait.
    PumpFor(1000);
    EXPECT_EQ(h.tree->ChangeRebuilds(), 1u);
    EXPECT_TRUE(h.Child(h.tree->Selected(), L"new"));
}

TEST(DirTree, ShellNoticesOfOtherKindsAreIgnored) {
    TreeHost h;
    PostMessageW(h.tree->NotifyWindow(), TFxDirTree21::ShellNotifyMessage, 0, SHCNE_ATTRIBUTES);
    PostMessageW(h.tree->NotifyWindow(), TFxDirTree21::ShellNotifyMessage, 0, SHCNE_UPDATEITEM);
    PumpFor(600);
    EXPECT_EQ(h.tree->ChangeRebuilds(), 0u);
    for (LONG e : {SHCNE_MKDIR, SHCNE_RMDIR, SHCNE_MEDIAINSERTED, SHCNE_MEDIAREMOVED, SHCNE_DRIVEREMOVED,
                   SHCNE_DRIVEADD, SHCNE_RENAMEFOLDER}) {
        unsigned before = h.tree->ChangeRebuilds();
        PostMessageW(h.tree->NotifyWindow(), TFxDirTree21::ShellNotifyMessage, 0, e);
        EXPECT_TRUE(PumpUntil([&] { return h.tree->ChangeRebuilds() > before; }, 3000)) << std::hex << e;
    }
}

TEST(DirTree, ShellNoticeOfAFolderElsewhereRebuilds) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Here");
    TreeHost h;
    h.tree->OpenPath(drive.Root() + L"Here");
    // Not in a watched folder: only the shell's notice can tell the tree.
    TempFolder other;
    std::wstring elsewhere = other.MakeFolder(L"Deep");
    SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHW | SHCNF_FLUSH, elsewhere.c_str(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return h.tree->ChangeRebuilds() > 0; }, 3000));
    EXPECT_EQ(h.tree->Selected().Text(), L"Here");
}

TEST(DirTree, WhenTheSelectedFolderVanishesTheTreeMovesToItsParent) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->MakeFolder(L"Parent\\Doomed");
    TreeHost h;
    h.tree->OpenPath(drive.Root() + L"Parent\\Doomed");
    // Removed in this program, as the shell's delete does it (under Wine another process cannot
    // remove a folder this one watches, and ours stays pending until the watch lets it go).
    std::wstring doomed = drive.Root() + L"Parent\\Doomed";
    ASSERT_TRUE(RemoveDirectoryW(doomed.c_str()));
    SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHW | SHCNF_FLUSH, doomed.c_str(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return h.tree->ChangeRebuilds() > 0; }, 5000));
    EXPECT_FALSE(FolderExists(doomed));
    EXPECT_EQ(h.tree->Selected().Text(), L"Parent");
    EXPECT_EQ(h.tree->SelectedPath(), drive.Root() + L"Parent\\");
    EXPECT_EQ(h.changes.back(), drive.Root() + L"Parent\\");
}

TEST(DirTree, AFolderMadeBesideTheShownOneIsReadAloneAndEveryOtherNodeKeepsItsState) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    TempFolder& f = *drive.Files();
    f.MakeFolder(L"Work\\Shown\\a");
    f.MakeFolder(L"Work\\Shown\\b");
    f.MakeFolder(L"Other\\x\\deep");
    f.WriteFile(L"Work\\Shown\\one.txt", "1");
    f.WriteFile(L"Work\\Shown\\two.txt", "2");
    TreeHost h;
    auto list = std::make_unique<TFxFilelistView28>(h.form.get());
    list->SetAlign(fw::TAlign::alRight);
    list->SetWidth(150);
    list->SetDirTree(h.tree.get());
    h.tree->Loaded();
    h.tree->OpenPath(drive.Root() + L"Work\\Shown");
    list->SetDirectory(drive.Root() + L"Work\\Shown");
    fw::TTreeNode other = h.Child(h.Drive(drive.Letter()), L"Other");
    other.Expand(false);
    fw::TTreeNode x = h.Child(other, L"x");
    x.Expand(false);
    fw::TTreeNode shown = h.tree->Selected();
    fw::TTreeNode a = h.Child(shown, L"a");
    ASSERT_TRUE(a);
    HTREEITEM firstVisible = TreeView_GetFirstVisible(h.tree->Handle());
    list->SetItemSelected(2, true);
    PumpFor(50);
    unsigned reads = h.tree->FolderReads();
    h.changes.clear();

    ASSERT_TRUE(RunOtherProcess(L"cmd.exe /c mkdir \"" + drive.Root() + L"Work\\Made\""));
    ASSERT_TRUE(PumpUntil([&] { return h.tree->ChangeRebuilds() > 0; }, 5000));
    SaveScreenshot(h.form->Handle(), L"dirtree-folder-made-beside");
    // Work alone was read again, and shows the new folder beside the shown one.
    EXPECT_EQ(h.tree->FolderReads() - reads, 1u);
    fw::TTreeNode work = h.Child(h.Drive(drive.Letter()), L"Work");
    EXPECT_EQ(h.ChildTexts(work), (std::vector<std::wstring>{L"Made", L"Shown"}));
    // The same nodes as before, selected, expanded and scrolled as before.
    EXPECT_TRUE(h.tree->Selected() == shown);
    EXPECT_TRUE(h.Child(shown, L"a") == a);
    EXPECT_EQ(h.tree->SelectedPath(), drive.Root() + L"Work\\Shown\\");
    EXPECT_TRUE(h.Child(h.Drive(drive.Letter()), L"Other") == other);
    EXPECT_TRUE(other.Expanded());
    EXPECT_TRUE(x.Expanded());
    EXPECT_TRUE(h.Child(x, L"deep"));
    EXPECT_EQ(TreeView_GetFirstVisible(h.tree->Handle()), firstVisible);
    // The list of another folder was not read again: its selection is still there.
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->ItemSelected(2));
}

TEST(DirTree, FoldersRenamedOrRemovedElsewhereFollowAndTheirSiblingsStay) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    TempFolder& f = *drive.Files();
    f.MakeFolder(L"Work\\alpha\\inner");
    f.MakeFolder(L"Work\\beta");
    f.MakeFolder(L"Work\\gamma");
    TreeHost h;
    h.tree->Loaded();
    h.tree->OpenPath(drive.Root() + L"Work");
    fw::TTreeNode work = h.tree->Selected();
    fw::TTreeNode gamma = h.Child(work, L"gamma");
    ASSERT_TRUE(gamma);

    std::wstring w = drive.Root() + L"Work\\";
    // (A change of letter case alone cannot be made under Wine; the rule's own test has it.)
    ASSERT_TRUE(RunOtherProcess(L"cmd.exe /c rename \"" + w + L"alpha\" \"zulu\" && rmdir \"" + w + L"beta\""));
    ASSERT_TRUE(PumpUntil([&] { return h.tree->ChangeRebuilds() > 0 && h.Child(work, L"zulu"); }, 5000));
    EXPECT_EQ(h.ChildTexts(work), (std::vector<std::wstring>{L"gamma", L"zulu"}));
    EXPECT_TRUE(h.Child(work, L"gamma") == gamma);
    EXPECT_TRUE(h.Child(work, L"zulu").HasChildren());
    EXPECT_TRUE(h.tree->Selected() == work);
}

TEST(DirTree, ADriveThatComesOrGoesChangesOnlyTheDriveNodes) {
    DriveMapping first(DRIVE_FIXED);
    REQUIRE_DRIVE(first);
    first.Files()->MakeFolder(L"Kept\\inner");
    TreeHost h;
    h.tree->Loaded();
    h.tree->OpenPath(first.Root() + L"Kept");
    fw::TTreeNode kept = h.tree->Selected();
    unsigned reads = h.tree->FolderReads();

    auto second = std::make_unique<DriveMapping>(DRIVE_FIXED);
    REQUIRE_DRIVE(*second);
    wchar_t letter = second->Letter();
    SHChangeNotify(SHCNE_DRIVEADD, SHCNF_PATHW | SHCNF_FLUSH, second->Root().c_str(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(h.Drive(letter)); }, 5000));
    EXPECT_TRUE(h.tree->Selected() == kept);
    EXPECT_TRUE(h.Drive(first.Letter()).Expanded());
    EXPECT_EQ(h.tree->FolderReads(), reads);
    // Still in letter order.
    wchar_t last = 0;
    for (fw::TTreeNode d = h.tree->FirstNode().FirstChild(); d; d = d.NextSibling()) {
        EXPECT_GT(d.Text()[2], last);
        last = d.Text()[2];
    }

    std::wstring gone = second->Root();
    second.reset();
    unsigned rebuilds = h.tree->ChangeRebuilds();
    SHChangeNotify(SHCNE_DRIVEREMOVED, SHCNF_PATHW | SHCNF_FLUSH, gone.c_str(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return h.tree->ChangeRebuilds() > rebuilds; }, 5000));
    if (!(GetLogicalDrives() & (1u << (letter - L'A')))) EXPECT_FALSE(h.Drive(letter));
    EXPECT_TRUE(h.tree->Selected() == kept);
}

TEST(DirTree, OnlyShownFolderNodesAreLookedIntoForTheirExpandButtons) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    for (int i = 0; i < 300; ++i) drive.Files()->MakeFolder(L"Many\\f" + std::to_wstring(1000 + i) + L"\\inner");
    drive.Files()->MakeFolder(L"Many\\f9999 empty");
    TreeHost h;
    h.tree->Loaded();
    unsigned before = h.tree->SubfolderProbes();
    h.tree->OpenPath(drive.Root() + L"Many");
    PumpFor(100);
    unsigned probed = h.tree->SubfolderProbes() - before;
    EXPECT_GT(probed, 0u);
    EXPECT_LT(probed, 100u);
    // Asked in code, a node's mark is found then, and it is the same as the folder says.
    fw::TTreeNode many = h.tree->Selected();
    ASSERT_EQ(many.Count(), 301);
    fw::TTreeNode last;
    for (fw::TTreeNode n = many.FirstChild(); n; n = n.NextSibling()) last = n;
    EXPECT_EQ(last.Text(), L"f9999 empty");
    EXPECT_FALSE(last.HasChildren());
    EXPECT_TRUE(many.FirstChild().HasChildren());
    last.MakeVisible();
    PumpFor(100);
    SaveScreenshot(h.form->Handle(), L"dirtree-many-folders-end");
    EXPECT_FALSE(last.HasChildren());
}
