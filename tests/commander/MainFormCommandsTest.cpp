// The main window's buttons, menus and keys on fixture folders of a drive of its own, in the
// real window (needs-focus: keys go through the window's own message loop).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <array>
#include <cstring>
#include <memory>

#include "commander/MainForm.h"
#include "commander/SearchFileMainForm.h"
#include "commander/ShellCommands.h"
#include "commander/SystemFolders.h"
#include "explorer/NetPathDlg.h"
#include "framework/Application.h"
#include "framework/Clipboard.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/KeyboardState.h"
#include "tests/common/ListPanes.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

// Closes the next popup menu this thread opens from inside the menu's own loop, after a
// screenshot of it. (Keys posted into Wine's menu loop are now and then lost, so the tests
// choose the item through its own Click once the menu that the arrow opened has closed.)
struct MenuSeen {
    std::wstring screenshot;
    bool shown = false;
};
MenuSeen g_menu;

void CALLBACK CloseOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return;  // not open yet: the timer comes again
    KillTimer(nullptr, id);
    g_menu.shown = true;
    if (!g_menu.screenshot.empty()) SaveScreenshot(popup, g_menu.screenshot);
    EndMenu();
}

// Returns the timer, which the caller ends when no menu may come.
UINT_PTR CloseNextMenu(const std::wstring& screenshot = L"") {
    g_menu = MenuSeen{screenshot, false};
    return SetTimer(nullptr, 0, 30, CloseOpenMenu);
}

