// The list's context menu on real lists: its entries and captions, which entries are enabled
// for a selection, the SendTo folder's shortcuts, clicks by tag and by name, the real right click.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "explorer/FileListPopUp.h"
#include "explorer/FileListView.h"
#include "explorer/ShellLinks.h"
#include "framework/Clipboard.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ListPanes.h"
#include "tests/common/PrivateUserRegistry.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

// Leaves the list's in-place edit with Escape, as the user does.
void CancelEdit(TFxFilelistView28& list) {
    HWND edit = reinterpret_cast<HWND>(SendMessageW(list.Handle(), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr) << "no in-place edit";
    SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpUntil([&] { return !list.IsEditing(); }, 2000);
}

struct Entry {
    const wchar_t* name;
    const wchar_t* english;
    const wchar_t* italian;
    int tag;
};
// The top level in order; separators have no name.
const Entry kTopLevel[] = {
    {L"ItemOpen", L"&Open", L"&Apri", 1},
    {L"ItemView", L"&View", L"&An&teprima", 2},
    {L"", L"-", L"-", 0},
    {L"SubMenuSend", L"Se&nd To", L"In&via a", 3},
    {L"", L"-", L"-", 0},
    {L"ItemOpCut", L"Cu&t", L"Tagl&ia", 4},
    {L"ItemOpCopy", L"&Copy", L"&Copia", 5},
    {L"ItemOpPaste", L"&Paste", L"&Incolla", 6},
    {L"", L"-", L"-", 0},
    {L"ItemRename", L"&Rename", L"&Rin&omina", 7},
    {L"ItemDelete", L"&Delete", L"&Elimina", 8},
    {L"", L"-", L"-", 0},
    {L"ItemProperty", L"&Properties", L"&Propriet\u00e0", 9},
    {L"", L"-", L"-", 0},
    {L"ItemFolder", L"&New Folder...", L"&Nuova Cartella...", 10},
};
const Entry kSendTo[] = {
    {L"Send_To0", L"Any Folder ...", L"Cartella ...", 30},
    {L"Send_To1", L"Clipboard as Contents", L"Copia il contenuto negli appunti", 31},
    {L"Send_To2", L"Clipboard as FileName", L"Copia il nome negli appunti", 32},
    {L"Send_To3", L"DeskTop as ShortCut", L"Collegamento al Desktop", 33},
};

class FileListPopUp : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registry.Ok());
        sendTo = tmp.MakeFolder(L"SendTo");
        ASSERT_TRUE(registry.SetShellFolder(L"SendTo", sendTo));
        folder = tmp.MakeFolder(L"files");
        for (const wchar_t* name : {L"a.txt", L"b.TXT", L"page.htm", L"archive.zip", L"note.ini"})
            tmp.WriteFile(std::wstring(L"files\\") + name, "x");
        tmp.MakeFolder(L"files\\folder.txt");
        list().SetDirectory(folder);
    }
    TFxFilelistView28& list() { return w.left; }
    TFxFilelistView28PopUp& menu() { return *list().PopupMenu(); }
    bool Enabled(const std::wstring& name) { return menu().Find(name)->Enabled(); }
    PrivateUserRegistry registry;
    TempFolder tmp;
    std::wstring sendTo, folder;
    ListPanes w{L"Context menu"};
};

}  // namespace

TEST_F(FileListPopUp, EntriesInOrderWithTheirCaptionsTagsAndGlyphs) {
    for (TLanguage language : {lnEnglish, lnItalian}) {
        list().SetLanguage(language);
        ASSERT_NE(list().PopupMenu(), nullptr);
        fw::TMenuItem& root = menu().Items();
        ASSERT_EQ(root.Count(), 15);
        for (int i = 0; i < 15; ++i) {
            const Entry& e = kTopLevel[i];
            fw::TMenuItem* item = root.Items(i);
            EXPECT_EQ(item->Name(), e.name) << i;
            EXPECT_EQ(item->Caption(), language == lnItalian ? e.italian : e.english) << i;
            EXPECT_EQ(item->Tag(), e.tag) << i;
            EXPECT_EQ(item->IsSeparator(), e.tag == 0) << i;
            if (e.tag) EXPECT_NE(item->Bitmap(), nullptr) << i;
            EXPECT_FALSE(item->Checked());
        }
        fw::TMenuItem* send = menu().SubMenuSend();
        ASSERT_EQ(send->Count(), 4);  // the test's SendTo folder is empty
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(send->Items(i)->Name(), kSendTo[i].name);
            EXPECT_EQ(send->Items(i)->Caption(), language == lnItalian ? kSendTo[i].italian : kSendTo[i].english);
            EXPECT_EQ(send->Items(i)->Tag(), kSendTo[i].tag);
            EXPECT_NE(send->Items(i)->Bitmap(), nullptr);
        }
    }
}

