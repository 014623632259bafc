// The tree's context menu (items, captions, enabling, position, clicks) and its network drive
// commands with their dialog, on real windows and fixture drives.
// needs-focus: the menu and the dialog are shown for real and take the focus.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "explorer/DirTree.h"
#include "explorer/DirTreePopUp.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FolderContentsWindow.h"
#include "explorer/NetPathDlg.h"
#include "explorer/ShellHelpers.h"
#include "framework/Form.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

struct Item {
    const wchar_t* name;
    int tag;
    const wchar_t* english;
    const wchar_t* italian;
};
// Separators have no name and tag 0.
const Item kItems[] = {
    {L"AddNode", 1, L"&New Folder", L"&Nuova Cartella"},
    {L"EditNode", 2, L"&Rename Folder", L"&Rinomina Cartella"},
    {L"DelNode", 3, L"&Delete Folder", L"&Elimina Cartella"},
    {L"", 0, L"", L""},
    {L"CutNode", 4, L"Cu&t", L"Ta&glia"},
    {L"CopyNode", 5, L"&Copy", L"&Copia"},
    {L"PasteNode", 6, L"&Paste", L"&Incolla"},
    {L"", 0, L"", L""},
    {L"GetTreeSize", 7, L"Tree &Size", L"&Dimensioni elenco"},
    {L"ShowFolderContents", 8, L"&Folder Contents", L"Co&ntenuto Cartella"},
    {L"", 0, L"", L""},
    {L"ConnectNetResource", 9, L"&Map Network Drive ...", L"Connetti &unit\u00e0 di rete..."},
    {L"DisConnectNetResource", 10, L"Dis&Connect Network Drive", L"Dis&connetti unit\u00e0 di rete"},
    {L"", 0, L"", L""},
    {L"ItemProperty", 11, L"&Property", L"&Propriet\u00e0"},
};

class TreeMenu : public testing::Test {
protected:
    void SetUp() override {
        if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
        ASSERT_TRUE(drive.Mapped()) << drive.Error();
        drive.Files()->WriteFile(L"Docs\\note.txt", "n");
        drive.Files()->MakeFolder(L"Other");
        form.SetCaption(L"Tree menu");
        form.SetBounds(30, 30, 360, 420);
        tree.SetAlign(fw::TAlign::alClient);
        tree.Loaded();
        form.Show();
        SetForegroundWindow(form.Handle());
        PumpFor(20);
    }
    TFxDirTree21PopUp& Menu() { return *tree.PopupMenu(); }
    bool On(const wchar_t* name) { return Menu().Find(name)->Enabled(); }
    // The enabled items, in menu order.
    std::vector<std::wstring> EnabledFor(fw::TTreeNode node) {
        tree.Select(node);
        Menu().UpdateItemStates();
        std::vector<std::wstring> on;
        for (const Item& item : kItems)
            if (item.tag && On(item.name)) on.push_back(item.name);
        return on;
    }

    DriveMapping drive{DRIVE_FIXED};
    fw::TForm form;
    TFxDirTree21 tree{&form};
};

}  // namespace

TEST(NetPathDlg, OffersTheLettersAfterTheHighestInUse) {
    auto bits = [](std::initializer_list<char> letters) {
        DWORD mask = 0;
        for (char c : letters) mask |= 1u << (c - 'A');
        return mask;
    };
    std::vector<std::wstring> afterE = OfferedDriveLetters(bits({'A', 'B', 'C', 'D', 'E'}));
    ASSERT_EQ(afterE.size(), 21u);
    EXPECT_EQ(afterE.front(), L"F:");
    EXPECT_EQ(afterE.back(), L"Z:");
    EXPECT_EQ(OfferedDriveLetters(bits({'C', 'X'})), (std::vector<std::wstring>{L"Y:", L"Z:"}));
    // Z: in use: the free letters from C: on.
    EXPECT_EQ(OfferedDriveLetters(bits({'A', 'C', 'D', 'F', 'Z'})).front(), L"E:");
    EXPECT_EQ(OfferedDriveLetters(bits({'A', 'C', 'D', 'F', 'Z'})).size(), 20u);
    EXPECT_TRUE(OfferedDriveLetters(0x3FFFFFF).empty());
    EXPECT_EQ(OfferedDriveLetters(0).size(), 26u);
}