// Opens a toolbar button's drop-down as its arrow does.
void OpenDropDown(fw::TToolButton* button) {
    NMTOOLBARW nm{};
    nm.hdr.hwndFrom = button->ToolBar()->Handle();
    nm.hdr.code = TBN_DROPDOWN;
    nm.iItem = button->Id();
    SendMessageW(GetParent(button->ToolBar()->Handle()), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

std::string Narrow(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

void WriteAt(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << Narrow(path);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// A click through the message queue, so that the control sees the press and the release.
void PostClick(HWND hwnd, int x, int y) {
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    PumpFor(30);
}

// The main window with each pane showing a folder of its own on one fixture drive.
struct Commands : ::testing::Test {
    DriveMapping drive{DRIVE_FIXED};
    std::unique_ptr<TFormCommander> form;
    std::wstring folders[4];
    std::vector<TShellRequest> requests;

    void SetUp() override {
        ASSERT_TRUE(drive.Mapped()) << drive.Error();
        form = std::make_unique<TFormCommander>();
        form->ShellStarter = [this](const TShellRequest& r) {
            requests.push_back(r);
            return true;
        };
        form->Show();
        PumpFor(20);
        static const wchar_t* const names[] = {L"Left", L"Right", L"Left-Bottom", L"Right-Bottom"};
        for (int pane = 0; pane < 4; ++pane) {
            drive.Files()->MakeFolder(names[pane]);
            folders[pane] = drive.Root() + names[pane];
            ShowFolder(pane, folders[pane]);
        }
    }
    fw::TDirectoryEdit* Edit(int pane) const {
        fw::TDirectoryEdit* const edits[] = {form->commandleft, form->commandright, form->commandleftbot,
                                             form->commandrightbot};
        return edits[pane];
    }
    void ShowFolder(int pane, const std::wstring& folder) {
        Edit(pane)->SetText(folder);
        ASSERT_EQ(form->PaneList(pane)->Directory(), folder + L"\\");
    }
    // Activates a pane as a click on its caption bar does.
    void Activate(int pane) {
        fw::TCaptionPanel* const panels[] = {form->PanelLeftGen, form->PanelRightGen, form->PanelLeftGenBott,
                                             form->PanelRightGenBott};
        const RECT bar = panels[pane]->BoundsInHost();
        ClickAt(form->Handle(), bar.left + 40, bar.top + 6);
        ASSERT_EQ(form->ActivePane, pane);
    }
    // Posts a key to the focused control, as typed.
    void Type(WORD vk) {
        HWND focus = GetFocus();
        PostKey(focus ? focus : form->Handle(), vk);
        PumpFor(50);
    }
};

}  // namespace

TEST_F(Commands, EveryCopyAndMoveButtonJoinsItsTwoPanes) {
    ClipboardLock clipboard;
    ShellDialogAnswers shellBoxes;  // none expected: the targets are empty
    struct Case {
        const wchar_t* button;
        int source, target;
        bool move;
    };
    const Case cases[] = {
        {L"ToolButton2", 0, 1, false},  {L"ToolButton3", 0, 2, false},  {L"ToolButton4", 0, 1, true},
        {L"ToolButton5", 0, 2, true},   {L"ToolButton10", 1, 0, false}, {L"ToolButton11", 1, 3, false},
        {L"ToolButton12", 1, 0, true},  {L"ToolButton13", 1, 3, true},  {L"ToolButton18", 2, 3, false},
        {L"ToolButton19", 2, 0, false}, {L"ToolButton20", 2, 3, true},  {L"ToolButton21", 2, 0, true},
        {L"ToolButton26", 3, 2, false}, {L"ToolButton27", 3, 1, false}, {L"ToolButton28", 3, 2, true},
        {L"ToolButton29", 3, 1, true},
    };
    auto names = [](const Case& c) {
        std::wstring b = c.button;
        return std::array<std::wstring, 3>{b + L" file.txt", b + L".doc", b + L" folder"};
    };
    // Each button's own files and folder wait in its source pane's folder.
    for (const Case& c : cases) {
        auto [file, other, folder] = names(c);
        const std::wstring& from = folders[c.source];
        WriteAt(from + L"\\" + file, "one");
        WriteAt(from + L"\\" + other, "two");
        CreateDirectoryW((from + L"\\" + folder).c_str(), nullptr);
        WriteAt(from + L"\\" + folder + L"\\inner.txt", "three");
    }
    for (int pane = 0; pane < 4; ++pane) form->PaneList(pane)->UpdateFileList();

    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.button));
        fw::TToolButton* button = form->ToolButton(c.button);
        ASSERT_NE(button, nullptr);
        // The button sits in its source pane's toolbar.
        EXPECT_EQ(form->PaneOfToolBar(button->ToolBar()), c.source);
        auto [file, other, folder] = names(c);
        const std::wstring& from = folders[c.source];
        const std::wstring& to = folders[c.target];
        TFxFilelistView28& source = *form->PaneList(c.source);
        TFxFilelistView28& target = *form->PaneList(c.target);
        ASSERT_TRUE(SelectOnly(source, {file, other, folder}));

        button->Click();

        for (const std::wstring& name : {file, other, folder}) EXPECT_TRUE(HasEntry(target, name)) << Narrow(name);
        EXPECT_EQ(ReadFileBytes(to + L"\\" + file), "one");
        EXPECT_EQ(ReadFileBytes(to + L"\\" + other), "two");
        EXPECT_EQ(ReadFileBytes(to + L"\\" + folder + L"\\inner.txt"), "three");
        // A move leaves nothing behind; a copy leaves the sources as they were.
        EXPECT_EQ(FileExists(from + L"\\" + file), !c.move);
        EXPECT_EQ(FolderExists(from + L"\\" + folder), !c.move);
        // The other two panes' folders are untouched.
        for (int pane = 0; pane < 4; ++pane) {
            if (pane == c.source || pane == c.target) continue;
            EXPECT_FALSE(FileExists(folders[pane] + L"\\" + file));
        }
    }
    EXPECT_TRUE(shellBoxes.Seen().empty());
    ClearClipboard();
}

