// A shell folder's menu on a fixture folder: its entries with the shell's names and icons,
// a folder's sub-menu filled when it opens, and an entry chosen.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include "framework/ShellFolderMenu.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

std::vector<std::wstring> Captions(HMENU menu) {
    std::vector<std::wstring> captions;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        captions.push_back(text);
    }
    return captions;
}

struct Seen {
    fw::TShellFolderMenu* menu = nullptr;
    std::vector<std::wstring> top, sub;
    bool iconsShown = true;
    UINT innerCommand = 0;
};
Seen g_seen;

// Inside the menu's own loop: looks at the open menu, opens the folder's sub-menu as hovering
// over it does, looks again, and closes the menu.
void CALLBACK LookIntoMenu(HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return;
    KillTimer(nullptr, id);
    HMENU menu = g_seen.menu->Handle();
    g_seen.top = Captions(menu);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_BITMAP;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (!info.hbmpItem) g_seen.iconsShown = false;
    }
    SaveScreenshot(popup, L"shell-folder-menu");
    HMENU sub = GetSubMenu(menu, 0);
    if (sub) {
        SendMessageW(g_seen.menu->Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), 0);
        g_seen.sub = Captions(sub);
        g_seen.innerCommand = GetMenuItemID(sub, 0);
    }
    EndMenu();
}

}  // namespace

TEST(ShellFolderMenu, FoldersFirstWithSubMenusFilledWhenOpenedAndAChoiceOpensTheEntry) {
    TempFolder folder;
    folder.WriteFile(L"Sub & more\\inner.txt", "i");
    folder.WriteFile(L"b.txt", "b");
    folder.WriteFile(L"\u03a8 a.txt", "a");
    fw::TShellFolderMenu menu(folder.Path());
    std::vector<std::wstring> opened, links;
    menu.Open = [&](LPCITEMIDLIST pidl) {
        wchar_t path[MAX_PATH] = {};
        SHGetPathFromIDListW(pidl, path);
        opened.push_back(path);
        return true;
    };
    menu.OnLinkClick = [&](fw::TShellFolderMenu*, const std::wstring&, const std::wstring& link) {
        links.push_back(link);
    };
    g_seen = Seen{&menu};
    SetTimer(nullptr, 0, 30, LookIntoMenu);
    menu.Popup(100, 100);

    // The shell's display names (extensions as the shell shows them), folders first; an
    // ampersand in a name stays one.
    ASSERT_EQ(g_seen.top.size(), 3u);
    EXPECT_EQ(g_seen.top[0], L"Sub && more");
    EXPECT_TRUE(g_seen.iconsShown);
    ASSERT_EQ(g_seen.sub.size(), 1u);
    EXPECT_EQ(g_seen.sub[0].substr(0, 5), L"inner");
    EXPECT_TRUE(opened.empty());

    // Choosing the inner file opens it, after telling its link text.
    menu.Choose(g_seen.innerCommand);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], folder / L"Sub & more\\inner.txt");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], folder / L"Sub & more\\inner.txt");
    EXPECT_EQ(menu.PathOf(g_seen.innerCommand), folder / L"Sub & more\\inner.txt");
}

namespace {
std::vector<std::wstring> g_top;
fw::TShellFolderMenu* g_menu = nullptr;
void CALLBACK LookAndClose(HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return;
    KillTimer(nullptr, id);
    g_top = Captions(g_menu->Handle());
    EndMenu();
}
}  // namespace

TEST(ShellFolderMenu, AnEmptyFolderShowsOneDisabledEntryAFolderMadeAfterItsMenuShowsAndTheControlPanelListsItsApplets) {
    TempFolder empty;
    fw::TShellFolderMenu menu(empty.Path());
    g_menu = &menu;
    SetTimer(nullptr, 0, 30, LookAndClose);
    menu.Popup(100, 100);
    ASSERT_EQ(g_top.size(), 1u);
    EXPECT_EQ(g_top[0], L"(vuoto)");
    EXPECT_EQ(GetMenuState(menu.Handle(), 0, MF_BYPOSITION) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));

    // The folder is looked up when the menu first opens, not when it is made.
    TempFolder parent;
    fw::TShellFolderMenu later(parent / L"later");
    parent.WriteFile(L"later\\x.txt", "x");
    g_menu = &later;
    g_top.clear();
    SetTimer(nullptr, 0, 30, LookAndClose);
    later.Popup(100, 100);
    ASSERT_EQ(g_top.size(), 1u);
    EXPECT_EQ(g_top[0].substr(0, 1), L"x");

    // The Control Panel is a virtual folder: its applets are entries, none a sub-menu.
    fw::TShellFolderMenu controls(CSIDL_CONTROLS, false);
    g_menu = &controls;
    g_top.clear();
    SetTimer(nullptr, 0, 30, LookAndClose);
    controls.Popup(100, 100);
    EXPECT_FALSE(g_top.empty());
    for (int i = 0; i < GetMenuItemCount(controls.Handle()); ++i) EXPECT_EQ(GetSubMenu(controls.Handle(), i), nullptr);
    g_menu = nullptr;
}
