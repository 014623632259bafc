// Toolbars, menus and the directory edit: what their clicks and choices raise.
// needs-focus: a popup menu opens only for the foreground window.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/ToolBar.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {
struct CommandWindow : ::testing::Test {
    fw::TForm form;
    CommandWindow() {
        form.SetClientSize(500, 300);
        form.Show();
    }
};

void ClickButton(fw::TToolButton* b) {
    RECT r = b->BoundsRect();
    ClickAt(b->ToolBar()->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
}  // namespace

TEST_F(CommandWindow, ToolButtonsRaiseTheirClickAndShowTheirHint) {
    fw::TToolBar bar(&form);
    bar.SetAlign(fw::TAlign::alTop);
    bar.SetButtonSize(32, 31);
    bar.SetHeight(33);
    std::vector<std::wstring> clicked;
    auto record = [&](fw::TToolButton* b) { clicked.push_back(b->Name()); };
    auto* up = bar.AddButton(L"ToolButton1", L"Cartella superiore", 0);
    bar.AddSeparator();
    auto* tree = bar.AddButton(L"ToolButton59", L"Cartelle", 25, fw::TToolButtonStyle::tbsCheck);
    up->OnClick = record;
    tree->OnClick = record;
    tree->SetDown(true);

    RECT r = up->BoundsRect();
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom - r.top, 31);
    ClickButton(up);
    ClickButton(tree);
    EXPECT_EQ(clicked, (std::vector<std::wstring>{L"ToolButton1", L"ToolButton59"}));
    // A check button changes its pressed state with each click.
    EXPECT_FALSE(tree->Down());
    ClickButton(tree);
    EXPECT_TRUE(tree->Down());

    // The tooltip asks the toolbar for the hint of the button under the mouse.
    NMTBGETINFOTIPW tip{};
    wchar_t text[80] = L"";
    tip.hdr.hwndFrom = bar.Handle();
    tip.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(bar.Handle()));
    tip.hdr.code = TBN_GETINFOTIPW;
    tip.pszText = text;
    tip.cchTextMax = 80;
    tip.iItem = up->Id();
    SendMessageW(form.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(text, L"Cartella superiore");
}

// The form's shortcuts and the handlers' modifier keys follow the keyboard state the message
// found (read once for the three keys), whatever the keys are doing now.
// A row of buttons added at once reaches the control in one message and is the same as the
// buttons added one by one: styles, states, pictures, places, hints, menus and pixels.
TEST_F(CommandWindow, ARowOfButtonsAddedAtOnceIsAsOneAddedByButton) {
    fw::TImageList images(25, 25);
    void* bits = nullptr;
    HBITMAP strip = fw::CreateDib(100, 25, &bits);
    ASSERT_TRUE(strip);
    for (int i = 0; i < 100 * 25; ++i) static_cast<DWORD*>(bits)[i] = 0xFF000000u | static_cast<DWORD>((i % 100) * 0x020301);
    ASSERT_EQ(ImageList_Add(images.Handle(), strip, nullptr), 0);
    DeleteObject(strip);
    fw::TPopupMenu menu;
    const std::vector<fw::TToolButtonDesign> row = {
        {L"b0", L"first", 1},
        {L"s", L"", 8, fw::TToolButtonStyle::tbsSeparator},
        {L"b1", L"drop", 2, fw::TToolButtonStyle::tbsDropDown, false, &menu},
        {L"b2", L"check", 3, fw::TToolButtonStyle::tbsCheck, true},
        {L"b3", L"", -1},
    };
    fw::TToolBar* bars[2] = {new fw::TToolBar(&form), new fw::TToolBar(&form)};
    std::unique_ptr<fw::TToolBar> owned[2] = {std::unique_ptr<fw::TToolBar>(bars[0]), std::unique_ptr<fw::TToolBar>(bars[1])};
    int adds = 0;
    fw::AddMessageFilter(bars[1]->Handle(), &adds, [&adds](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == TB_ADDBUTTONSW) ++adds;
        return false;
    });
    for (int i = 0; i < 2; ++i) {
        bars[i]->SetBounds(0, 40 * i, 400, 33);
        bars[i]->SetImages(&images);
        bars[i]->SetButtonSize(32, 31);
        if (i == 0) {
            for (const fw::TToolButtonDesign& d : row) {
                fw::TToolButton* b = d.style == fw::TToolButtonStyle::tbsSeparator
                                         ? bars[0]->AddSeparator(d.name, d.imageIndex)
                                         : bars[0]->AddButton(d.name, d.hint, d.imageIndex, d.style);
                if (d.down) b->SetDown(true);
                b->SetDropdownMenu(d.dropdownMenu);
            }
        } else {
            EXPECT_EQ(bars[1]->AddButtons(row).size(), row.size());
        }
    }
    EXPECT_EQ(adds, 1);
    PumpFor(50);
    ASSERT_EQ(bars[1]->ButtonCount(), 5);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(row[static_cast<size_t>(k)].name);
        fw::TToolButton* one = bars[0]->Buttons(k);
        fw::TToolButton* at = bars[1]->Buttons(k);
        TBBUTTON a{}, b{};
        SendMessageW(bars[0]->Handle(), TB_GETBUTTON, k, reinterpret_cast<LPARAM>(&a));
        SendMessageW(bars[1]->Handle(), TB_GETBUTTON, k, reinterpret_cast<LPARAM>(&b));
        EXPECT_EQ(a.idCommand, b.idCommand);
        EXPECT_EQ(a.fsStyle, b.fsStyle);
        EXPECT_EQ(a.fsState, b.fsState);
        EXPECT_EQ(a.iBitmap, b.iBitmap);
        EXPECT_EQ(at->Name(), one->Name());
        EXPECT_EQ(at->Hint(), one->Hint());
        EXPECT_EQ(at->ImageIndex(), one->ImageIndex());
        EXPECT_EQ(at->Down(), one->Down());
        EXPECT_EQ(at->DropdownMenu(), one->DropdownMenu());
        RECT ra = one->BoundsRect(), rb = at->BoundsRect();
        EXPECT_TRUE(EqualRect(&ra, &rb));
    }
    EXPECT_TRUE(bars[1]->FindButton(L"b2")->Down());
    EXPECT_EQ(WindowPixels(bars[1]->Handle()), WindowPixels(bars[0]->Handle()));
}