TEST_F(FileListPopUp, EnabledEntriesFollowTheSelection) {
    ClipboardLock lock;
    ClearClipboard();
    const struct {
        std::vector<std::wstring> selected;
        bool view, rename, contents;
    } cases[] = {
        {{L"a.txt"}, true, true, true},
        {{L"a.txt", L"b.TXT"}, true, false, false},
        {{L"page.htm"}, true, true, false},
        {{L"archive.zip"}, false, true, false},
        {{L"note.ini"}, true, true, true},
        {{L"folder.txt"}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first selected: " << c.selected.front().size() << " chars, "
                                        << c.selected.size() << " selected");
        list().ClearSelection();
        for (const std::wstring& name : c.selected) list().SetItemSelected(RowOf(list(), name), true);
        menu().UpdateItemStates();
        for (const wchar_t* name : {L"ItemOpen", L"SubMenuSend", L"ItemOpCut", L"ItemOpCopy", L"ItemDelete",
                                    L"ItemProperty", L"ItemFolder", L"Send_To0", L"Send_To2", L"Send_To3"})
            EXPECT_TRUE(Enabled(name)) << std::wstring(name).size();
        EXPECT_EQ(Enabled(L"ItemView"), c.view);
        EXPECT_EQ(Enabled(L"ItemRename"), c.rename);
        EXPECT_EQ(Enabled(L"Send_To1"), c.contents);
        EXPECT_FALSE(Enabled(L"ItemOpPaste"));
    }
}

TEST_F(FileListPopUp, WithoutSelectionOnlyPasteAndNewFolder) {
    ClipboardLock lock;
    ClearClipboard();
    list().ClearSelection();
    menu().UpdateItemStates();
    for (const wchar_t* name : {L"ItemOpen", L"ItemView", L"SubMenuSend", L"ItemOpCut", L"ItemOpCopy", L"ItemRename",
                                L"ItemDelete", L"ItemProperty", L"ItemOpPaste"})
        EXPECT_FALSE(Enabled(name)) << std::wstring(name).size();
    EXPECT_TRUE(Enabled(L"ItemFolder"));
    ASSERT_TRUE(fw::PutFileDropList({tmp / L"files\\a.txt"}, fw::kDropEffectCopy));
    menu().UpdateItemStates();
    EXPECT_TRUE(Enabled(L"ItemOpPaste"));
    ClearClipboard();
    // Paths the list keeps from its own copy enable Paste as well.
    ASSERT_TRUE(SelectOnly(list(), {L"a.txt"}));
    list().CutCopy(0);
    ClearClipboard();
    list().ClearSelection();
    menu().UpdateItemStates();
    EXPECT_TRUE(Enabled(L"ItemOpPaste"));
}

TEST_F(FileListPopUp, NoMenuInTheDrivesView) {
    list().SetDirectory(L"My Computer");
    menu().UpdateItemStates();
    EXPECT_FALSE(Enabled(L"ItemFolder"));
    DialogExpectations boxes;
    RECT r;
    GetClientRect(list().Handle(), &r);
    bool opened = false;
    WhileModal([&] {
        opened = opened || !OpenMenus().empty();
        EndMenu();
        return true;
    });
    PostRightClick(list().Handle(), {r.right / 2, r.bottom / 2});
    PumpFor(300);
    EXPECT_FALSE(opened);
}

