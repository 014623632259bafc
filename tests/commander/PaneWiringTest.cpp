// Each pane's path edit, tree and list follow each other; a click on any of them activates the pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include <windows.h>
#include <commctrl.h>

#include "commander/MainForm.h"
#include "framework/Clipboard.h"
#include "framework/Control.h"
#include "tests/common/FocusRecorder.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

struct Panes : ::testing::Test {
    // Fixture folders go after the window, whose lists and trees watch them.
    std::vector<std::unique_ptr<TempFolder>> folders;
    TempFolder& NewFolder() { return *folders.emplace_back(std::make_unique<TempFolder>()); }
    TFormCommander form;
    Panes() {
        form.Show();
        PumpFor(20);
    }
    // The edits, trees and lists of all panes: where a click may leave the focus.
    FocusRecorder Focus() {
        return FocusRecorder{form.commandleft->Handle(),  form.commandright->Handle(),
                             form.commandleftbot->Handle(), form.commandrightbot->Handle(),
                             form.leftdir->Handle(),      form.rightdir->Handle(),
                             form.leftbotdir->Handle(),   form.rightbotdir->Handle(),
                             form.LeftFileList->Handle(), form.RightFileList->Handle(),
                             form.LeftBotFileList->Handle(), form.rightbotfilelist->Handle()};
    }
    // Types the characters at the end of the edit's text, one message each, as the keyboard would.
    static void Type(fw::TControl* edit, const std::wstring& chars) {
        int n = GetWindowTextLengthW(edit->Handle());
        SendMessageW(edit->Handle(), EM_SETSEL, n, n);
        for (wchar_t ch : chars) SendMessageW(edit->Handle(), WM_CHAR, ch, 1);
    }
    // Shows the folder in the pane through its path edit and returns the row of the named entry.
    static int ShowAndFind(fw::TDirectoryEdit* edit, TFxFilelistView28* list, const std::wstring& folder,
                           const std::wstring& name) {
        edit->SetText(folder);
        for (int i = 0; i < list->InfoCount(); ++i)
            if (list->FileInfo(i).FullPath == folder + L"\\" + name) return i;
        return -1;
    }
    static RECT NodeRect(TFxDirTree21* tree, fw::TTreeNode node) {
        RECT r{};
        // The message takes the item in the rectangle's first bytes.
        HTREEITEM item = node.ItemId();
        memcpy(&r, &item, sizeof(item));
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

TEST_F(Panes, TypingAFolderMovesTreeAndListAndTheEditKeepsTheTypedText) {
    std::vector<std::wstring> changes;
    EXPECT_EQ(form.commandleftbot->Text(), L"C:\\");
    Type(form.commandleftbot, L"window");
    // Not a folder yet: the tree stays where it was.
    EXPECT_EQ(form.commandleftbot->Text(), L"C:\\window");
    EXPECT_EQ(form.leftbotdir->SelectedPath(), L"");
    Type(form.commandleftbot, L"s");
    EXPECT_TRUE(SameText(form.leftbotdir->SelectedPath(), L"C:\\windows\\")) << form.leftbotdir->SelectedPath();
    EXPECT_EQ(form.commandleftbot->Text(), L"C:\\windows");
    EXPECT_TRUE(SameText(form.LeftBotFileList->Directory(), L"C:\\windows\\")) << form.LeftBotFileList->Directory();
    // The other panes did not move.
    EXPECT_EQ(form.commandleft->Text(), L"C:\\");
    EXPECT_EQ(form.leftdir->SelectedPath(), L"");

    // A text that names nothing leaves the tree where it is.
    form.commandleftbot->SetText(L"C:\\no such folder here");
    EXPECT_TRUE(SameText(form.leftbotdir->SelectedPath(), L"C:\\windows\\"));
    EXPECT_TRUE(SameText(form.LeftBotFileList->Directory(), L"C:\\windows\\"));
    SaveScreenshot(form.Handle(), L"main-window-typed-path");
}

TEST_F(Panes, ATypedFolderIsReadOnceForItsListAndItsTree) {
    TempFolder& base = NewFolder();
    base.MakeFolder(L"typed\\one");
    base.MakeFolder(L"typed\\two");
    for (int i = 0; i < 50; ++i) base.WriteFile(L"typed\\file " + std::to_wstring(i) + L".txt");
    form.commandleft->SetText(base.Path());
    ASSERT_TRUE(SameText(form.leftdir->SelectedPath(), base.Path() + L"\\"));
    const unsigned reads = form.leftdir->FolderReads(), listings = form.LeftFileList->Listings();
    form.commandleft->SetText(base / L"typed");
    EXPECT_EQ(form.LeftFileList->Listings(), listings + 1);
    EXPECT_EQ(form.leftdir->FolderReads(), reads);
    EXPECT_EQ(form.LeftFileList->InfoCount(), 52);
    ASSERT_TRUE(SameText(form.leftdir->SelectedPath(), base / L"typed\\"));
    std::vector<std::wstring> nodes;
    for (fw::TTreeNode n = form.leftdir->Selected().FirstChild(); n; n = n.NextSibling()) nodes.push_back(n.Text());
    EXPECT_EQ(nodes, (std::vector<std::wstring>{L"one", L"two"}));
    // Typed again, the folder shown is not read again by either.
    form.commandleft->SetText(base / L"typed\\");
    EXPECT_EQ(form.LeftFileList->Listings(), listings + 1);
    EXPECT_EQ(form.leftdir->FolderReads(), reads);
}

namespace {

BOOL CALLBACK NoteWaitingPaint(HWND hwnd, LPARAM param) {
    if (IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) *reinterpret_cast<bool*>(param) = true;
    return TRUE;
}

bool NothingLeftToPaint(HWND form) {
    bool waiting = GetUpdateRect(form, nullptr, FALSE) != FALSE;
    EnumChildWindows(form, NoteWaitingPaint, reinterpret_cast<LPARAM>(&waiting));
    return !waiting;
}

size_t DarkPixelsIn(const std::vector<DWORD>& pixels, int width, const RECT& r) {
    size_t dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            DWORD p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            dark += (p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && ((p >> 16) & 0xFF) < 0x60;
        }
    return dark;
}

}  // namespace

// The tree and the list draw their scroll bars once, in their repaint, and the tree paints
// through a picture: what they show once a typed folder has settled must still be what a full
// repaint shows, expand buttons, both scroll bars and the corner between them included.
TEST_F(Panes, ATypedFolderShowsAtOnceWhatAFullRepaintShows) {
    TempFolder& base = NewFolder();
    for (int i = 0; i < 40; ++i) base.MakeFolder(L"big\\folder " + std::to_wstring(i));
    base.MakeFolder(L"big\\folder 1\\inside");
    for (int i = 0; i < 300; ++i) base.WriteFile(L"big\\file " + std::to_wstring(i) + L".txt");
    HWND h = form.Handle();
    form.commandleft->SetText(base.Path());
    ASSERT_TRUE(PumpUntil([&] { return NothingLeftToPaint(h); }));
    form.commandleft->SetText(base / L"big");
    ASSERT_TRUE(SameText(form.leftdir->SelectedPath(), base / L"big\\"));
    ASSERT_TRUE(PumpUntil([&] { return NothingLeftToPaint(h); }));
    HWND tree = form.leftdir->Handle(), list = form.LeftFileList->Handle();
    EXPECT_TRUE(GetWindowLongW(tree, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(GetWindowLongW(tree, GWL_STYLE) & WS_HSCROLL);
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL);
    std::vector<DWORD> shown = WindowPixels(h);
    RECT window, treeRect;
    GetWindowRect(h, &window);
    GetWindowRect(tree, &treeRect);
    OffsetRect(&treeRect, -window.left, -window.top);
    EXPECT_GT(DarkPixelsIn(shown, window.right - window.left, treeRect), 500u);
    EXPECT_TRUE(shown == RepaintedPixels(h));
    SaveScreenshot(h, L"main-window-typed-big-folder");
}

TEST_F(Panes, ClickingTheTreeRootShowsMyComputerInThePathEdit) {
    fw::TTreeNode root = form.rightdir->FirstNode();
    ASSERT_TRUE(root);
    RECT r = NodeRect(form.rightdir, root);
    PostClick(form.rightdir->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(PumpUntil([&] { return form.commandright->Text() == L"My Computer"; }))
        << form.commandright->Text();
    EXPECT_EQ(form.RightFileList->Directory(), L"My Computer");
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
        FocusRecorder focus = Focus();
        // Below the nodes, so that no folder is chosen.
        PostClick(c.tree->Handle(), 60, c.tree->ClientHeight() - 8);
        EXPECT_EQ(form.ActivePane, c.pane);
        EXPECT_EQ(focus.Last(), c.edit->Handle());
        EXPECT_TRUE(PumpUntil([&] { return form.Caption() == c.title; })) << c.pane;
    }
}

TEST_F(Panes, ListsAndTreesCarryTheirDesignSettings) {
    EXPECT_EQ(form.Caption(), L"TARVO Commander Beta 1");
    EXPECT_EQ(form.LeftFileList->Color(), kActiveListColor);
    EXPECT_EQ(form.LeftBotFileList->Color(), kLeftBotListColor);
    EXPECT_EQ(form.RightFileList->Color(), fw::ColorWindow());
    EXPECT_EQ(form.rightbotfilelist->Color(), fw::ColorWindow());
    for (TFxFilelistView28* list : {form.LeftFileList, form.RightFileList, form.LeftBotFileList,
                                    form.rightbotfilelist}) {
        EXPECT_EQ(list->Directory(), L"c:\\");
        EXPECT_EQ(list->ViewStyle(), fw::vsList);
        EXPECT_EQ(list->Language(), lnItalian);
        EXPECT_EQ(list->Mask(), L"*.*");
        EXPECT_FALSE(list->ParentDirEnabled());
        EXPECT_EQ(list->ParentDirCaption(), L" Cartella superiore");
        EXPECT_EQ(list->ColWidth_Mod(), 125);
        EXPECT_EQ(list->FileType(), (TFileType{ftReadOnly, ftHidden, ftSystem, ftArchive}));
        EXPECT_TRUE(list->TabStop());
        EXPECT_GT(list->InfoCount(), 0);
        const TFxFileListShortCuts& keys = list->ShortCuts();
        EXPECT_EQ(keys.scCopy(), MakeShortCut('C', false, true, false));
        EXPECT_EQ(keys.scView(), MakeShortCut('F', false, true, false));
        EXPECT_EQ(keys.scDelete(), VK_DELETE);
        EXPECT_EQ(keys.scRefresh(), MakeShortCut('R', false, true, false));  // F5 copies in this window
        EXPECT_EQ(keys.Actions(), AllListViewActions());
    }
    for (TFxDirTree21* tree : {form.leftdir, form.rightdir, form.leftbotdir, form.rightbotdir}) {
        EXPECT_EQ(tree->FolderType(), (TFileType{ftReadOnly, ftHidden, ftSystem, ftArchive}));
        EXPECT_EQ(tree->Language(), lnItalian);
        EXPECT_FALSE(tree->HideSelection());
        EXPECT_EQ(tree->Align(), fw::TAlign::alLeft);
    }
    EXPECT_EQ(form.LeftFileList->DirTree(), form.leftdir);
    EXPECT_EQ(form.leftdir->FileList(), form.LeftFileList);
    EXPECT_EQ(form.rightbotfilelist->DirTree(), form.rightbotdir);
    EXPECT_EQ(form.rightbotdir->FileList(), form.rightbotfilelist);
    EXPECT_EQ(form.leftbotdir->Width(), 161);
    EXPECT_EQ(form.leftdir->Indent(), 19);
}

TEST_F(Panes, ClickingAListItemActivatesThePaneAndTitlesItLater) {
    TempFolder& folder = NewFolder();
    folder.WriteFile(L"a.txt", "a");
    folder.WriteFile(L"b.txt", "b");
    struct Case {
        TFxFilelistView28* list;
        fw::TDirectoryEdit* edit;
        short pane;
        const wchar_t* label;
    };
    for (Case c : {Case{form.rightbotfilelist, form.commandrightbot, 3, L"Right Bottom: "},
                   Case{form.LeftFileList, form.commandleft, 0, L"Left: "}}) {
        int row = ShowAndFind(c.edit, c.list, folder.Path(), L"b.txt");
        ASSERT_GE(row, 0);
        RECT r{};
        ListView_GetItemRect(c.list->Handle(), row, &r, LVIR_LABEL);
        FocusRecorder focus = Focus();
        PostClick(c.list->Handle(), r.left + 4, (r.top + r.bottom) / 2);
        EXPECT_EQ(form.ActivePane, c.pane);
        // The focus stays in the list, for the list's own keys.
        EXPECT_EQ(focus.Last(), c.list->Handle());
        EXPECT_EQ(c.list->Color(), kActiveListColor);
        EXPECT_EQ(c.list->FontColor(), fw::clWhite);
        for (TFxFilelistView28* other : {form.LeftFileList, form.RightFileList, form.LeftBotFileList,
                                         form.rightbotfilelist}) {
            if (other == c.list) continue;
            EXPECT_EQ(other->Color(), fw::ColorWindow());
            EXPECT_EQ(other->FontColor(), fw::clBlack);
        }
        std::wstring title = L"TARVO Commander - " + std::wstring(c.label) + folder.Path() + L"\\b.txt";
        EXPECT_TRUE(PumpUntil([&] { return form.Caption() == title; })) << form.Caption();
        EXPECT_FALSE(form.Timer1.Enabled());
        if (c.pane == 3) SaveScreenshot(form.Handle(), L"main-window-right-bottom-active");
        // Another row of the active list: only rows are painted again, never the whole list.
        UpdateWindow(c.list->Handle());
        std::vector<RECT> painted;
        fw::AddMessageFilter(c.list->Handle(), &painted, [&painted](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
            RECT u{};
            if (msg == WM_PAINT && GetUpdateRect(hwnd, &u, FALSE)) painted.push_back(u);
            return false;
        });
        int other = -1;
        for (int i = 0; i < c.list->InfoCount(); ++i)
            if (c.list->FileInfo(i).FullPath == folder.Path() + L"\\a.txt") other = i;
        ASSERT_GE(other, 0);
        ListView_GetItemRect(c.list->Handle(), other, &r, LVIR_LABEL);
        PostClick(c.list->Handle(), r.left + 4, (r.top + r.bottom) / 2);
        PumpFor(50);
        fw::RemoveMessageFilter(c.list->Handle(), &painted);
        EXPECT_EQ(c.list->Color(), kActiveListColor);
        RECT client = c.list->ClientRect();
        EXPECT_FALSE(painted.empty());  // the two rows whose selection changed
        for (const RECT& u : painted)
            EXPECT_FALSE(u.left <= 0 && u.top <= 0 && u.right >= client.right && u.bottom >= client.bottom)
                << "the whole list was painted again";
    }
}

TEST_F(Panes, TypingGoesOnAtTheEndWhenTheTypedTextNamesAFolder) {
    // "C:" already names a folder: tree and list move to C:\, the edit keeps "C:" and the caret.
    form.commandright->SetText(L"");
    Type(form.commandright, L"C:");
    EXPECT_EQ(form.commandright->Text(), L"C:");
    EXPECT_EQ(form.commandright->SelStart(), 2);
    EXPECT_TRUE(SameText(form.rightdir->SelectedPath(), L"C:\\")) << form.rightdir->SelectedPath();
    for (wchar_t ch : std::wstring(L"\\windows")) SendMessageW(form.commandright->Handle(), WM_CHAR, ch, 1);
    EXPECT_EQ(form.commandright->Text(), L"C:\\windows");
    EXPECT_TRUE(SameText(form.RightFileList->Directory(), L"C:\\windows\\"));
}

TEST_F(Panes, KeysQueuedWhileTheListFollowsLandInTypingOrder) {
    // A folder whose name extends another's, and enough files that listing them lets messages through.
    TempFolder& base = NewFolder();
    base.MakeFolder(L"system");
    base.MakeFolder(L"system32\\drivers");
    for (int i = 0; i < 200; ++i) base.WriteFile(L"system32\\file " + std::to_wstring(i) + L".txt");
    const std::wstring typed = L"\\system32\\drivers";
    // All keys queued at once, a few at a time, and one at a time.
    for (size_t burst : {typed.size(), size_t{3}, size_t{1}}) {
        form.commandright->SetText(base.Path());
        HWND edit = form.commandright->Handle();
        int n = GetWindowTextLengthW(edit);
        SendMessageW(edit, EM_SETSEL, n, n);
        for (size_t i = 0; i < typed.size(); i += burst) {
            size_t end = std::min(typed.size(), i + burst);
            for (size_t k = i; k < end; ++k) PostMessageW(edit, WM_CHAR, typed[k], 1);
            std::wstring expected = base.Path() + typed.substr(0, end);
            ASSERT_TRUE(PumpUntil([&] { return form.commandright->Text() == expected; }))
                << burst << ": " << form.commandright->Text();
        }
        EXPECT_EQ(form.commandright->SelStart(), static_cast<int>(base.Path().size() + typed.size())) << burst;
        EXPECT_TRUE(SameText(form.rightdir->SelectedPath(), base.Path() + typed + L"\\"))
            << burst << ": " << form.rightdir->SelectedPath();
        EXPECT_TRUE(SameText(form.RightFileList->Directory(), base.Path() + typed + L"\\")) << burst;
        form.commandright->SetText(L"C:\\");
    }
}

TEST_F(Panes, GoingUpInTheListShowsTheNewFolderInTheEdit) {
    TempFolder& base = NewFolder();
    base.MakeFolder(L"inner");
    form.commandright->SetText(base / L"inner");
    ASSERT_TRUE(SameText(form.RightFileList->Directory(), base / L"inner\\"));
    form.RightFileList->OneLevelUp();
    EXPECT_TRUE(SameText(form.commandright->Text(), base.Path() + L"\\")) << form.commandright->Text();
    EXPECT_EQ(form.commandright->SelStart(), static_cast<int>(base.Path().size() + 1));
}

TEST_F(Panes, ADoubledBackslashLeavesTreeAndListOnTheSameFolder) {
    form.commandright->SetText(L"");
    Type(form.commandright, L"C:\\\\windows");
    EXPECT_TRUE(SameText(form.rightdir->SelectedPath(), L"C:\\windows\\")) << form.rightdir->SelectedPath();
    EXPECT_TRUE(SameText(form.RightFileList->Directory(), L"C:\\windows\\")) << form.RightFileList->Directory();
    EXPECT_EQ(form.commandright->Text(), L"C:\\\\windows");
}

TEST_F(Panes, FilesDroppedFromTheShellGoToThePaneUnderThemOrElseToTheActivePane) {
    TempFolder &source = NewFolder(), &bottomRight = NewFolder(), &left = NewFolder();
    form.commandrightbot->SetText(bottomRight.Path());
    form.commandleft->SetText(left.Path());
    ASSERT_TRUE(SameText(form.rightbotfilelist->Directory(), bottomRight.Path() + L"\\"));
    // Files released at a point of a control, windowless or not.
    auto drop = [&](const std::wstring& file, fw::TControl* on, POINT pt) {
        const RECT r = on->BoundsInHost();
        pt = POINT{pt.x + r.left, pt.y + r.top};
        MapWindowPoints(on->Host()->Handle(), form.Handle(), &pt, 1);
        SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(fw::MakeFileDropBlock({file}, pt)), 0);
    };

    // Anywhere on the Right-Bottom pane: into that pane's folder, though Left is active. The
    // pane and the bar between its tree and list are drawn by the main window itself.
    struct Case {
        const wchar_t* name;
        fw::TControl* on;
        POINT pt;
    };
    for (Case c : {Case{L"caption.txt", form.PanelRightGenBott, POINT{40, 6}},
                   Case{L"tree.txt", form.rightbotdir, POINT{5, 5}},
                   Case{L"splitter.txt", form.Splitter7, POINT{1, 40}}}) {
        drop(source.WriteFile(c.name, "x"), c.on, c.pt);
        EXPECT_TRUE(PumpUntil([&] { return FileExists(bottomRight / c.name); })) << c.name;
        EXPECT_FALSE(FileExists(left / c.name)) << c.name;
    }

    // On the main toolbar, outside every pane: into the active pane's folder.
    drop(source.WriteFile(L"toolbar.txt", "x"), form.ToolBar5, POINT{form.ToolBar5->Width() - 5, 5});
    EXPECT_TRUE(PumpUntil([&] { return FileExists(left / L"toolbar.txt"); }));
}
