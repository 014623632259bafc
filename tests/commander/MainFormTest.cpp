// The main window as the program starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "commander/MainForm.h"
#include "framework/Application.h"
#include "resources/commander_ids.h"
#include "tests/common/FocusRecorder.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

TEST(MainForm, StartsMaximizedWithItsCaptionAndSizeRule) {
    fw::Application().SetTitle(L"TARVO Commander");
    TFormCommander form;
    EXPECT_EQ(form.Caption(), L"TARVO Commander Beta 1");
    EXPECT_EQ(form.ActivePane, 0);
    EXPECT_EQ(form.TitlePrefix, L"TARVO Commander - ");
    EXPECT_EQ(form.WindowState(), fw::TWindowState::wsMaximized);
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form.Handle()) != FALSE; }));
    EXPECT_TRUE(IsZoomed(form.Handle()));
    EXPECT_EQ(fw::Application().Title(), L"TARVO Commander");
    SaveScreenshot(form.Handle(), L"main-window");
    // The size rule holds from the start.
    EXPECT_EQ(form.PanelLeftGen->Width(), form.Width() / 2);
    EXPECT_EQ(form.PanelLeftGenBott->Width(), form.Width() / 2);
    EXPECT_EQ(form.TopPanel->Height(), form.ClientHeight() / 2 - 40);

    // Restored, it has the design's client area; it cannot be made smaller than the minimum.
    ShowWindow(form.Handle(), SW_RESTORE);
    PumpFor(50);
    RECT c;
    GetClientRect(form.Handle(), &c);
    EXPECT_EQ(c.right, 918);
    EXPECT_EQ(c.bottom, 575);
    SetWindowPos(form.Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(50);
    RECT w;
    GetWindowRect(form.Handle(), &w);
    EXPECT_EQ(w.right - w.left, 496);
    EXPECT_EQ(w.bottom - w.top, 461);
}

namespace {
// The SetWindowPos flags of every move, size or new frame of this thread's top-level windows.
struct FrameLog {
    static inline std::vector<UINT> changes;  // SetWindowPos flags seen by top-level windows
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId());
    ~FrameLog() { UnhookWindowsHookEx(hook); }
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && m->message == WM_WINDOWPOSCHANGING &&
            !(GetWindowLongW(m->hwnd, GWL_STYLE) & WS_CHILD)) {
            const UINT flags = reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags;
            if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) || (flags & SWP_FRAMECHANGED))
                changes.push_back(flags);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};
}  // namespace

// The main window is made where it is shown, with its menu bar: until its show it is neither
// moved nor sized nor given a new frame; shown, it has the menu bar above its client area and
// is restored to the design's client size.
TEST(MainForm, IsMadeMaximizedWithItsMenuBar) {
    fw::Application().SetTitle(L"TARVO Commander");
    std::vector<UINT> beforeShow;
    std::unique_ptr<TFormCommander> form;
    {
        FrameLog log;
        FrameLog::changes.clear();
        form = std::make_unique<TFormCommander>();
        beforeShow = FrameLog::changes;
    }
    EXPECT_EQ(beforeShow, std::vector<UINT>{}) << "moved, sized or framed again before the show";
    EXPECT_EQ(GetMenu(form->Handle()), form->MainMenu1.Handle());
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form->Handle()) != FALSE; }));
    PumpFor(50);
    EXPECT_TRUE(IsZoomed(form->Handle()));
    MONITORINFO monitor{sizeof(monitor)};
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor));
    RECT client;
    GetClientRect(form->Handle(), &client);
    MapWindowPoints(form->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(client.left, monitor.rcWork.left);
    EXPECT_EQ(client.right, monitor.rcWork.right);
    EXPECT_EQ(client.bottom, monitor.rcWork.bottom);
    MENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(GetMenuBarInfo(form->Handle(), OBJID_MENU, 0, &bar));
    EXPECT_GT(bar.rcBar.bottom - bar.rcBar.top, 10);
    // The frame has room for a one-line menu bar above the client area.
    RECT frame{0, 0, 0, 0}, window;
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_EXSTYLE)));
    GetWindowRect(form->Handle(), &window);
    EXPECT_EQ(client.top, window.top - frame.top);
    RECT file{};
    ASSERT_TRUE(GetMenuItemRect(form->Handle(), form->MainMenu1.Handle(), 0, &file));
    EXPECT_GT(file.right - file.left, 10);
    ShowWindow(form->Handle(), SW_RESTORE);
    PumpFor(50);
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 918);
    EXPECT_EQ(client.bottom, 575);
}

