// The start's own thread asking the shell for the first screen, and the trees sharing one
// answer about each drive root and the computer. Its own executable: the shell's image lists
// must be fresh when the thread makes them.
// runs-alone: it compares every drive's icon and name with the shell's answer of a moment
// before, and other test programs map, remove and map again drives of other types meanwhile.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "explorer/DirTree.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FileListView.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellStart.h"
#include "framework/Form.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/PrivateUserRegistry.h"

using namespace testing_support;

namespace {

int DriveCount() {
    int n = 0;
    for (DWORD mask = GetLogicalDrives(); mask; mask &= mask - 1) ++n;
    return n;
}

struct Node {
    std::wstring text;
    int image, selected;
    bool operator==(const Node& o) const { return text == o.text && image == o.image && selected == o.selected; }
};

// The root and its drive nodes as a tree shows them.
std::vector<Node> RootAndDrives(TFxDirTree21& tree) {
    std::vector<Node> nodes;
    fw::TTreeNode root = tree.FirstNode();
    if (!root) return nodes;
    nodes.push_back({root.Text(), root.ImageIndex(), root.SelectedIndex()});
    for (fw::TTreeNode n = root.FirstChild(); n; n = n.NextSibling())
        nodes.push_back({n.Text(), n.ImageIndex(), n.SelectedIndex()});
    return nodes;
}

// Drives of the tree's nodes that a mask lacks: other test programs map drives meanwhile, and
// a tree asks about a drive it has no shared answer for.
unsigned DrivesBeyond(TFxDirTree21& tree, DWORD mask) {
    unsigned n = 0;
    std::vector<Node> nodes = RootAndDrives(tree);
    for (size_t i = 1; i < nodes.size(); ++i) {
        std::wstring drive = DriveOfNodeText(nodes[i].text);
        if (!drive.empty() && !(mask & (1u << (towupper(drive[0]) - L'A')))) ++n;
    }
    return n;
}

std::string Shown(const std::vector<Node>& nodes) {
    std::string text;
    for (const Node& n : nodes) {
        char line[160];
        std::snprintf(line, sizeof(line), "[%ls %d %d] ", n.text.c_str(), n.image, n.selected);
        text += line;
    }
    return text;
}

int ShellSmallIcon(const std::wstring& path, UINT more) {
    SHFILEINFOW sfi{};
    SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | more);
    return sfi.iIcon;
}

}  // namespace