TEST_F(CommandWindow, ShortcutsMatchTheModifierKeysOfTheMessage) {
    std::vector<std::wstring> ran;
    form.AddShortcut(VK_F5, false, false, false, [&] { ran.push_back(L"F5"); });
    form.AddShortcut(VK_F5, true, false, false, [&] { ran.push_back(L"Ctrl+F5"); });
    form.AddShortcut(VK_F5, true, false, true, [&] { ran.push_back(L"Ctrl+Alt+F5"); });
    form.AddShortcut(VK_F5, false, true, false, [&] { ran.push_back(L"Shift+F5"); });
    struct Case {
        bool shift, ctrl, alt;
        const wchar_t* expected;  // nullptr: no shortcut takes the key
    } cases[] = {
        {false, false, false, L"F5"},         {false, true, false, L"Ctrl+F5"},
        {false, true, true, L"Ctrl+Alt+F5"},  {true, false, false, L"Shift+F5"},
        {true, true, false, nullptr},
    };
    BYTE saved[256] = {};
    ASSERT_TRUE(GetKeyboardState(saved));
    for (const Case& c : cases) {
        BYTE keys[256] = {};
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        keys[VK_MENU] = c.alt ? 0x80 : 0;
        ASSERT_TRUE(SetKeyboardState(keys));
        fw::TShiftState now = fw::TShiftState::Current();
        EXPECT_EQ(now.shift, c.shift);
        EXPECT_EQ(now.ctrl, c.ctrl);
        EXPECT_EQ(now.alt, c.alt);
        ran.clear();
        MSG msg{form.Handle(), WM_KEYDOWN, VK_F5, 0};
        EXPECT_EQ(form.PreTranslateMessage(msg), c.expected != nullptr);
        EXPECT_EQ(ran, c.expected ? std::vector<std::wstring>{c.expected} : std::vector<std::wstring>{});
    }
    SetKeyboardState(saved);
}