// Nothing of the four panes waits for after the first paint: the lists have their rows once the
// window is made, the trees their drive nodes once it is shown (by the show itself, or sooner when
// asked), and both are the same once it has painted.
TEST(MainForm, TheFirstPaintShowsTheFourPanesComplete) {
    for (bool filledFirst : {false, true}) {
        SCOPED_TRACE(filledFirst ? "filled before the show" : "filled by the show");
        TFormCommander form;
        std::vector<int> rows;
        for (int pane = 0; pane < 4; ++pane) {
            EXPECT_GT(form.PaneList(pane)->ItemCount(), 0) << pane;
            rows.push_back(form.PaneList(pane)->ItemCount());
        }
        std::vector<HTREEITEM> drives(4, nullptr);
        if (filledFirst) {
            form.FillPanes();
            for (int pane = 0; pane < 4; ++pane) {
                fw::TTreeNode root = form.PaneTree(pane)->FirstNode();
                ASSERT_TRUE(root && root.HasFirstChild()) << pane;
                drives[static_cast<size_t>(pane)] = root.FirstChild().ItemId();
            }
        }
        form.Show();
        // Shown, nothing painted yet.
        for (int pane = 0; pane < 4; ++pane) {
            fw::TTreeNode root = form.PaneTree(pane)->FirstNode();
            ASSERT_TRUE(root) << pane;
            ASSERT_TRUE(root.HasFirstChild()) << pane;
            EXPECT_TRUE(root.Expanded()) << pane;
            // Filled before, the show built the nodes no second time.
            if (filledFirst) EXPECT_EQ(root.FirstChild().ItemId(), drives[static_cast<size_t>(pane)]) << pane;
        }
        bool painted = false;
        fw::Application().WhenIdle([&] { painted = true; });
        for (int i = 0; i < 100000 && !painted; ++i) fw::Application().HandleMessage();
        ASSERT_TRUE(painted);
        EXPECT_FALSE(GetUpdateRect(form.Handle(), nullptr, FALSE));
        for (int pane = 0; pane < 4; ++pane) {
            EXPECT_FALSE(GetUpdateRect(form.PaneList(pane)->Handle(), nullptr, FALSE)) << pane;
            EXPECT_FALSE(GetUpdateRect(form.PaneTree(pane)->Handle(), nullptr, FALSE)) << pane;
            EXPECT_EQ(form.PaneList(pane)->ItemCount(), rows[static_cast<size_t>(pane)]) << pane;
        }
    }
}

TEST(MainForm, ShowingTheWindowFocusesTheLeftPathEdit) {
    TFormCommander form;
    FocusRecorder focus{form.commandleft->Handle(), form.commandright->Handle()};
    form.Show();
    EXPECT_EQ(focus.Last(), form.commandleft->Handle());
}

TEST(MainForm, ClosingTheMainWindowEndsTheProgram) {
    TFormCommander form;
    form.Show();
    EXPECT_FALSE(fw::Application().Terminated());
    PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([] { return fw::Application().Terminated(); }));
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

// The header's own item texts: what is painted above the columns.
static std::vector<std::wstring> HeaderTexts(TFxFilelistView28* list) {
    HWND header = list->HeaderHandle();
    std::vector<std::wstring> texts;
    int n = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t buf[64] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = buf;
        item.cchTextMax = 64;
        SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        texts.push_back(buf);
    }
    return texts;
}

TEST(MainForm, ListColumnsAreItalianFromTheStart) {
    TFormCommander form;
    const std::vector<std::wstring> files = {L"Nome", L"Capacit\u00E0", L"Tipo", L"Modificato", L"Attributi"};
    TFxFilelistView28* lists[] = {form.LeftFileList, form.RightFileList, form.LeftBotFileList, form.rightbotfilelist};
    for (TFxFilelistView28* list : lists) EXPECT_EQ(HeaderTexts(list), files) << list->Name();
    for (TFxFilelistView28* list : lists) list->SetViewStyle(fw::vsReport);
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form.Handle()) != FALSE; }));
    PumpFor(100);
    SaveScreenshot(form.Handle(), L"main-window-headers");

    form.RightFileList->SetDirectory(L"My Computer");
    EXPECT_EQ(HeaderTexts(form.RightFileList),
              (std::vector<std::wstring>{L"Nome", L"Tipo", L"Capacit\u00E0 disco", L"Disponibile", L"Attributi"}));
    form.RightFileList->SetDirectory(L"C:\\");
    EXPECT_EQ(HeaderTexts(form.RightFileList), files);
}