TEST_F(Commands, TheViewMenuChangesTheListOfThePaneWhoseArrowOpenedIt) {
    struct Case {
        const wchar_t* button;
        int pane;
        fw::TMenuItem* item;
        fw::TViewStyle style;
        const wchar_t* screenshot;
    };
    for (Case c : {Case{L"ToolButton16", 1, form->Iconepiccole1, fw::vsSmallIcon, L"view-menu-right-pane"},
                   Case{L"ToolButton32", 3, form->Iconegfrandi1, fw::vsIcon, L""},
                   Case{L"ToolButton24", 2, form->Elenco1, fw::vsList, L""},
                   Case{L"ToolButton8", 0, form->Dettagli1, fw::vsReport, L""}}) {
        std::vector<fw::TViewStyle> expected;
        for (int pane = 0; pane < 4; ++pane) expected.push_back(form->PaneList(pane)->ViewStyle());
        form->PaneList(c.pane)->SetViewStyle(c.style == fw::vsList ? fw::vsReport : fw::vsList);
        expected[c.pane] = c.style;
        CloseNextMenu(c.screenshot);
        OpenDropDown(form->ToolButton(c.button));
        EXPECT_TRUE(g_menu.shown);
        c.item->Click();
        for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(form->PaneList(pane)->ViewStyle(), expected[pane]) << pane;
    }
    EXPECT_EQ(form->Iconegfrandi1->Caption(), L"Icone grandi");

    // The Left list in the report view: its Italian column captions and the sort arrow.
    WriteAt(folders[0] + L"\\a.txt", "a");
    form->LeftFileList->UpdateFileList();
    PumpFor(50);
    SaveScreenshot(form->Handle(), L"main-window-left-pane-details");
}