TEST_F(TreeMenu, ItemsInOrderWithCaptionsTagsAndGlyphsInBothLanguages) {
    for (TLanguage language : {lnItalian, lnEnglish}) {
        tree.SetLanguage(language);
        ASSERT_NE(tree.PopupMenu(), nullptr);
        fw::TMenuItem& root = Menu().Items();
        ASSERT_EQ(root.Count(), static_cast<int>(std::size(kItems)));
        for (int i = 0; i < root.Count(); ++i) {
            const Item& e = kItems[i];
            fw::TMenuItem* item = root.Items(i);
            EXPECT_EQ(item->IsSeparator(), e.tag == 0) << i;
            if (!e.tag) continue;
            EXPECT_EQ(item->Name(), e.name);
            EXPECT_EQ(item->Tag(), e.tag);
            EXPECT_EQ(item->Caption(), language == lnItalian ? e.italian : e.english);
            EXPECT_NE(item->Bitmap(), nullptr) << i;
        }
    }
    tree.SetPopUpMenuEnabled(false);
    EXPECT_EQ(tree.PopupMenu(), nullptr);
    tree.SetLanguage(lnItalian);  // a new language brings the menu back
    EXPECT_NE(tree.PopupMenu(), nullptr);
}

TEST_F(TreeMenu, EnablingFollowsTheSelectedNode) {
    const std::vector<std::wstring> network{L"ConnectNetResource", L"DisConnectNetResource"};
    EXPECT_EQ(EnabledFor(tree.FirstNode()), network);
    tree.OpenPath(drive.Root());
    EXPECT_EQ(EnabledFor(tree.Selected()),
              (std::vector<std::wstring>{L"AddNode", L"GetTreeSize", L"ShowFolderContents", L"ConnectNetResource",
                                         L"DisConnectNetResource", L"ItemProperty"}));
    tree.OpenPath(drive.Root() + L"Docs");
    std::vector<std::wstring> folder = EnabledFor(tree.Selected());
    EXPECT_EQ(std::count(folder.begin(), folder.end(), L"PasteNode"), 0);
    EXPECT_EQ(folder.size(), 10u);
    // After a copy, Paste comes on other folders, never on a drive.
    tree.MarkFolder(0);
    tree.OpenPath(drive.Root() + L"Other");
    folder = EnabledFor(tree.Selected());
    EXPECT_EQ(std::count(folder.begin(), folder.end(), L"PasteNode"), 1);
    tree.OpenPath(drive.Root());
    std::vector<std::wstring> atDrive = EnabledFor(tree.Selected());
    EXPECT_EQ(std::count(atDrive.begin(), atDrive.end(), L"PasteNode"), 0);
}