// Pixels of the browse button, as the screen shows them, that are not the button's face colour.
static int ButtonPicturePixels(fw::TDirectoryEdit* edit) {
    RECT r = edit->ButtonRect();
    HDC screen = GetDC(nullptr);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(screen, x, y) != face) ++count;
    ReleaseDC(nullptr, screen);
    return count;
}

// With a visual theme (Wine's Light theme is on in the test prefix) the edit paints its themed
// face over its whole client area, the button inside it too, when the focus comes or goes; the
// picture must come back by itself, not only when the mouse passes over the button.
TEST(MainForm, BrowseButtonsKeepTheirPictureWhenTheFocusMoves) {
    TFormCommander form;
    form.Show();
    SetForegroundWindow(form.Handle());
    ASSERT_TRUE(PumpUntil([&] { return ButtonPicturePixels(form.commandleft) > 100; }));
    PumpFor(100);
    const int shown = ButtonPicturePixels(form.commandleft);
    auto shows = [&](fw::TDirectoryEdit* edit) {
        return PumpUntil([&] { return ButtonPicturePixels(edit) == shown; }, 2000);
    };
    auto focused = [](HWND hwnd) { return PumpUntil([&] { return GetFocus() == hwnd; }); };
    struct Size {
        int width, height;
    };
    // Maximized, then restored at the design's size and at a small one.
    for (Size size : {Size{0, 0}, Size{926, 621}, Size{600, 480}}) {
        if (size.width) {
            ShowWindow(form.Handle(), SW_RESTORE);
            SetWindowPos(form.Handle(), nullptr, 0, 0, size.width, size.height, SWP_NOZORDER);
        }
        PumpFor(100);
        for (fw::TDirectoryEdit* edit : {form.commandright, form.commandleft, form.commandleftbot, form.commandrightbot}) {
            const std::wstring where = edit->Name() + L" " + std::to_wstring(form.Width());
            ASSERT_TRUE(shows(edit)) << where;
            // Into the edit by a click, out of it into a list by a click, back and out with the Tab key.
            RealClickAt(edit->Handle(), 30, 8);
            ASSERT_TRUE(focused(edit->Handle())) << where;
            EXPECT_TRUE(shows(edit)) << where;
            ClickAt(form.LeftFileList->Handle(), 30, 30);
            ASSERT_TRUE(focused(form.LeftFileList->Handle())) << where;
            EXPECT_TRUE(shows(edit)) << where;
            edit->SetFocus();
            EXPECT_TRUE(shows(edit)) << where;
            RealKey(VK_TAB);
            ASSERT_TRUE(PumpUntil([&] { return GetFocus() != edit->Handle(); })) << where;
            EXPECT_TRUE(shows(edit)) << where;
        }
    }
    SaveScreenshot(form.Handle(), L"main-window-browse-buttons");
}

namespace {

// A shown main window, restored so that tests can give it a size of their own.
struct MainWindow : ::testing::Test {
    TFormCommander form;
    MainWindow() {
        form.Show();
        ShowWindow(form.Handle(), SW_RESTORE);
        PumpFor(20);
    }
    // Outer width w and client height h.
    void Resize(int w, int h) {
        RECT wr, cr;
        GetWindowRect(form.Handle(), &wr);
        GetClientRect(form.Handle(), &cr);
        int frame = (wr.bottom - wr.top) - cr.bottom;
        SetWindowPos(form.Handle(), nullptr, 0, 0, w, h + frame, SWP_NOMOVE | SWP_NOZORDER);
        // A menu bar may wrap at a new width: correct once against the real client height.
        GetClientRect(form.Handle(), &cr);
        if (cr.bottom != h) SetWindowPos(form.Handle(), nullptr, 0, 0, w, h + frame + h - cr.bottom, SWP_NOMOVE | SWP_NOZORDER);
        PumpFor(20);
    }
    UINT MenuChecked(fw::TMenuItem* item) {
        return GetMenuState(form.Visualizza1->SubMenu(), item->Command(), MF_BYCOMMAND) & MF_CHECKED;
    }
};

}  // namespace