TEST_F(Commands, EachFoldersButtonHidesAndShowsItsOwnPanesTree) {
    struct Case {
        const wchar_t* button;
        TFxDirTree21* tree;
    };
    for (Case c : {Case{L"ToolButton61", form->rightdir}, Case{L"ToolButton62", form->rightbotdir},
                   Case{L"ToolButton59", form->leftdir}}) {
        fw::TToolButton* button = form->ToolButton(c.button);
        ASSERT_TRUE(button->Down());
        // A real click on the button, through the toolbar.
        RECT r = button->BoundsRect();
        PostClick(button->ToolBar()->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_TRUE(PumpUntil([&] { return !c.tree->Visible(); }));
        EXPECT_FALSE(button->Down());
        for (TFxDirTree21* other : {form->leftdir, form->rightdir, form->leftbotdir, form->rightbotdir}) {
            if (other == c.tree) continue;
            EXPECT_TRUE(other->Visible());
        }
        if (c.tree == form->rightdir) SaveScreenshot(form->Handle(), L"main-window-right-tree-hidden");
        PostClick(button->ToolBar()->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_TRUE(PumpUntil([&] { return c.tree->Visible(); }));
        EXPECT_TRUE(button->Down());
    }
}

TEST_F(Commands, TheFKeysWorkFromTheLeftListToTheRightAndBackFromAnyOtherPane) {
    ClipboardLock clipboard;
    ShellDialogAnswers shellBoxes;
    WriteAt(folders[0] + L"\\copied.txt", "c");
    WriteAt(folders[1] + L"\\moved.txt", "m");
    for (int pane : {0, 1}) form->PaneList(pane)->UpdateFileList();

    // F5 with the Left pane active copies the Left list's selection into the Right list's folder.
    Activate(0);
    ASSERT_TRUE(SelectOnly(*form->LeftFileList, {L"copied.txt"}));
    Type(VK_F5);
    EXPECT_TRUE(PumpUntil([&] { return HasEntry(*form->RightFileList, L"copied.txt"); }));
    EXPECT_EQ(ReadFileBytes(folders[1] + L"\\copied.txt"), "c");
    EXPECT_TRUE(FileExists(folders[0] + L"\\copied.txt"));

    // F6 with the Left-Bottom pane active moves the Right list's selection into the Left folder.
    Activate(2);
    ASSERT_TRUE(SelectOnly(*form->RightFileList, {L"moved.txt"}));
    Type(VK_F6);
    EXPECT_TRUE(PumpUntil([&] { return HasEntry(*form->LeftFileList, L"moved.txt"); }));
    EXPECT_EQ(ReadFileBytes(folders[0] + L"\\moved.txt"), "m");
    EXPECT_FALSE(FileExists(folders[1] + L"\\moved.txt"));
    EXPECT_FALSE(HasEntry(*form->RightFileList, L"moved.txt"));
    // Nothing reached the Left-Bottom pane.
    EXPECT_EQ(form->LeftBotFileList->InfoCount(), 0);

    // F7 makes a new folder in the pair's list (the Right list here) and lets the user name it.
    Type(VK_F7);
    EXPECT_TRUE(PumpUntil([&] { return form->RightFileList->IsEditing(); }));
    PostKey(reinterpret_cast<HWND>(SendMessageW(form->RightFileList->Handle(), LVM_GETEDITCONTROL, 0, 0)), VK_ESCAPE);
    PumpUntil([&] { return !form->RightFileList->IsEditing(); });
    EXPECT_TRUE(FolderExists(folders[1] + L"\\Nuova cartella"));

    // F8 deletes the pair's selection, once the shell's question is answered.
    ASSERT_TRUE(SelectOnly(*form->RightFileList, {L"copied.txt"}));
    shellBoxes.Expect(L"Confirm file deletion", IDYES);
    Type(VK_F8);
    EXPECT_TRUE(PumpUntil([&] { return !FileExists(folders[1] + L"\\copied.txt"); }));
    EXPECT_TRUE(PumpUntil([&] { return !HasEntry(*form->RightFileList, L"copied.txt"); }));
    EXPECT_TRUE(FileExists(folders[0] + L"\\copied.txt"));
    EXPECT_EQ(shellBoxes.Pending(), 0u);
    ClearClipboard();
}

TEST_F(Commands, CtrlRRefreshesAListAndF5NoLonger) {
    for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(form->PaneList(pane)->ShortCuts().scRefresh(), 16466) << pane;
    TFxFilelistView28& list = *form->rightbotfilelist;
    WriteAt(folders[3] + L"\\appeared.txt", "x");
    SetFocus(list.Handle());
    SendKeyWithModifiers(list.Handle(), 'R', true);
    EXPECT_TRUE(HasEntry(list, L"appeared.txt"));
}

TEST_F(Commands, FilterFilesOffersTheActiveListsMaskAndSetsTheTypedOne) {
    WriteAt(folders[1] + L"\\notes.txt", "n");
    WriteAt(folders[1] + L"\\picture.png", "p");
    form->RightFileList->UpdateFileList();
    Activate(1);
    DialogExpectations boxes;
    boxes.Expect(L"InputQuery", L"", IDOK, L"*.txt");
    form->ToolButton(L"ToolButton53")->Click();
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, L"*.*");
    EXPECT_EQ(form->RightFileList->Mask(), L"*.txt");
    EXPECT_TRUE(HasEntry(*form->RightFileList, L"notes.txt"));
    EXPECT_FALSE(HasEntry(*form->RightFileList, L"picture.png"));
    EXPECT_EQ(form->LeftFileList->Mask(), L"*.*");

    // Cancelling keeps the mask; an empty answer shows everything again.
    boxes.Expect(L"InputQuery", L"*.txt", IDCANCEL, L"*.png");
    form->ToolButton(L"ToolButton53")->Click();
    EXPECT_EQ(form->RightFileList->Mask(), L"*.txt");
    boxes.Expect(L"InputQuery", L"*.txt", IDOK, L"  ");
    form->ToolButton(L"ToolButton53")->Click();
    EXPECT_EQ(form->RightFileList->Mask(), L"*.*");
    EXPECT_TRUE(HasEntry(*form->RightFileList, L"picture.png"));
}

TEST_F(Commands, ShellButtonsHandTheActivePanesFolderToTheShellIntact) {
    drive.Files()->MakeFolder(L"\u03a8 dir & co");
    const std::wstring odd = drive.Root() + L"\u03a8 dir & co";
    ShowFolder(3, odd);
    Activate(3);
    form->ToolButton(L"ToolButton55")->Click();
    form->ToolButton(L"ToolButton68")->Click();
    form->ToolButton(L"ToolButton58")->Click();
    form->ToolButton(L"ToolButton70")->Click();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], (TShellRequest{L"cmd.exe", L"", odd + L"\\"}));
    EXPECT_EQ(requests[1], (TShellRequest{odd + L"\\", L"", L""}));
    EXPECT_EQ(requests[2], (TShellRequest{kProductPageUrl, L"", L""}));
    EXPECT_EQ(requests[3], (TShellRequest{L"mailto:", L"", L""}));

    // The drives view has no folder: the console starts where the process is, the folder
    // command asks for nothing.
    requests.clear();
    Edit(3)->SetText(L"My Computer");
    form->rightbotfilelist->SetDirectory(L"My Computer");
    form->ToolButton(L"ToolButton55")->Click();
    form->ToolButton(L"ToolButton68")->Click();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], (TShellRequest{L"cmd.exe", L"", L""}));
    EXPECT_TRUE(requests[1].file.empty());
    EXPECT_FALSE(StartThroughShell(requests[1]));
}