// First in this process: nothing has asked the shell before the thread.
TEST(ShellStart, TreesAndListsMadeAfterItFindWhatItAsked) {
    PrivateUserRegistry registry;
    ASSERT_TRUE(registry.Ok());
    const DWORD drivesAtStart = GetLogicalDrives();
    BeginShellStart();
    WaitForShellStart();
    WaitForShellStart();  // a second hand-over returns at once
    WaitForShellStartEnd();
    WaitForShellStartEnd();
    HIMAGELIST large = nullptr, small = nullptr;
    TFxFilelistView28::SystemImageLists(large, small);
    ASSERT_TRUE(large && small);
    const int count = ImageList_GetImageCount(large);
    // The lists' first paint finds the folders' picture there.
    SHFILEINFOW sfi{};
    ASSERT_TRUE(SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &sfi, sizeof(sfi),
                               SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    EXPECT_GE(sfi.iIcon, 0);
    EXPECT_EQ(ImageList_GetImageCount(large), count);
    DWORD stored = 0;
    ASSERT_TRUE(registry.Read(stored)) << "the thread found or added the parent picture";
    const unsigned questions = ShellInfo().RootQuestions(), comparisons = TFxFilelistView28::ParentImageComparisons();

    fw::TForm form;
    form.SetClientSize(800, 400);
    std::vector<std::unique_ptr<TFxDirTree21>> trees;
    std::unique_ptr<TFxFilelistView28> list;
    {
        TSharedRootAnswers shared;
        for (int i = 0; i < 4; ++i) {
            trees.push_back(std::make_unique<TFxDirTree21>(&form));
            trees.back()->SetBounds(i * 200, 0, 200, 300);
        }
        list = std::make_unique<TFxFilelistView28>(&form);
        for (auto& tree : trees) tree->Loaded();
    }
    // Nothing asked again, no picture compared or added.
    unsigned mapped = 0;
    for (auto& tree : trees) mapped = std::max(mapped, DrivesBeyond(*tree, drivesAtStart));
    EXPECT_EQ(ShellInfo().RootQuestions(), questions + mapped);
    EXPECT_EQ(TFxFilelistView28::ParentImageComparisons(), comparisons);
    EXPECT_EQ(list->ParentImageIndex(), static_cast<int>(stored));
    // A drive mapped meanwhile brings its own icon.
    if (mapped == 0) EXPECT_EQ(ImageList_GetImageCount(list->LargeImages()), count);
    EXPECT_EQ(ImageList_GetImageCount(list->SmallImages()), ImageList_GetImageCount(list->LargeImages()));

    // The nodes are what the shell says about each root now.
    std::vector<Node> nodes = RootAndDrives(*trees[0]);
    ASSERT_GE(nodes.size(), 2u);
    for (size_t i = 1; i < nodes.size(); ++i) {
        std::wstring root = DriveOfNodeText(nodes[i].text) + L"\\";
        ASSERT_EQ(root.size(), 3u) << nodes[i].text;
        SHFILEINFOW name{};
        SHGetFileInfoW(root.c_str(), 0, &name, sizeof(name), SHGFI_DISPLAYNAME);
        EXPECT_EQ(nodes[i].text, DriveNodeText(root[0], name.szDisplayName));
        EXPECT_EQ(nodes[i].image, ShellSmallIcon(root, 0)) << root;
        EXPECT_EQ(nodes[i].selected, ShellSmallIcon(root, SHGFI_OPENICON)) << root;
    }
    if (mapped == 0)
        for (auto& tree : trees) EXPECT_TRUE(RootAndDrives(*tree) == nodes) << Shown(RootAndDrives(*tree));

    // Once the sharing ends, a tree asks for itself again: the computer twice (made, loaded).
    const unsigned before = ShellInfo().RootQuestions();
    TFxDirTree21 later(&form);
    later.Loaded();
    EXPECT_EQ(ShellInfo().RootQuestions(), before + static_cast<unsigned>(RootAndDrives(later).size()) + 1);
    if (GetLogicalDrives() == drivesAtStart && mapped == 0)
        EXPECT_TRUE(RootAndDrives(later) == nodes) << Shown(RootAndDrives(later)) << "\n" << Shown(nodes);
}

// Without the thread, four trees built while sharing ask about each root once between them.
TEST(ShellStart, FourTreesSharingAskAboutEachRootOnce) {
    fw::TForm form;
    // Other test programs map drives now and then: the counts hold for a round without a change.
    for (int round = 0; round < 5; ++round) {
        const DWORD drives = GetLogicalDrives();
        const unsigned before = ShellInfo().RootQuestions();
        std::vector<std::unique_ptr<TFxDirTree21>> trees;
        {
            TSharedRootAnswers shared;
            for (int i = 0; i < 4; ++i) trees.push_back(std::make_unique<TFxDirTree21>(&form));
            for (auto& tree : trees) tree->Loaded();
        }
        const unsigned asked = ShellInfo().RootQuestions() - before;
        // The answers are forgotten with the sharing: a drive asked now is asked of the shell.
        ShellInfo().AskDriveRoot(L'C');
        const unsigned askedAfter = ShellInfo().RootQuestions() - before;
        if (GetLogicalDrives() != drives) continue;
        EXPECT_EQ(asked, static_cast<unsigned>(DriveCount()) + 1);
        for (auto& tree : trees) EXPECT_TRUE(RootAndDrives(*tree) == RootAndDrives(*trees[0]));
        EXPECT_EQ(askedAfter, asked + 1);
        return;
    }
    FAIL() << "the drives changed in every round";
}

// While the answers are shared, the drives there are and a drive's type are asked once (the
// start's thread asks them for the main window's trees and lists); afterwards at every call.
TEST(ShellStart, TheDrivesAndADrivesTypeAreSharedOnlyWhileTheRootAnswersAre) {
    const DWORD before = GetLogicalDrives();
    {
        TSharedRootAnswers shared;
        const DWORD asked = ShellInfo().AskLogicalDrives();
        EXPECT_TRUE(asked == before || asked == GetLogicalDrives());
        // An answer given by the start's thread stands for every tree built meanwhile.
        ShellInfo().KnowLogicalDrives(asked ^ (1u << 25));
        EXPECT_EQ(ShellInfo().AskLogicalDrives(), asked ^ (1u << 25));
        // A drive's type is its shared root answer's; a drive not asked about is asked of the system.
        TShellInfoCache::DriveRoot cd;
        cd.type = DRIVE_CDROM;
        ShellInfo().KnowDriveRoot(L'C', cd);
        EXPECT_EQ(ShellInfo().AskDriveType(L'c'), static_cast<UINT>(DRIVE_CDROM));
        EXPECT_EQ(ShellInfo().AskDriveType(L'Z'), GetDriveTypeW(L"Z:\\"));
    }
    const DWORD now = ShellInfo().AskLogicalDrives();
    EXPECT_TRUE(now == before || now == GetLogicalDrives());
    EXPECT_EQ(ShellInfo().AskDriveType(L'C'), static_cast<UINT>(DRIVE_FIXED));
}

// A drive's type asked while the answers are shared, before the start's thread has given that
// drive's root answer (the main window's lists read their folders meanwhile), is asked once.
TEST(ShellStart, ADrivesTypeAskedWhileSharingStandsUntilTheSharingEnds) {
    std::optional<DriveMapping> drive(std::in_place, static_cast<UINT>(DRIVE_CDROM));
    ASSERT_TRUE(drive->Mapped()) << drive->Error();
    const wchar_t letter = drive->Letter();
    const std::wstring root = drive->Root();
    {
        TSharedRootAnswers shared;
        EXPECT_EQ(ShellInfo().AskDriveType(letter), static_cast<UINT>(DRIVE_CDROM));
        drive.reset();
        ASSERT_NE(GetDriveTypeW(root.c_str()), static_cast<UINT>(DRIVE_CDROM));
        EXPECT_EQ(ShellInfo().AskDriveType(letter), static_cast<UINT>(DRIVE_CDROM));
    }
    EXPECT_EQ(ShellInfo().AskDriveType(letter), GetDriveTypeW(root.c_str()));
}