TEST_F(MainWindow, HalvesAndPanesFollowTheWindowSize) {
    struct Case {
        int width, clientHeight, leftWidth, topHeight;
    };
    for (Case c : {Case{1000, 600, 500, 260}, Case{1001, 600, 500, 260}, Case{918, 575, 459, 247}}) {
        Resize(c.width, c.clientHeight);
        ASSERT_EQ(form.Width(), c.width);
        ASSERT_EQ(form.ClientHeight(), c.clientHeight);
        EXPECT_EQ(form.PanelLeftGen->Width(), c.leftWidth) << c.width;
        EXPECT_EQ(form.PanelLeftGenBott->Width(), c.leftWidth) << c.width;
        EXPECT_EQ(form.TopPanel->Height(), c.topHeight) << c.width;
        // Under the top half: the horizontal splitter, then the bottom half down to the status bar.
        EXPECT_EQ(form.Splitter4->Top(), c.topHeight);
        EXPECT_EQ(form.BottomPanel->Top(), c.topHeight + 6);
        EXPECT_EQ(form.BottomPanel->Top() + form.BottomPanel->Height(), form.StatusBar1->Top());
        EXPECT_EQ(form.StatusBar1->Height(), 19);
        // The right-hand panes fill what their half leaves.
        EXPECT_EQ(form.PanelRightGen->Left(), form.Splitter1->Left() + 6);
        EXPECT_EQ(form.PanelRightGen->Left() + form.PanelRightGen->Width(), form.TopPanel->ClientWidth() - 1);
    }
}

TEST_F(MainWindow, SplittersMoveTheBoundariesUntilTheNextResize) {
    Resize(1000, 600);
    // Each vertical splitter resizes what stands left of it and accepts every size.
    for (fw::TSplitter* s : {form.Splitter1, form.Splitter2, form.Splitter3, form.Splitter5, form.Splitter6,
                             form.Splitter7}) {
        ASSERT_NE(s->ResizedControl(), nullptr) << s->Name().size();
        int before = s->ResizedControl()->Width();
        EXPECT_TRUE(s->MoveTo(before + 40));
        EXPECT_EQ(s->ResizedControl()->Width(), before + 40);
    }
    EXPECT_EQ(form.PanelLeftGen->Width(), 540);
    EXPECT_EQ(form.leftdir->Width(), 200);
    EXPECT_EQ(form.leftbotdir->Width(), 201);
    Resize(1000, 601);
    EXPECT_EQ(form.PanelLeftGen->Width(), 500);
}

// The bars with the real mouse, as a user drags them: the sizing cursor over each, the drag
// resizes what stands before it, and a press on a bar is no click on the pane around it.
TEST_F(MainWindow, SplittersFollowTheRealMouse) {
    Resize(1000, 600);
    SetForegroundWindow(form.Handle());
    form.ActivePane = 3;
    struct Case {
        fw::TSplitter* splitter;
        fw::TControl* resized;
        LPCWSTR cursor;
    };
    for (Case c : {Case{form.Splitter1, form.PanelLeftGen, IDC_SIZEWE}, Case{form.Splitter2, form.leftdir, IDC_SIZEWE},
                   Case{form.Splitter7, form.rightbotdir, IDC_SIZEWE},
                   Case{form.Splitter4, form.TopPanel, IDC_SIZENS}}) {
        const bool across = c.cursor == IDC_SIZENS;
        RECT r = c.splitter->BoundsInHost();
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(c.splitter->Host()->Handle(), &at);
        RealMouseMove(at);
        const HCURSOR sizing = LoadCursorW(nullptr, c.cursor);
        EXPECT_TRUE(PumpUntil([&] { return GetCursor() == sizing; }, 1000)) << c.splitter->Name();
        const int before = across ? c.resized->Height() : c.resized->Width();
        RealDrag(at, across ? POINT{at.x, at.y + 30} : POINT{at.x + 30, at.y});
        EXPECT_EQ(across ? c.resized->Height() : c.resized->Width(), before + 30) << c.splitter->Name();
        EXPECT_EQ(GetCapture(), nullptr);
    }
    EXPECT_EQ(form.ActivePane, 3);
    SetCursorPos(2, 2);
}