TEST_F(Commands, RunOpensTheStartMenusRunShortcutWhereItExists) {
    wchar_t startMenu[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_STARTMENU, nullptr, SHGFP_TYPE_CURRENT, startMenu)));
    const std::wstring accessories = std::wstring(startMenu) + L"\\Programs\\Accessories";
    const std::wstring shortcut = accessories + L"\\Run.lnk";
    ASSERT_FALSE(FileExists(shortcut));
    const bool madeFolder = !FolderExists(accessories);
    SHCreateDirectoryExW(nullptr, accessories.c_str(), nullptr);
    WriteAt(shortcut, "");
    DialogExpectations boxes;  // the shell's Run dialog is not asked for
    form->ToolButton(L"ToolButton57")->Click();
    DeleteFileW(shortcut.c_str());
    if (madeFolder) RemoveDirectoryW(accessories.c_str());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (TShellRequest{shortcut, L"", L""}));
}

TEST_F(Commands, RunOpensTheShellsRunDialogWhereTheStartMenuHasNoRunShortcut) {
    DialogExpectations boxes;
    boxes.Expect(L"RunFileDlg", L"", IDCANCEL);
    form->ToolButton(L"ToolButton57")->Click();
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_TRUE(requests.empty());
}

TEST_F(Commands, CommandsOnTheDrivesViewOrWithNothingSelectedDoNothing) {
    ClipboardLock clipboard;
    // An older file list on the clipboard is not what an empty selection sends.
    WriteAt(folders[2] + L"\\older.txt", "o");
    fw::PutFileDropList({folders[2] + L"\\older.txt"}, fw::kDropEffectCopy);
    DialogExpectations boxes;  // any box of the program's own would fail the test
    ShellDialogAnswers shellBoxes;  // and any of the shell's
    WriteAt(folders[1] + L"\\kept.txt", "k");
    form->RightFileList->UpdateFileList();
    form->RightFileList->ClearSelection();
    // The drives view as the user opens it: a click on the tree's root.
    fw::TTreeNode root = form->leftdir->FirstNode();
    RECT r{};
    HTREEITEM item = root.ItemId();
    memcpy(&r, &item, sizeof(item));
    SendMessageW(form->leftdir->Handle(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    PostClick(form->leftdir->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return form->LeftFileList->Directory() == L"My Computer"; }));
    // The Left pane's buttons on the drives view, the Right pane's on a list with nothing selected.
    for (const wchar_t* name : {L"ToolButton2", L"ToolButton3", L"ToolButton4", L"ToolButton5", L"ToolButton6",
                                L"ToolButton7", L"ToolButton33", L"ToolButton34", L"ToolButton35", L"ToolButton45",
                                L"ToolButton10", L"ToolButton12", L"ToolButton15", L"ToolButton48"})
        form->ToolButton(name)->Click();
    Activate(0);
    for (WORD key : {VK_F5, VK_F6, VK_F7, VK_F8}) Type(key);
    EXPECT_EQ(form->LeftFileList->Directory(), L"My Computer");
    EXPECT_EQ(form->RightFileList->Names(), std::vector<std::wstring>{L"kept.txt"});
    EXPECT_TRUE(FileExists(folders[1] + L"\\kept.txt"));
    for (int pane : {0, 2, 3}) EXPECT_FALSE(FileExists(folders[pane] + L"\\kept.txt"));
    for (int pane : {0, 1, 3}) EXPECT_FALSE(FileExists(folders[pane] + L"\\older.txt"));
    ClearClipboard();
    EXPECT_TRUE(shellBoxes.Seen().empty());
}