TEST_F(FileListPopUp, ShortcutsOfTheSendToFolder) {
    const std::wstring first = tmp.MakeFolder(L"first target");
    const std::wstring second = tmp.MakeFolder(L"second target");
    ASSERT_TRUE(SaveShortcut(sendTo + L"\\First.lnk", first, L"", L""));
    ASSERT_TRUE(SaveShortcut(sendTo + L"\\Second \u4e2d.lnk", second, L"", L""));
    ASSERT_TRUE(SaveShortcut(sendTo + L"\\Editor.lnk", L"C:\\windows\\notepad.exe", L"", L""));
    tmp.WriteFile(L"SendTo\\readme.txt", "not a shortcut");
    // The folder is read when the menu is built, as on a language change.
    list().SetLanguage(lnItalian);
    fw::TMenuItem* send = menu().SubMenuSend();
    ASSERT_EQ(send->Count(), 7);
    ASSERT_EQ(menu().SendToLinks().size(), 3u);
    std::vector<std::wstring> captions;
    for (int n = 4; n < 7; ++n) {
        fw::TMenuItem* item = send->Items(n);
        EXPECT_EQ(item->Name(), L"Send_To" + std::to_wstring(n));
        EXPECT_EQ(item->Tag(), 30 + n);
        const std::wstring& link = menu().SendToLinks()[static_cast<size_t>(n - 4)];
        SHFILEINFOW info{};
        SHGetFileInfoW(link.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | SHGFI_SMALLICON);
        EXPECT_EQ(item->Caption(), info.szDisplayName);
        EXPECT_EQ(item->ImageIndex(), info.iIcon);
        EXPECT_NE(item->Bitmap(), nullptr);
        EXPECT_EQ(item->Caption().find(L".lnk"), std::wstring::npos);
        captions.push_back(item->Caption());
    }
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Editor", L"First", L"Second \u4e2d"}));
    menu().UpdateItemStates();
    for (int n = 4; n < 7; ++n) EXPECT_TRUE(send->Items(n)->Enabled());

    // Clicking a shortcut's entry copies the selection to its folder.
    ASSERT_TRUE(SelectOnly(list(), {L"a.txt"}));
    for (int n = 4; n < 7; ++n) {
        if (send->Items(n)->Caption() == L"Second \u4e2d") menu().ItemClick(send->Items(n));
    }
    EXPECT_TRUE(FileExists(second + L"\\a.txt"));
    EXPECT_FALSE(FileExists(first + L"\\a.txt"));
}

// Entry numbers have more than two digits past the 96th shortcut; those entries still find theirs.
TEST_F(FileListPopUp, ShortcutsBeyondTheNinetySixth) {
    const std::wstring last = tmp.MakeFolder(L"last target");
    for (int n = 0; n < 99; ++n)
        ASSERT_TRUE(SaveShortcut(sendTo + L"\\link " + std::to_wstring(n) + L".lnk", n == 98 ? last : folder, L"", L""));
    list().SetLanguage(lnItalian);
    fw::TMenuItem* send = menu().SubMenuSend();
    ASSERT_EQ(send->Count(), 103);
    ASSERT_EQ(menu().SendToLinks().size(), 99u);
    // The entry whose link leads to the last target, wherever the folder listed it.
    fw::TMenuItem* entry = nullptr;
    for (int n = 4; n < 103; ++n)
        if (send->Items(n)->Caption() == L"link 98") entry = send->Items(n);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(SelectOnly(list(), {L"a.txt"}));
    menu().ItemClick(entry);
    EXPECT_TRUE(FileExists(last + L"\\a.txt"));
    EXPECT_EQ(menu().Find(L"Send_To102")->Tag(), 132);
}