TEST_F(MainWindow, TopAndBottomShowAndHideTheHalves) {
    Resize(1000, 600);
    EXPECT_EQ(MenuChecked(form.Bottom1), static_cast<UINT>(MF_CHECKED));
    form.Bottom1->Click();
    EXPECT_FALSE(form.Bottom1->Checked());
    EXPECT_EQ(MenuChecked(form.Bottom1), 0u);
    EXPECT_FALSE(form.BottomPanel->Visible());
    EXPECT_EQ(form.TopPanel->Align(), fw::TAlign::alClient);
    EXPECT_EQ(form.TopPanel->Top() + form.TopPanel->Height(), form.StatusBar1->Top());
    // The halves and their panes have no windows of their own: the panes' controls go with them.
    EXPECT_FALSE(IsWindowVisible(form.leftbotdir->Handle()));
    EXPECT_FALSE(IsWindowVisible(form.rightbotfilelist->Handle()));
    EXPECT_TRUE(IsWindowVisible(form.RightFileList->Handle()));
    SaveScreenshot(form.Handle(), L"main-window-top-half-only");

    form.Bottom1->Click();
    EXPECT_TRUE(form.BottomPanel->Visible());
    EXPECT_TRUE(IsWindowVisible(form.rightbotfilelist->Handle()));
    EXPECT_EQ(form.TopPanel->Align(), fw::TAlign::alTop);
    EXPECT_EQ(form.TopPanel->Height(), 260);

    // Without the top half the bottom half takes its place under the splitter.
    // A pane hidden on its own stays hidden when its half shows again.
    form.Left1->Click();
    form.top1->Click();
    EXPECT_FALSE(form.TopPanel->Visible());
    EXPECT_FALSE(IsWindowVisible(form.ToolBar5->Handle()));
    EXPECT_FALSE(IsWindowVisible(form.ToolBar2->Handle()));
    EXPECT_EQ(form.BottomPanel->Top(), 6);
    EXPECT_EQ(form.PanelLeftGenBott->Top(), 1);
    EXPECT_EQ(form.PanelLeftGenBott->BoundsInHost().top, 6 + 1);
    RECT toolBar;
    GetWindowRect(form.ToolBar3->Handle(), &toolBar);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&toolBar), 2);
    EXPECT_EQ(toolBar.top, 6 + 1 + 1 + form.PanelLeftGenBott->CaptionHeight());  // under the bevel and the bar
    form.top1->Click();
    EXPECT_TRUE(form.TopPanel->Visible());
    EXPECT_EQ(form.BottomPanel->Top(), 266);
    EXPECT_TRUE(IsWindowVisible(form.ToolBar5->Handle()));
    EXPECT_TRUE(IsWindowVisible(form.ToolBar2->Handle()));
    EXPECT_FALSE(IsWindowVisible(form.leftdir->Handle()));
    form.Left1->Click();
    EXPECT_TRUE(IsWindowVisible(form.leftdir->Handle()));
}

TEST_F(MainWindow, PaneItemsShowAndHideTheirPane) {
    Resize(1000, 600);
    // Without the Left pane the Right pane widens to fill the top half.
    form.Left1->Click();
    EXPECT_FALSE(form.Left1->Checked());
    EXPECT_FALSE(form.PanelLeftGen->Visible());
    EXPECT_EQ(form.PanelRightGen->Left(), 1 + 6);
    EXPECT_EQ(form.PanelRightGen->Width(), form.TopPanel->ClientWidth() - 2 - 6);
    form.Left1->Click();
    EXPECT_TRUE(form.PanelLeftGen->Visible());
    EXPECT_EQ(form.PanelRightGen->Left(), 1 + 500 + 6);

    // Without the Right pane the Left pane keeps its width and the rest stays empty.
    form.Right1->Click();
    EXPECT_FALSE(form.PanelRightGen->Visible());
    EXPECT_EQ(form.PanelLeftGen->Width(), 500);
    SaveScreenshot(form.Handle(), L"main-window-right-pane-hidden");
    form.Right1->Click();

    for (auto [item, pane] : {std::pair{form.LeftBottom1, form.PanelLeftGenBott},
                              std::pair{form.RightBottom1, form.PanelRightGenBott}}) {
        item->Click();
        EXPECT_EQ(MenuChecked(item), 0u);
        EXPECT_FALSE(pane->Visible());
        item->Click();
        EXPECT_EQ(MenuChecked(item), static_cast<UINT>(MF_CHECKED));
        EXPECT_TRUE(pane->Visible());
    }
}