TEST_F(Commands, NetworkButtonsWorkOnTheActivePanesTree) {
    DialogExpectations boxes;
    Activate(1);
    boxes.Expect(L"TNetPathDlg", L"", IDCANCEL);
    form->ToolButton(L"ToolButton65")->Click();
    ASSERT_EQ(form->rightdir->NetDialogs().size(), 1u);
    // The tree's folder is the text the dialog proposes.
    EXPECT_EQ(form->rightdir->NetDialogs().back()->Path(), form->rightdir->SelectedPath());
    for (int pane : {0, 2, 3}) EXPECT_TRUE(form->PaneTree(pane)->NetDialogs().empty());
    EXPECT_EQ(boxes.Pending(), 0u);

    // Without a network the system's disconnect dialog answers at once, and nothing changes.
    Activate(3);
    form->ToolButton(L"ToolButton66")->Click();
    EXPECT_EQ(form->rightbotfilelist->Directory(), folders[3] + L"\\");
    EXPECT_EQ(form->RightFileList->Directory(), folders[1] + L"\\");
    EXPECT_TRUE(boxes.Seen().size() == 1u);
}

TEST_F(Commands, SearchButtonShowsTheSearchWindowBesideTheMainWindow) {
    TempFolder options;
    int made = 0;
    form->SearchWindowMaker = [&](TFormCommander* owner) {
        ++made;
        return std::make_unique<TSearchFileMainForm>(
            owner, TSearchOptionsFile(options / L"SearchFilesProj.ini", options / L"appdata\\SearchFilesProj.ini"));
    };
    // Asked for before the program made it: made there and then, hidden until shown.
    fw::TForm* search = form->SearchWindow();
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(IsWindowVisible(search->Handle()));
    EXPECT_EQ(GetWindow(search->Handle(), GW_OWNER), form->Handle());
    form->ToolButton(L"ToolButton63")->Click();
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(search->Handle()) != FALSE; }));
    // Not modal: the main window still takes input.
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    SaveScreenshot(search->Handle(), L"search-window-from-main-window");
    form->ToolButton(L"ToolButton63")->Click();
    EXPECT_EQ(form->SearchWindow(), search);
    EXPECT_EQ(made, 1);
    // The search window goes with the main window, writing its options while their folder stands.
    form.reset();
    EXPECT_NE(ReadFileBytes(options / L"SearchFilesProj.ini").find("edFileMask.Text=*.*"), std::string::npos);
}

TEST_F(Commands, SystemFoldersOpenInTheActivePaneAndTheMissingOnesAreDisabled) {
    Activate(2);
    CloseNextMenu(L"system-folders-menu");
    OpenDropDown(form->ToolButton(L"ToolButton56"));
    EXPECT_TRUE(g_menu.shown);
    fw::TMenuItem& items = form->popupcartellesys.Items();
    ASSERT_EQ(items.Count(), 30);
    EXPECT_TRUE(items.Items(8)->IsSeparator());
    int enabled = 0;
    for (int i = 0; i < items.Count(); ++i) {
        if (items.Items(i)->IsSeparator()) continue;
        const std::wstring path = SystemFolderPath(SystemFolders()[static_cast<size_t>(i)]);
        EXPECT_EQ(items.Items(i)->Enabled(), !path.empty()) << Narrow(items.Items(i)->Caption());
        if (!path.empty()) {
            ++enabled;
            EXPECT_TRUE(FolderExists(path)) << Narrow(path);
        }
    }
    EXPECT_GT(enabled, 10);

    struct Case {
        const wchar_t* caption;
        int csidl;
    };
    for (Case c : {Case{L"Windows", CSIDL_WINDOWS}, Case{L"Sistema", CSIDL_SYSTEM}, Case{L"Documenti", CSIDL_PERSONAL}}) {
        fw::TMenuItem* item = nullptr;
        for (int i = 0; i < items.Count(); ++i)
            if (items.Items(i)->Caption() == c.caption) item = items.Items(i);
        ASSERT_NE(item, nullptr);
        wchar_t expected[MAX_PATH] = {};
        ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, c.csidl, nullptr, SHGFP_TYPE_CURRENT, expected)));
        item->Click();
        EXPECT_EQ(_wcsicmp(form->LeftBotFileList->Directory().c_str(), (std::wstring(expected) + L"\\").c_str()), 0)
            << Narrow(form->LeftBotFileList->Directory());
        EXPECT_EQ(_wcsicmp(form->commandleftbot->Text().c_str(), (std::wstring(expected) + L"\\").c_str()), 0);
    }
    // The other panes stayed where they were.
    EXPECT_EQ(form->LeftFileList->Directory(), folders[0] + L"\\");
    EXPECT_EQ(form->rightbotfilelist->Directory(), folders[3] + L"\\");
}