TEST_F(TreeMenu, ARightClickSelectsTheNodeAndOpensTheMenuBesideThePoint) {
    tree.OpenPath(drive.Root() + L"Other");
    tree.OpenPath(drive.Root());
    fw::TTreeNode docs;
    for (fw::TTreeNode c = tree.Selected().FirstChild(); c; c = c.NextSibling())
        if (c.Text() == L"Docs") docs = c;
    ASSERT_TRUE(docs);
    RECT r{};
    ASSERT_TRUE(TreeView_GetItemRect(tree.Handle(), docs.ItemId(), &r, TRUE));
    POINT click{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    POINT screen = click;
    ClientToScreen(tree.Handle(), &screen);
    RECT shown{};
    bool seen = false;
    WhileModal([&] {
        std::vector<HWND> menus = OpenMenus();
        if (menus.empty()) return false;
        GetWindowRect(menus[0], &shown);
        SaveScreenshot(menus[0], L"tree-context-menu");
        seen = true;
        EndMenu();
        return true;
    });
    PostRightClick(tree.Handle(), click);
    PumpUntil([&] { return seen && OpenMenus().empty(); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(shown.left, screen.x + 10);
    EXPECT_EQ(shown.top, screen.y + 10);
    EXPECT_TRUE(tree.Selected() == docs);
}

TEST_F(TreeMenu, ClicksRunTheirOperations) {
    tree.OpenPath(drive.Root() + L"Docs");
    {
        DialogExpectations boxes;
        boxes.Expect(L"Information", L"Folder \"Docs\"", IDOK);
        Menu().ItemClick(Menu().Find(L"GetTreeSize"));
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    Menu().ItemClick(Menu().Find(L"ShowFolderContents"));
    ASSERT_NE(tree.ContentsWindow(), nullptr);
    EXPECT_EQ(tree.ContentsWindow()->List()->Count(), 1);
    tree.ContentsWindow()->Accept();
    Menu().ItemClick(Menu().Find(L"CopyNode"));
    EXPECT_TRUE(tree.PastePending());
    EXPECT_EQ(ClipOperation, 0);
    Menu().ItemClick(Menu().Find(L"CutNode"));
    EXPECT_EQ(ClipOperation, 2);
    // No name or no tag: nothing runs.
    fw::TMenuItem* separator = Menu().Items().Items(3);
    Menu().ItemClick(separator);
    Menu().ItemClick(nullptr);
}

TEST_F(TreeMenu, MapNetworkDriveShowsTheDialogAndTellsTheSystemsAnswer) {
    tree.OpenPath(drive.Root() + L"Docs");
    std::wstring before = tree.SelectedPath();
    HWND dialog = nullptr;
    std::vector<std::wstring> items;
    std::wstring proposed, caption;
    bool reconnectTicked = false;
    {
        DialogExpectations boxes;
        boxes.ExpectShown(L"Connetti unit\u00e0 di rete");
        // No network under Wine: the system's answer is told in the box.
        boxes.Expect(L"Errore di connessione", L"Impossibile connettere a causa di un errore:", IDOK);
        WhileModal([&] {
            dialog = FindTopWindow(L"Connetti unit\u00e0 di rete");
            if (!dialog) return false;
            TNetPathDlg& d = *tree.NetDialogs().back();
            items = d.Form().DriveBox().Items();
            proposed = d.Form().DriveBox().Text();
            reconnectTicked = d.Form().ReconnectBox().Checked();
            d.Form().PathBox().SetText(L"\\\\server\\share");
            SaveScreenshot(dialog, L"tree-net-connect-dialog");
            d.Form().ConnectButton().Click();
            return true;
        });
        tree.ConnectNetDrive(L"");
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(items, OfferedDriveLetters(GetLogicalDrives()));
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(proposed, items.front());
    EXPECT_TRUE(reconnectTicked);
    EXPECT_EQ(tree.NetDialogs().back()->Path(), L"\\\\server\\share");
    EXPECT_EQ(tree.SelectedPath(), before);

    // Cancelled: nothing is asked of the system.
    DialogExpectations boxes;
    boxes.Expect(L"Connetti unit\u00e0 di rete", L"", IDCANCEL);
    tree.ConnectNetDrive(L"\\\\other\\share");
    EXPECT_EQ(tree.NetDialogs().back()->Path(), L"\\\\other\\share");
    EXPECT_EQ(tree.NetDialogs().size(), 2u);
    EXPECT_EQ(tree.SelectedPath(), before);
}

TEST_F(TreeMenu, DisconnectWithoutANetworkChangesNothing) {
    tree.OpenPath(drive.Root() + L"Docs");
    std::wstring before = tree.SelectedPath();
    tree.DisconnectNetDrive();
    EXPECT_EQ(tree.SelectedPath(), before);
}