// The caption bars under the real pointer: each lights while the pointer is over it, and goes
// dark when the pointer goes on to the pane's list, to the next pane's bar or out of the window.
TEST_F(MainWindow, CaptionBarsLightUnderTheRealPointer) {
    Resize(1000, 600);
    SetForegroundWindow(form.Handle());
    auto onBar = [&](fw::TCaptionPanel* pane) {
        const RECT r = pane->BoundsInHost();
        POINT p{r.left + 40, r.top + 6};
        ClientToScreen(form.Handle(), &p);
        return p;
    };
    auto onList = [](fw::TControl* list) {
        POINT p{40, 40};
        ClientToScreen(list->Handle(), &p);
        return p;
    };
    fw::TCaptionPanel* const panes[] = {form.PanelLeftGen, form.PanelRightGen, form.PanelLeftGenBott,
                                        form.PanelRightGenBott};
    for (int i = 0; i < 4; ++i) {
        fw::TCaptionPanel* pane = panes[i];
        RealMouseMove(onBar(pane));
        EXPECT_TRUE(PumpUntil([&] { return pane->Hot(); }, 2000)) << i;
        RealMouseMove(onList(form.PaneList(i)));
        EXPECT_TRUE(PumpUntil([&] { return !pane->Hot(); }, 2000)) << i;
        RealMouseMove(onBar(pane));
        fw::TCaptionPanel* next = panes[(i + 1) % 4];
        RealMouseMove(onBar(next));
        EXPECT_TRUE(PumpUntil([&] { return next->Hot() && !pane->Hot(); }, 2000)) << i;
    }
    RECT w;
    GetWindowRect(form.Handle(), &w);
    RealMouseMove(POINT{w.right + 20, w.bottom + 20});
    EXPECT_TRUE(PumpUntil([&] { return !panes[0]->Hot(); }, 2000));
    for (fw::TCaptionPanel* pane : panes) EXPECT_FALSE(pane->Hot()) << pane->Name().size();
    SetCursorPos(2, 2);
}

TEST_F(MainWindow, ClickingACaptionPanelActivatesItsPaneAndTitlesTheWindowLater) {
    struct Case {
        fw::TCaptionPanel* panel;
        short pane;
        fw::TDirectoryEdit* edit;
        const wchar_t* title;
    };
    for (Case c : {Case{form.PanelRightGenBott, 3, form.commandrightbot, L"TARVO Commander - Right Bottom: "},
                   Case{form.PanelLeftGenBott, 2, form.commandleftbot, L"TARVO Commander - Left Bottom: "},
                   Case{form.PanelRightGen, 1, form.commandright, L"TARVO Commander - Right: "},
                   Case{form.PanelLeftGen, 0, form.commandleft, L"TARVO Commander - Left: "}}) {
        std::wstring before = form.Caption();
        FocusRecorder focus{form.commandleft->Handle(), form.commandright->Handle(), form.commandleftbot->Handle(),
                            form.commandrightbot->Handle()};
        const RECT bar = c.panel->BoundsInHost();
        ClickAt(form.Handle(), bar.left + 40, bar.top + 6);  // on the caption bar
        EXPECT_EQ(form.ActivePane, c.pane);
        EXPECT_EQ(focus.Last(), c.edit->Handle());
        // The title follows one timer period later, and the timer then stops.
        EXPECT_EQ(form.Caption(), before);
        EXPECT_TRUE(form.Timer1.Enabled());
        EXPECT_TRUE(PumpUntil([&] { return form.Caption() == c.title; })) << c.pane;
        EXPECT_FALSE(form.Timer1.Enabled());
    }
}