TEST_F(CommandWindow, MenuItemsRunTheirHandlerAndKeepTheirCheckMark) {
    fw::TMainMenu menu;
    auto* view = menu.Items().Add(L"Visualizza1", L"&Visualizza");
    int clicks = 0;
    auto* top = view->Add(L"top1", L"Top", [&](fw::TMenuItem* item) {
        ++clicks;
        item->SetChecked(!item->Checked());
    });
    top->SetChecked(true);
    form.SetMenu(menu.Handle());
    menu.SetWindow(form.Handle());

    EXPECT_EQ(menu.Find(L"top1"), top);
    EXPECT_EQ(GetMenuState(view->SubMenu(), top->Command(), MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // Choosing the item from the menu bar sends its command to the window.
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(top->Command(), 0), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(top->Checked());
    EXPECT_EQ(GetMenuState(view->SubMenu(), top->Command(), MF_BYCOMMAND) & MF_CHECKED, 0u);
    wchar_t caption[40];
    GetMenuStringW(menu.Handle(), 0, caption, 40, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&Visualizza");
    form.SetMenu(nullptr);
}

TEST_F(CommandWindow, DirectoryEditTakesTheFolderChosenInTheBrowseDialog) {
    fw::TDirectoryEdit edit(&form);
    edit.SetBounds(10, 10, 300, 21);
    edit.SetText(L"C:\\");
    std::vector<std::wstring> changes;
    edit.OnChange = [&](fw::TControl* sender) { changes.push_back(sender->Text()); };

    {
        DialogExpectations dialogs;
        dialogs.Expect(L"BrowseForFolder", L"", IDOK, L"C:\\windows");
        // The button sits inside the edit's frame at its right end, right of the text.
        RECT b = edit.ButtonRect(), w, c;
        GetWindowRect(edit.Handle(), &w);
        GetClientRect(edit.Handle(), &c);
        POINT clientRight{c.right, 0};
        ClientToScreen(edit.Handle(), &clientRight);
        EXPECT_EQ(b.left, clientRight.x);
        EXPECT_EQ(b.right - b.left, 21);
        EXPECT_GT(b.right, w.right - 4);
        EXPECT_LE(b.right, w.right);
        // A press and a release on it, as the mouse makes them, open the dialog.
        POINT mid{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        EXPECT_EQ(SendMessageW(edit.Handle(), WM_NCHITTEST, 0, MAKELPARAM(mid.x, mid.y)), HTBORDER);
        SendMessageW(edit.Handle(), WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(mid.x, mid.y));
        EXPECT_EQ(GetCapture(), edit.Handle());
        POINT up = mid;
        ScreenToClient(edit.Handle(), &up);
        SendMessageW(edit.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(dialogs.Pending(), 0u);
        ASSERT_EQ(dialogs.Seen().size(), 1u);
        EXPECT_EQ(dialogs.Seen()[0].text, L"C:\\");  // the dialog starts at the edit's folder
    }
    EXPECT_EQ(edit.Text(), L"C:\\windows");
    EXPECT_EQ(changes, std::vector<std::wstring>{L"C:\\windows"});

    {
        DialogExpectations dialogs;
        dialogs.Expect(L"BrowseForFolder", L"", IDCANCEL);
        EXPECT_FALSE(edit.Browse());
    }
    EXPECT_EQ(edit.Text(), L"C:\\windows");
    // Setting the same text again raises no change.
    edit.SetText(L"C:\\windows");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(CommandWindow, FlatBrowseButtonShowsItsFrameOnlyWhileTheMouseIsOverIt) {
    fw::TDirectoryEdit edit(&form);
    edit.SetBounds(10, 10, 300, 21);
    PumpFor(20);
    const RECT b = edit.ButtonRect();
    // The top-left corner of the button as the screen shows it after a full repaint: the raised
    // edge's light line while framed, the button face without.
    auto corner = [&] {
        RedrawWindow(edit.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
        HDC dc = GetDC(nullptr);
        COLORREF c = GetPixel(dc, b.left, b.top);
        ReleaseDC(nullptr, dc);
        return c;
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(corner(), face);
    SendMessageW(edit.Handle(), WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(b.left + 5, b.top + 5));
    EXPECT_EQ(corner(), GetSysColor(COLOR_BTNHIGHLIGHT));
    SendMessageW(edit.Handle(), WM_NCMOUSELEAVE, 0, 0);
    EXPECT_EQ(corner(), face);
    // Over the edit's border, off the button: no frame.
    SendMessageW(edit.Handle(), WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(b.left + 5, b.top + 5));
    SendMessageW(edit.Handle(), WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(b.left - 40, b.top - 1));
    EXPECT_EQ(corner(), face);
    // Not flat: always framed.
    edit.SetFlat(false);
    EXPECT_EQ(corner(), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(CommandWindow, GradientToolBarPaintsItsBackgroundTopToBottom) {
    fw::TToolBar bar(&form);
    bar.SetAlign(fw::TAlign::alTop);
    bar.SetHeight(40);
    bar.AddButton(L"b", L"", -1);
    bar.SetGradient(true, RGB(255, 0, 0), RGB(0, 0, 255));
    RedrawWindow(bar.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpFor(20);
    HDC dc = GetDC(bar.Handle());
    COLORREF top = GetPixel(dc, 480, 1), bottom = GetPixel(dc, 480, 38);
    ReleaseDC(bar.Handle(), dc);
    EXPECT_GT(GetRValue(top), 200);
    EXPECT_LT(GetBValue(top), 60);
    EXPECT_GT(GetBValue(bottom), 200);
    EXPECT_LT(GetRValue(bottom), 60);
}

// The toolbar paints through a picture of itself: the screen shows what the control draws
// when given a device context of its own, images with soft edges on the gradient included, also
// after a repaint of one button only.
TEST_F(CommandWindow, ToolBarShowsWhatItDrawsItself) {
    fw::TImageList images(25, 25);
    void* bits = nullptr;
    HBITMAP strip = fw::CreateDib(50, 25, &bits);
    ASSERT_TRUE(strip);
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 50; ++x) {
            DWORD a = static_cast<DWORD>((x % 25) * 10 + 5);  // from clear to opaque across each picture
            px[y * 50 + x] = (a << 24) | (x < 25 ? (a << 16) : a);
        }
    ASSERT_EQ(ImageList_Add(images.Handle(), strip, nullptr), 0);
    DeleteObject(strip);
    fw::TToolBar bar(&form);
    bar.SetAlign(fw::TAlign::alTop);
    bar.SetImages(&images);
    bar.SetButtonSize(32, 31);
    bar.SetHeight(31);
    bar.SetGradient(true);
    bar.AddButton(L"b0", L"", 0);
    bar.AddSeparator(L"s");
    fw::TToolButton* check = bar.AddButton(L"b1", L"", 1, fw::TToolButtonStyle::tbsCheck);
    bar.AddButton(L"b2", L"", 0, fw::TToolButtonStyle::tbsDropDown);
    check->SetDown(true);
    PumpFor(50);
    auto drawnByItself = [&] {
        RECT c;
        GetClientRect(bar.Handle(), &c);
        void* out = nullptr;
        HBITMAP bmp = fw::CreateDib(c.right, c.bottom, &out);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        SendMessageW(bar.Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        std::vector<DWORD> pixels(static_cast<const DWORD*>(out), static_cast<const DWORD*>(out) + c.right * c.bottom);
        for (DWORD& p : pixels) p &= 0xFFFFFF;
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
        return pixels;
    };
    const std::vector<DWORD> shown = WindowPixels(bar.Handle());
    EXPECT_TRUE(shown == drawnByItself());
    EXPECT_TRUE(RepaintedPixels(bar.Handle()) == shown);
    check->SetDown(false);
    PumpFor(50);
    EXPECT_FALSE(WindowPixels(bar.Handle()) == shown);
    EXPECT_TRUE(WindowPixels(bar.Handle()) == drawnByItself());
    check->SetDown(true);
    PumpFor(50);
    EXPECT_TRUE(WindowPixels(bar.Handle()) == shown);
}

static bool g_menuWasShown = false;

static void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND popup = FindWindowW(L"#32768", nullptr);
    g_menuWasShown = popup && IsWindowVisible(popup);
    EndMenu();
}

TEST_F(CommandWindow, DropDownArrowOpensTheButtonsMenuUnderIt) {
    fw::TToolBar bar(&form);
    bar.SetAlign(fw::TAlign::alTop);
    fw::TPopupMenu menu;
    menu.Items().Add(L"Elenco1", L"Elenco");
    auto* view = bar.AddButton(L"ToolButton8", L"Visualizza", -1, fw::TToolButtonStyle::tbsDropDown);
    view->SetDropdownMenu(&menu);
    fw::TControl* openedBy = nullptr;
    menu.OnPopup = [&](fw::TPopupMenu* m) {
        openedBy = m->PopupComponent();
        // Closes the menu from inside its own loop.
        SetTimer(nullptr, 0, 50, CloseMenu);
    };
    NMTOOLBARW nm{};
    nm.hdr.hwndFrom = bar.Handle();
    nm.hdr.code = TBN_DROPDOWN;
    nm.iItem = view->Id();
    LRESULT r = SendMessageW(form.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(r, TBDDRET_DEFAULT);
    EXPECT_EQ(openedBy, &bar);
    EXPECT_TRUE(g_menuWasShown);
}