TEST_F(FileListPopUp, ClicksByTagAndByNameNumber) {
    ClipboardLock lock;
    ClearClipboard();
    ASSERT_TRUE(SelectOnly(list(), {L"a.txt", L"b.TXT"}));
    fw::TMenuItem& root = menu().Items();
    menu().ItemClick(root.Find(L"ItemOpCopy"));
    EXPECT_EQ(list().ClipFiles().size(), 2u);
    EXPECT_EQ(fw::GetFileDropList().size(), 2u);
    menu().ItemClick(root.Find(L"Send_To2"));
    EXPECT_EQ(fw::GetClipboardText(), folder + L"\\a.txt\r\n" + folder + L"\\b.TXT");
    // The submenu entry and the separators do nothing of their own.
    menu().ItemClick(root.Find(L"SubMenuSend"));
    menu().ItemClick(root.Items(2));
    EXPECT_EQ(fw::GetClipboardText(), folder + L"\\a.txt\r\n" + folder + L"\\b.TXT");
    menu().ItemClick(root.Find(L"ItemOpCut"));
    DWORD effect = 0;
    EXPECT_EQ(fw::GetFileDropList(&effect).size(), 2u);
    EXPECT_EQ(effect, fw::kDropEffectMove);
    ASSERT_TRUE(SelectOnly(list(), {L"note.ini"}));
    menu().ItemClick(root.Find(L"ItemRename"));
    EXPECT_TRUE(list().IsEditing());
    CancelEdit(list());
    menu().ItemClick(root.Find(L"ItemFolder"));
    EXPECT_TRUE(FolderExists(folder + L"\\New Folder"));
    CancelEdit(list());
    ASSERT_TRUE(SelectOnly(list(), {L"folder.txt"}));
    menu().ItemClick(root.Find(L"ItemOpen"));
    EXPECT_EQ(list().Directory(), folder + L"\\folder.txt\\");
}

TEST_F(FileListPopUp, LanguageChangeRebuildsAndSwitchesTheMenuOn) {
    list().SetLanguage(lnEnglish);
    list().SetPopUpMenuEnabled(false);
    EXPECT_EQ(list().PopupMenu(), nullptr);
    // The same language again changes nothing, the menu stays off.
    list().SetLanguage(lnEnglish);
    EXPECT_EQ(list().PopupMenu(), nullptr);
    list().SetLanguage(lnGerman);
    ASSERT_NE(list().PopupMenu(), nullptr);
    EXPECT_TRUE(list().PopUpMenuEnabled());
    EXPECT_EQ(menu().List(), &list());
    EXPECT_NE(menu().Find(L"ItemOpen")->Caption(), L"&Open");
}

// needs-focus: the menu takes the keyboard while it is open.
TEST_F(FileListPopUp, RightClickOpensTheMenuBesideThePointInItalian) {
    list().SetLanguage(lnItalian);
    ASSERT_TRUE(SelectOnly(list(), {L"a.txt"}));
    RECT row = list().ItemRect(RowOf(list(), L"a.txt"));
    const POINT click{row.left + 20, (row.top + row.bottom) / 2};
    POINT screen = click;
    ClientToScreen(list().Handle(), &screen);
    RECT shown{};
    int menusSeen = 0;
    WhileModal([&] {
        std::vector<HWND> menus = OpenMenus();
        if (menus.empty()) return false;
        if (menusSeen == 0) {
            GetWindowRect(menus[0], &shown);
            SaveScreenshot(menus[0], L"list-context-menu-italian");
            // Down to "Invia a" (the fourth line) and into its submenu.
            for (int i = 0; i < 3; ++i) PostKey(menus[0], VK_DOWN);
            PostKey(menus[0], VK_RIGHT);
            menusSeen = 1;
            return false;
        }
        if (menus.size() < 2) return false;
        SaveScreenshot(menus[1], L"list-context-menu-italian-send-to");
        menusSeen = 2;
        EndMenu();
        return true;
    });
    PostRightClick(list().Handle(), click);
    PumpUntil([&] { return menusSeen == 2 && OpenMenus().empty(); });
    EXPECT_EQ(menusSeen, 2);
    EXPECT_EQ(shown.left, screen.x + 10);
    EXPECT_EQ(shown.top, screen.y + 10);
}

TEST_F(FileListPopUp, MenuKeyOpensItAtTheSelectedRow) {
    ASSERT_TRUE(SelectOnly(list(), {L"b.TXT"}));
    RECT row = list().ItemRect(RowOf(list(), L"b.TXT"));
    POINT corner{row.left, row.top};
    ClientToScreen(list().Handle(), &corner);
    RECT shown{};
    WhileModal([&] {
        std::vector<HWND> menus = OpenMenus();
        if (menus.empty()) return false;
        GetWindowRect(menus[0], &shown);
        EndMenu();
        return true;
    });
    // What the menu key and Shift+F10 send: no point of their own.
    SendMessageW(list().Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list().Handle()), -1);
    EXPECT_EQ(shown.left, corner.x + 10);
    EXPECT_EQ(shown.top, corner.y + 10);
}