TEST_F(MainWindow, ToolbarsCarryTheirButtonsHintsAndPictures) {
    EXPECT_EQ(form.ImageList1.Count(), 45);
    EXPECT_EQ(form.ImageList1.Width(), 25);
    struct Case {
        const wchar_t* name;
        fw::TToolBar* bar;
        int position;
        const wchar_t* hint;
        int image;
    };
    for (Case c : {Case{L"ToolButton1", form.ToolBar1, 0, L"Cartella superiore", 0},
                   Case{L"ToolButton3", form.ToolBar1, 2, L"Copia sotto", 12},
                   Case{L"ToolButton11", form.ToolBar2, 2, L"Copia sotto", 34},
                   Case{L"ToolButton21", form.ToolBar3, 4, L"Sposta da destra a sinistra", 15},
                   Case{L"ToolButton27", form.ToolBar4, 2, L"Copia da destra a sinistra", 33},
                   Case{L"ToolButton47", form.ToolBar4, 10, L"Rinomina", 41},
                   Case{L"ToolButton62", form.ToolBar4, 12, L"Cartelle", 25},
                   Case{L"ToolButton65", form.ToolBar5, 13, L"Connetti unit\u00e0 di rete", 27},
                   Case{L"ToolButton70", form.ToolBar5, 17, L"", 37}}) {
        fw::TToolButton* b = form.ToolButton(c.name);
        ASSERT_NE(b, nullptr) << c.position;
        EXPECT_EQ(b->ToolBar(), c.bar);
        EXPECT_EQ(c.bar->Buttons(c.position), b);
        EXPECT_EQ(b->Hint(), c.hint);
        EXPECT_EQ(b->ImageIndex(), c.image);
        EXPECT_EQ(c.bar->HintOf(b->Id()), c.hint);
    }
    for (fw::TToolBar* bar : {form.ToolBar1, form.ToolBar2, form.ToolBar3, form.ToolBar4}) {
        EXPECT_EQ(bar->ButtonCount(), 13);
        EXPECT_EQ(bar->ButtonWidth(), 32);
        EXPECT_EQ(bar->ButtonHeight(), 31);
        EXPECT_TRUE(bar->Gradient());
        EXPECT_EQ(bar->Buttons(11)->DropdownMenu(), &form.PopupMenu1);
        EXPECT_TRUE(bar->Buttons(12)->Down());
    }
    EXPECT_EQ(form.PopupMenu1.Items().Items(1)->Caption(), L"Icone grandi");
    EXPECT_EQ(form.popupcartellesys.Items().Count(), 30);
}

TEST(ToolbarPictures, CopyArrowsAreGreenMoveArrowsRedAndCornersClear) {
    fw::TImageList images(25, 25);
    ASSERT_EQ(images.AddBitmapStrip(IDB_TOOLBAR_STRIP), IDB_TOOLBAR_COUNT);
    auto pixels = [&](int index) {
        HBITMAP bmp = images.MenuBitmap(index);
        std::vector<RGBQUAD> px(25 * 25);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 25, -25, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, bmp, 0, 25, px.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        return px;
    };
    // Sums of the opaque pixels' colours tell the arrow's colour.
    auto dominant = [&](int index) {
        long r = 0, g = 0, b = 0;
        auto px = pixels(index);
        EXPECT_EQ(px[0].rgbReserved, 0) << index;  // the corner is transparent
        for (const RGBQUAD& q : px) {
            if (q.rgbReserved < 200) continue;
            r += q.rgbRed;
            g += q.rgbGreen;
            b += q.rgbBlue;
        }
        return r > g && r > b ? 'r' : g > r && g > b ? 'g' : 'b';
    };
    // Every picture of the strip is there, premultiplied as the image list draws it.
    for (int index = 0; index < IDB_TOOLBAR_COUNT; ++index) {
        int opaque = 0, overAlpha = 0;
        for (const RGBQUAD& q : pixels(index)) {
            if (q.rgbReserved > 200) ++opaque;
            if (std::max({q.rgbRed, q.rgbGreen, q.rgbBlue}) > q.rgbReserved) ++overAlpha;
        }
        EXPECT_GT(opaque, 30) << index;
        EXPECT_EQ(overAlpha, 0) << index;
    }
    for (int copy : {1, 2, 12, 13, 33, 34}) EXPECT_EQ(dominant(copy), 'g') << copy;
    for (int move : {3, 4, 14, 15, 35, 36}) EXPECT_EQ(dominant(move), 'r') << move;
}