TEST_F(Commands, ShellFolderButtonsOpenTheirMenusAndAControlPanelChoiceShowsItsLinkText) {
    struct Case {
        const wchar_t* button;
        fw::TShellFolderMenu* menu;
        int csidl;
    };
    for (Case c : {Case{L"ToolButton49", &form->ControlPanelButton1, CSIDL_CONTROLS},
                   Case{L"ToolButton50", &form->StartMenuButton1, CSIDL_STARTMENU},
                   Case{L"ToolButton51", &form->RecentMenuButton1, CSIDL_RECENT},
                   Case{L"ToolButton52", &form->FavoritesButton1, CSIDL_FAVORITES}}) {
        LPITEMIDLIST pidl = nullptr;
        bool exists = SUCCEEDED(SHGetSpecialFolderLocation(nullptr, c.csidl, &pidl)) && pidl;
        if (pidl) CoTaskMemFree(pidl);
        UINT_PTR timer = CloseNextMenu(c.csidl == CSIDL_CONTROLS ? L"control-panel-menu" : L"");
        form->ToolButton(c.button)->Click();
        KillTimer(nullptr, timer);
        EXPECT_EQ(g_menu.shown, exists) << Narrow(c.button);
        if (exists) EXPECT_NE(c.menu->Handle(), nullptr);
    }
    ASSERT_GT(GetMenuItemCount(form->ControlPanelButton1.Handle()), 0);
    UINT applet = GetMenuItemID(form->ControlPanelButton1.Handle(), 0);
    std::vector<LPCITEMIDLIST> opened;
    form->ControlPanelButton1.Open = [&](LPCITEMIDLIST pidl) {
        opened.push_back(pidl);
        return true;
    };
    DialogExpectations boxes;
    boxes.Expect(fw::Application().Title(), L"", IDOK);
    form->ControlPanelButton1.Choose(applet);
    EXPECT_EQ(boxes.Pending(), 0u);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_FALSE(boxes.Seen()[0].text.empty());
    EXPECT_EQ(opened.size(), 1u);
}

TEST(MainFormAbout, InformazioniStartsTarvoaboutBesideTheProgramAndAMissingOneShowsNothing) {
    DialogExpectations boxes;  // any box would fail the test
    TFormCommander form;
    form.Show();
    std::vector<TShellRequest> asked;
    form.ShellStarter = [&](const TShellRequest& r) {
        asked.push_back(r);
        return true;
    };
    form.Informazioni1->Click();
    ASSERT_EQ(asked.size(), 1u);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    EXPECT_EQ(asked[0].file, AboutProgramPath(self));

    // A program folder without tarvoabout.exe: the shell is asked and nothing shows.
    TempFolder folder;
    const std::wstring missing = AboutProgramPath(folder / L"commander.exe");
    ASSERT_FALSE(FileExists(missing));
    EXPECT_FALSE(StartThroughShell({missing, L"", L""}));
    PumpFor(200);
    EXPECT_TRUE(boxes.Seen().empty());
    // The only window this test shows is the main window.
    std::vector<HWND> shown;
    EnumWindows(
        [](HWND hwnd, LPARAM list) -> BOOL CALLBACK {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(shown, std::vector<HWND>{form.Handle()});
}
