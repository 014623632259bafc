#include "commander/MainForm.h"

#include "commander/SystemFolders.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellStart.h"
#include "framework/ShellDrop.h"
#include "resources/commander_ids.h"

namespace {
using fw::TAlign;

// Posted by the activation: focuses the active pane's path edit once the clicked control has
// finished its own mouse handling, in which it may take the focus itself.
constexpr UINT kFocusPathEdit = WM_APP + 1;
using fw::TToolButtonStyle;

// The 13 buttons of a pane toolbar, in order: name, hint and picture of each.
struct PaneButton {
    const wchar_t* name;
    const wchar_t* hint;
    int image;
};
}  // namespace

struct TFormCommander::PaneDesign {
    PaneButton buttons[13];
};

// Hints and pictures shared by all four pane toolbars; the copy and move buttons differ.
static PaneButton Common(const wchar_t* name, int position) {
    static const PaneButton shared[13] = {
        {nullptr, L"Cartella superiore", 0}, {}, {}, {}, {},
        {nullptr, L"Nuova cartella", 39},    {nullptr, L"Elimina", 38},   {nullptr, L"Copia", 42},
        {nullptr, L"Taglia", 43},            {nullptr, L"Incolla", 44},   {nullptr, L"Rinomina", 41},
        {nullptr, L"Visualizza", 40},        {nullptr, L"Cartelle", 25}};
    PaneButton b = shared[position - 1];
    b.name = name;
    return b;
}

TFormCommander::TFormCommander() : fw::TForm(fw::TMakeWindowLater{}) {
    // The window is made with its menu bar and at its maximized bounds: set afterwards, each is
    // a new frame for the window.
    CreateMenus();
    MakeWindow({true, MainMenu1.Handle()});
    CreateControls();
    FormCreate();
}

TFormCommander::~TFormCommander() {
    // The search window writes its options as it goes, while its owner still stands.
    searchWindow_.reset();
    Timer1.SetEnabled(false);
    for (fw::TCaptionPanel* pane : {PanelLeftGen, PanelRightGen, PanelLeftGenBott, PanelRightGenBott})
        fw::UnregisterShellDropArea(pane);
    fw::SetShellDropFallback(Handle(), nullptr);
    // The start's thread may still be giving the shared answers.
    if (sharedRoots_) WaitForShellStart();
    // Children before their parents.
    while (!controls_.empty()) controls_.pop_back();
}

void TFormCommander::CreateControls() {
    SetName(L"FormCommander");
    SetCaption(L"TARVO Commander Beta 1");
    // Maximized (it was made so); the design's size is the one it is restored to.
    SetWindowState(fw::TWindowState::wsMaximized);
    SetClientSize(918, 575);
    SetConstraints(496, 461);
    ImageList1.AddBitmapStrip(IDB_TOOLBAR_STRIP);
    BrowseGlyphs.AddBitmapStrip(IDB_BROWSE_FOLDER);
    SetMenu(MainMenu1.Handle());
    MainMenu1.SetWindow(Handle());

    auto splitter = [this](fw::TControl* parent, const wchar_t* name, int width) {
        auto* s = Make<fw::TSplitter>(parent, TAlign::alLeft);
        s->SetName(name);
        s->SetWidth(width);
        s->OnCanResize = [this](fw::TSplitter* sender, int& size, bool& accept) {
            Splitter1CanResize(sender, size, accept);
        };
        return s;
    };
    auto captionPanel = [this](fw::TControl* parent, const wchar_t* name, const wchar_t* caption, TAlign align,
                               void (TFormCommander::*click)(fw::TControl*)) {
        auto* p = MakeAligned<fw::TCaptionPanel>(align, HalfWidth(), parent);
        p->SetName(name);
        p->SetCaption(caption);
        p->SetButtons({fw::TCaptionButton::capClose, fw::TCaptionButton::capMax, fw::TCaptionButton::capMin,
                       fw::TCaptionButton::capRestore, fw::TCaptionButton::capHelp});
        p->SetFlatButtons(true);
        p->SetCaptionHighlight(true);
        p->SetAlign(align);
        p->OnClick = [this, click](fw::TControl* sender) { (this->*click)(sender); };
        return p;
    };
    // The panels that only lay out others have no window: their controls are the pane's.
    auto panel = [this](fw::TControl* parent, const wchar_t* name, int height) {
        auto* p = MakeAligned<fw::TPanel>(TAlign::alTop, height, parent, fw::kWithoutWindow);
        p->SetName(name);
        p->SetBevelOuter(fw::TBevelCut::bvNone);
        p->SetShowCaption(false);
        p->SetHeight(height);
        p->SetAlign(TAlign::alTop);
        return p;
    };
    auto toolBar = [this](fw::TControl* parent, const wchar_t* name) {
        auto* t = MakeAligned<fw::TToolBar>(TAlign::alTop, 31, parent);
        t->SetName(name);
        t->SetImages(&ImageList1);
        t->SetButtonSize(32, 31);
        t->SetGradient(true);
        t->SetHeight(31);
        t->SetAlign(TAlign::alTop);
        return t;
    };
    static const PaneDesign left{{Common(L"ToolButton1", 1),
                                  {L"ToolButton2", L"Copia a destra", 1},
                                  {L"ToolButton3", L"Copia sotto", 12},
                                  {L"ToolButton4", L"Sposta a destra", 3},
                                  {L"ToolButton5", L"Sposta sotto", 14},
                                  Common(L"ToolButton6", 6), Common(L"ToolButton7", 7), Common(L"ToolButton33", 8),
                                  Common(L"ToolButton34", 9), Common(L"ToolButton35", 10),
                                  Common(L"ToolButton45", 11), Common(L"ToolButton8", 12),
                                  Common(L"ToolButton59", 13)}};
    static const PaneDesign right{{Common(L"ToolButton9", 1),
                                   {L"ToolButton10", L"Copia a sinistra", 2},
                                   {L"ToolButton11", L"Copia sotto", 34},
                                   {L"ToolButton12", L"Sposta a sinistra", 4},
                                   {L"ToolButton13", L"Sposta sotto", 35},
                                   Common(L"ToolButton14", 6), Common(L"ToolButton15", 7),
                                   Common(L"ToolButton36", 8), Common(L"ToolButton37", 9),
                                   Common(L"ToolButton38", 10), Common(L"ToolButton48", 11),
                                   Common(L"ToolButton16", 12), Common(L"ToolButton61", 13)}};
    static const PaneDesign leftBottom{{Common(L"ToolButton17", 1),
                                        {L"ToolButton18", L"Copia da sinistra a destra", 1},
                                        {L"ToolButton19", L"Copia da destra a sinistra", 13},
                                        {L"ToolButton20", L"Sposta da sinistra a destra", 3},
                                        {L"ToolButton21", L"Sposta da destra a sinistra", 15},
                                        Common(L"ToolButton22", 6), Common(L"ToolButton23", 7),
                                        Common(L"ToolButton39", 8), Common(L"ToolButton40", 9),
                                        Common(L"ToolButton41", 10), Common(L"ToolButton46", 11),
                                        Common(L"ToolButton24", 12), Common(L"ToolButton60", 13)}};
    static const PaneDesign rightBottom{{Common(L"ToolButton25", 1),
                                         {L"ToolButton26", L"Copia da sinistra a destra", 2},
                                         {L"ToolButton27", L"Copia da destra a sinistra", 33},
                                         {L"ToolButton28", L"Sposta da sinistra a destra", 4},
                                         {L"ToolButton29", L"Sposta da destra a sinistra", 36},
                                         Common(L"ToolButton30", 6), Common(L"ToolButton31", 7),
                                         Common(L"ToolButton42", 8), Common(L"ToolButton43", 9),
                                         Common(L"ToolButton44", 10), Common(L"ToolButton47", 11),
                                         Common(L"ToolButton32", 12), Common(L"ToolButton62", 13)}};

    DisableAlign();

    TopPanel = MakeAligned<fw::TPanel>(TAlign::alTop, TopHeight(), this, fw::kWithoutWindow);
    TopPanel->SetName(L"TopPanel");
    TopPanel->SetCaption(L"TARVO Commander");
    // The panes cover the caption; with a pane hidden a part of it would show through.
    TopPanel->SetShowCaption(false);

    ToolBar5 = MakeAligned<fw::TToolBar>(TAlign::alTop, 34, TopPanel);
    ToolBar5->SetName(L"ToolBar5");
    ToolBar5->SetImages(&ImageList1);
    ToolBar5->SetButtonSize(32, 31);
    ToolBar5->SetHeight(34);
    ToolBar5->SetAlign(TAlign::alTop);
    CreateMainToolBar();

    // The halves and the four caption panels first; their contents once they have their sizes.
    PanelLeftGen = captionPanel(TopPanel, L"PanelLeftGen", L"Left", TAlign::alLeft,
                                &TFormCommander::LeftFileListClick);
    Splitter1 = splitter(TopPanel, L"Splitter1", 6);

    PanelRightGen = captionPanel(TopPanel, L"PanelRightGen", L"Right", TAlign::alClient,
                                 &TFormCommander::RightFileListClick);

    // Before the bottom half, which is made in the room the status bar leaves.
    StatusBar1 = MakeAligned<fw::TStatusBar>(TAlign::alBottom, 19, this);
    StatusBar1->SetName(L"StatusBar1");
    StatusBar1->SetHeight(19);

    Splitter4 = Make<fw::TSplitter>(this, TAlign::alTop);
    Splitter4->SetName(L"Splitter4");
    Splitter4->SetHeight(6);

    BottomPanel = MakeAligned<fw::TPanel>(TAlign::alClient, 0, this, fw::kWithoutWindow);
    BottomPanel->SetName(L"BottomPanel");
    BottomPanel->SetCaption(L"TARVO Commander");
    BottomPanel->SetShowCaption(false);
    BottomPanel->SetAlign(TAlign::alClient);

    PanelLeftGenBott = captionPanel(BottomPanel, L"PanelLeftGenBott", L"Left-Bottom", TAlign::alLeft,
                                    &TFormCommander::LeftBotFileListClick);
    Splitter6 = splitter(BottomPanel, L"Splitter6", 6);

    PanelRightGenBott = captionPanel(BottomPanel, L"PanelRightGenBott", L"Right-Bottom", TAlign::alClient,
                                     &TFormCommander::rightbotfilelistClick);

    OnResize = [this](fw::TControl*) { FormResize(); };
    // The window has its shown size already (maximized): the halves and panes take their sizes
    // by the size rule now, before they are filled, and each pane lays out its controls once.
    FormResize();
    EnableAlign();

    // Each pane is laid out once, when all its controls are there. Their toolbars and path
    // edits come first, while the start's thread is still asking the shell.
    for (fw::TCaptionPanel* pane : {PanelLeftGen, PanelRightGen, PanelLeftGenBott, PanelRightGenBott})
        pane->DisableAlign();
    // Left pane: toolbar and path edit share one top panel.
    PanelLeftTop = panel(PanelLeftGen, L"PanelLeftTop", 64);
    ToolBar1 = toolBar(PanelLeftTop, L"ToolBar1");
    CreatePaneToolBar(ToolBar1, left);
    commandleft = CreatePathEdit(PanelLeftTop, L"commandleft");
    // Right pane: toolbar under the caption, path edit in a panel of its own.
    ToolBar2 = toolBar(PanelRightGen, L"ToolBar2");
    CreatePaneToolBar(ToolBar2, right);
    PanelRightPath = panel(PanelRightGen, L"PanelRightPath", 33);
    commandright = CreatePathEdit(PanelRightPath, L"commandright");
    // Left-Bottom pane as the Left one, Right-Bottom pane as the Right one.
    PanelLeftBotTop = panel(PanelLeftGenBott, L"PanelLeftBotTop", 64);
    ToolBar3 = toolBar(PanelLeftBotTop, L"ToolBar3");
    CreatePaneToolBar(ToolBar3, leftBottom);
    commandleftbot = CreatePathEdit(PanelLeftBotTop, L"commandleftbot");
    ToolBar4 = toolBar(PanelRightGenBott, L"ToolBar4");
    CreatePaneToolBar(ToolBar4, rightBottom);
    PanelRightBotPath = panel(PanelRightGenBott, L"PanelRightBotPath", 33);
    commandrightbot = CreatePathEdit(PanelRightBotPath, L"commandrightbot");

    // The trees and lists are made while the start's thread may still make the shell's image
    // lists; they take them, the computer and the drive roots from it when they are filled, and
    // the four trees share one answer about each drive root and the computer.
    sharedRoots_ = std::make_unique<TSharedRootAnswers>();
    leftdir = CreateTree(PanelLeftGen, L"leftdir", 160, &TFormCommander::LeftFileListClick,
                         &TFormCommander::leftdirDirChange);
    Splitter2 = splitter(PanelLeftGen, L"Splitter2", 3);
    LeftFileList = CreateList(PanelLeftGen, L"LeftFileList", leftdir, kActiveListColor, &TFormCommander::LeftFileListClick);
    rightdir = CreateTree(PanelRightGen, L"rightdir", 160, &TFormCommander::RightFileListClick,
                          &TFormCommander::rightdirDirChange);
    Splitter3 = splitter(PanelRightGen, L"Splitter3", 3);
    RightFileList = CreateList(PanelRightGen, L"RightFileList", rightdir, fw::ColorWindow(), &TFormCommander::RightFileListClick);
    leftbotdir = CreateTree(PanelLeftGenBott, L"leftbotdir", 161, &TFormCommander::LeftBotFileListClick,
                            &TFormCommander::leftbotdirDirChange);
    Splitter5 = splitter(PanelLeftGenBott, L"Splitter5", 3);
    LeftBotFileList = CreateList(PanelLeftGenBott, L"LeftBotFileList", leftbotdir, kLeftBotListColor, &TFormCommander::LeftBotFileListClick);
    rightbotdir = CreateTree(PanelRightGenBott, L"rightbotdir", 160, &TFormCommander::rightbotfilelistClick,
                             &TFormCommander::rightbotdirDirChange);
    Splitter7 = splitter(PanelRightGenBott, L"Splitter7", 3);
    rightbotfilelist = CreateList(PanelRightGenBott, L"rightbotfilelist", rightbotdir, fw::ColorWindow(), &TFormCommander::rightbotfilelistClick);
    for (fw::TCaptionPanel* pane : {PanelLeftGen, PanelRightGen, PanelLeftGenBott, PanelRightGenBott})
        pane->EnableAlign();

    commandleft->OnChange = [this](fw::TControl* s) { commandleftChange(s); };
    commandright->OnChange = [this](fw::TControl* s) { commandrightChange(s); };
    commandleftbot->OnChange = [this](fw::TControl* s) { commandleftbotChange(s); };
    commandrightbot->OnChange = [this](fw::TControl* s) { commandrightbotChange(s); };

    Timer1.SetInterval(100);
    Timer1.SetEnabled(false);
    Timer1.OnTimer = [this](fw::TTimer* sender) { Timer1Timer(sender); };

    ConnectCommands();
    OnShow = [this](fw::TForm*) { FormShow(); };

    // Files dropped from the shell go to the pane under the drop point, and to the active pane
    // when they land outside every pane.
    fw::RegisterShellDropArea(PanelLeftGen, [this](const auto& f) { LeftFileList->AcceptDroppedFiles(f); });
    fw::RegisterShellDropArea(PanelRightGen, [this](const auto& f) { RightFileList->AcceptDroppedFiles(f); });
    fw::RegisterShellDropArea(PanelLeftGenBott, [this](const auto& f) { LeftBotFileList->AcceptDroppedFiles(f); });
    fw::RegisterShellDropArea(PanelRightGenBott, [this](const auto& f) { rightbotfilelist->AcceptDroppedFiles(f); });
    fw::SetShellDropFallback(Handle(), [this](const std::vector<std::wstring>& files) {
        TFxFilelistView28* lists[] = {LeftFileList, RightFileList, LeftBotFileList, rightbotfilelist};
        lists[ActivePane]->AcceptDroppedFiles(files);
    });

    // Loading ends for the lists: each reads its folder, which needs only the shell's image lists
    // from the start's thread. The trees, which need its drive roots, are filled at the show.
    for (TFxFilelistView28* list : {LeftFileList, RightFileList, LeftBotFileList, rightbotfilelist}) list->Loaded();
}

void TFormCommander::FillPanes() {
    if (panesFilled_) return;
    panesFilled_ = true;
    // Loading ends for the trees: each builds its computer and drive nodes from the start's
    // answers, which by the show are mostly there.
    WaitForShellStart();
    for (TFxDirTree21* tree : {leftdir, rightdir, leftbotdir, rightbotdir}) tree->Loaded();
    sharedRoots_.reset();
}

void TFormCommander::CreateMenus() {
    File1 = MainMenu1.Items().Add(L"File1", L"&File");
    Esci1 = File1->Add(L"Esci1", L"&Esci");
    Visualizza1 = MainMenu1.Items().Add(L"Visualizza1", L"&Visualizza");
    top1 = Visualizza1->Add(L"top1", L"Top", [this](fw::TMenuItem* s) { top1Click(s); });
    Bottom1 = Visualizza1->Add(L"Bottom1", L"Bottom", [this](fw::TMenuItem* s) { Bottom1Click(s); });
    Left1 = Visualizza1->Add(L"Left1", L"&Left", [this](fw::TMenuItem* s) { Left1Click(s); });
    Right1 = Visualizza1->Add(L"Right1", L"&Right", [this](fw::TMenuItem* s) { Right1Click(s); });
    LeftBottom1 = Visualizza1->Add(L"LeftBottom1", L"L&eft-Bottom", [this](fw::TMenuItem* s) { LeftBottom1Click(s); });
    RightBottom1 =
        Visualizza1->Add(L"RightBottom1", L"R&ight-Bottom", [this](fw::TMenuItem* s) { RightBottom1Click(s); });
    for (fw::TMenuItem* item : {top1, Bottom1, Left1, Right1, LeftBottom1, RightBottom1}) item->SetChecked(true);
    N1 = MainMenu1.Items().Add(L"N1", L"?");
    Informazioni1 = N1->Add(L"Informazioni1", L"Informazioni");

    Iconepiccole1 = PopupMenu1.Items().Add(L"Iconepiccole1", L"Icone piccole");
    Iconegfrandi1 = PopupMenu1.Items().Add(L"Iconegfrandi1", L"Icone grandi");
    Elenco1 = PopupMenu1.Items().Add(L"Elenco1", L"Elenco");
    Dettagli1 = PopupMenu1.Items().Add(L"Dettagli1", L"Dettagli");

    for (const TSystemFolder& folder : SystemFolders()) popupcartellesys.Items().Add(L"", folder.caption);
}

void TFormCommander::CreateMainToolBar() {
    struct Button {
        const wchar_t* name;
        const wchar_t* hint;
        int image;
        TToolButtonStyle style;
    };
    static const Button buttons[] = {
        {L"ToolButton49", L"Pannello di controllo", 21, TToolButtonStyle::tbsButton},
        {L"ToolButton50", L"Menu Start", 17, TToolButtonStyle::tbsButton},
        {L"ToolButton51", L"File recenti", 22, TToolButtonStyle::tbsButton},
        {L"ToolButton52", L"Preferiti", 18, TToolButtonStyle::tbsButton},
        {L"ToolButton56", L"Cartelle", 19, TToolButtonStyle::tbsDropDown},
        {L"ToolButton54", L"", 0, TToolButtonStyle::tbsSeparator},
        {L"ToolButton53", L"Filtra files", 20, TToolButtonStyle::tbsButton},
        {L"ToolButton63", L"Cerca files e cartelle", 26, TToolButtonStyle::tbsButton},
        {L"ToolButton64", L"", 0, TToolButtonStyle::tbsSeparator},
        {L"ToolButton55", L"Console Comandi DOS", 16, TToolButtonStyle::tbsButton},
        {L"ToolButton68", L"", 31, TToolButtonStyle::tbsButton},
        {L"ToolButton57", L"Esegui", 23, TToolButtonStyle::tbsButton},
        {L"ToolButton67", L"", 0, TToolButtonStyle::tbsSeparator},
        {L"ToolButton65", L"Connetti unit\u00e0 di rete", 27, TToolButtonStyle::tbsButton},
        {L"ToolButton66", L"Disconnetti unit\u00e0 di rete", 28, TToolButtonStyle::tbsButton},
        {L"ToolButton69", L"", 0, TToolButtonStyle::tbsSeparator},
        {L"ToolButton58", L"Avvia browser predefinito", 24, TToolButtonStyle::tbsButton},
        {L"ToolButton70", L"", 37, TToolButtonStyle::tbsButton},
    };
    std::vector<fw::TToolButtonDesign> row;
    for (const Button& b : buttons) {
        // A separator's image is its width.
        const bool separator = b.style == TToolButtonStyle::tbsSeparator;
        row.push_back({b.name, b.hint, separator ? 8 : b.image, b.style});
    }
    ToolBar5->AddButtons(row);
    ToolBar5->FindButton(L"ToolButton56")->SetDropdownMenu(&popupcartellesys);
}

void TFormCommander::CreatePaneToolBar(fw::TToolBar* bar, const PaneDesign& pane) {
    std::vector<fw::TToolButtonDesign> row;
    for (int i = 0; i < 13; ++i) {
        const PaneButton& b = pane.buttons[i];
        TToolButtonStyle style = i == 11   ? TToolButtonStyle::tbsDropDown
                                 : i == 12 ? TToolButtonStyle::tbsCheck
                                           : TToolButtonStyle::tbsButton;
        row.push_back({b.name, b.hint, b.image, style, i == 12, i == 11 ? &PopupMenu1 : nullptr});
    }
    bar->AddButtons(row);
}

fw::TDirectoryEdit* TFormCommander::CreatePathEdit(fw::TControl* parent, const std::wstring& name) {
    auto* edit = MakeAligned<fw::TDirectoryEdit>(TAlign::alTop, 21, parent);
    edit->SetName(name);
    edit->SetColor(fw::clBlack);
    fw::TFont font;
    font.name = L"MS Sans Serif";
    font.size = 8;
    font.bold = true;
    font.color = fw::clWhite;
    edit->SetFont(font);
    edit->SetFlat(true);
    edit->SetGlyph(&BrowseGlyphs, 0);
    edit->SetHeight(21);
    edit->SetAlign(TAlign::alTop);
    edit->SetText(L"C:\\");
    return edit;
}

TFxFilelistView28* TFormCommander::CreateList(fw::TControl* parent, const std::wstring& name, TFxDirTree21* tree,
                                              COLORREF color, void (TFormCommander::*click)(fw::TControl*)) {
    // Made in the list view it shows, not switched there from the report view.
    auto* list =
        MakeAligned<TFxFilelistView28>(TAlign::alClient, 0, parent, TFxFilelistView28::BeginLoading{}, fw::vsList);
    list->SetName(name);
    list->SetDirectory(L"c:\\");
    list->SetDirTree(tree);
    tree->SetFileList(list);
    list->SetFileType({ftReadOnly, ftHidden, ftSystem, ftArchive});
    list->SetLanguage(lnItalian);
    list->SetMask(L"*.*");
    list->SetParentDirEnabled(false);
    list->SetParentDirCaption(L" Cartella superiore");
    list->SetTimeFormat(tfShortFormat);
    list->SetColWidth_Mod(125);
    list->SetLItemColorByATTR(false);
    list->SetViewStyle(fw::vsList);
    list->SetAlign(TAlign::alClient);
    list->SetTabStop(true);
    list->SetAbout(L"Version 2.8.8.6");
    TFxFileListShortCuts& keys = list->ShortCuts();
    keys.SetscCopy(16451);       // Ctrl+C
    keys.SetscPaste(16470);      // Ctrl+V
    keys.SetscCut(16472);        // Ctrl+X
    keys.SetscOpen(16463);       // Ctrl+O
    keys.SetscView(16454);       // Ctrl+F
    keys.SetscNewFolder(16462);  // Ctrl+N
    keys.SetscSelectAll(16449);  // Ctrl+A
    keys.SetscDelete(46);        // Del
    keys.SetscBack(8);           // Backspace
    keys.SetscRename(113);       // F2
    keys.SetscFindFile(114);     // F3
    // F5 is the main window's copy key: its lists refresh with Ctrl+R, Explorer's other refresh key.
    keys.SetscRefresh(16466);    // Ctrl+R
    keys.SetActions(AllListViewActions());
    list->SetColor(color);
    list->OnClick = [this, click](fw::TControl* sender) { (this->*click)(sender); };
    return list;
}

TFxDirTree21* TFormCommander::CreateTree(fw::TControl* parent, const std::wstring& name, int width,
                                         void (TFormCommander::*click)(fw::TControl*),
                                         void (TFormCommander::*dirChange)(fw::TControl*, const std::wstring&)) {
    auto* tree = MakeAligned<TFxDirTree21>(TAlign::alLeft, width, parent);
    tree->SetName(name);
    tree->SetFolderType({ftReadOnly, ftHidden, ftSystem, ftArchive});
    tree->SetLanguage(lnItalian);
    tree->SetHideSelection(false);
    tree->SetIndent(19);
    tree->SetWidth(width);
    tree->SetAlign(TAlign::alLeft);
    tree->SetAbout(L"Version 2.1.8.6");
    tree->OnClick = [this, click](fw::TControl* sender) { (this->*click)(sender); };
    tree->OnDirChange = [this, dirChange](fw::TControl* sender, const std::wstring& path) {
        (this->*dirChange)(sender, path);
    };
    return tree;
}

fw::TToolButton* TFormCommander::ToolButton(const std::wstring& name) const {
    for (fw::TToolBar* bar : {ToolBar1, ToolBar2, ToolBar3, ToolBar4, ToolBar5})
        if (fw::TToolButton* b = bar->FindButton(name)) return b;
    return nullptr;
}

fw::TForm* TFormCommander::SearchWindow() {
    if (!searchWindow_ && SearchWindowMaker) searchWindow_ = SearchWindowMaker(this);
    return searchWindow_.get();
}

void TFormCommander::FormCreate() {
    ActivePane = 0;
    TitlePrefix = L"TARVO Commander - ";
}

void TFormCommander::FormShow() {
    // Shown, not painted yet: the panes are complete at the first paint.
    FillPanes();
    commandleft->SetFocus();
}

void TFormCommander::FormResize() {
    PanelLeftGen->SetWidth(HalfWidth());
    PanelLeftGenBott->SetWidth(HalfWidth());
    TopPanel->SetHeight(TopHeight());
}

int TFormCommander::HalfWidth() const { return Width() / 2; }
int TFormCommander::TopHeight() const { return ClientHeight() / 2 - 40; }

void TFormCommander::Splitter1CanResize(fw::TSplitter*, int&, bool& accept) { accept = true; }

void TFormCommander::LeftFileListClick(fw::TControl* sender) {
    ActivePane = 0;
    InitFileLists(!IsFileList(sender));
}

void TFormCommander::RightFileListClick(fw::TControl* sender) {
    ActivePane = 1;
    InitFileLists(!IsFileList(sender));
}

void TFormCommander::LeftBotFileListClick(fw::TControl* sender) {
    ActivePane = 2;
    InitFileLists(!IsFileList(sender));
}

void TFormCommander::rightbotfilelistClick(fw::TControl* sender) {
    ActivePane = 3;
    InitFileLists(!IsFileList(sender));
}

// A click or an arrow key in a list leaves the focus there, so that the list's own keys work
// on what was clicked; the caption, the tree and the path edit hand it to the path edit.
bool TFormCommander::IsFileList(const fw::TControl* sender) {
    return dynamic_cast<const TFxFilelistView28*>(sender) != nullptr;
}

void TFormCommander::InitFileLists(bool focusPathEdit) {
    // Each list is given its colours once: the active one turned plain and back again was
    // repainted whole at every click and arrow key.
    TFxFilelistView28* lists[] = {LeftFileList, RightFileList, LeftBotFileList, rightbotfilelist};
    for (int pane = 0; pane < 4; ++pane) {
        const bool active = pane == ActivePane;
        lists[pane]->SetColor(active ? kActiveListColor : fw::ColorWindow());
        lists[pane]->SetFontColor(active ? fw::clWhite : fw::clBlack);
    }
    if (focusPathEdit) {
        fw::TDirectoryEdit* edits[] = {commandleft, commandright, commandleftbot, commandrightbot};
        edits[ActivePane]->SetFocus();
        PostMessageW(Handle(), kFocusPathEdit, 0, 0);
    }
    Timer1.SetEnabled(true);
}

LRESULT TFormCommander::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kFocusPathEdit) {
        fw::TDirectoryEdit* edits[] = {commandleft, commandright, commandleftbot, commandrightbot};
        edits[ActivePane]->SetFocus();
        return 0;
    }
    return fw::TForm::WndProc(msg, wParam, lParam);
}

void TFormCommander::Timer1Timer(fw::TTimer*) {
    static const wchar_t* const labels[] = {L"Left: ", L"Right: ", L"Left Bottom: ", L"Right Bottom: "};
    TFxFilelistView28* lists[] = {LeftFileList, RightFileList, LeftBotFileList, rightbotfilelist};
    SetCaption(TitlePrefix + labels[ActivePane] + lists[ActivePane]->SelectedItem());
    Timer1.SetEnabled(false);
}

// A path edit's text goes to its tree, which ignores anything but an existing folder, and then
// to the list, which ignores it likewise. The edit keeps what was typed: rewriting it while the
// user types moved the caret (keys already queued landed in front) and made a folder whose name
// extends another's (system, system32) impossible to type. The list reads the folder first and
// the tree takes the subfolders from that reading, so the folder is read once; the messages wait
// until both show it, so each is painted once. Keys typed meanwhile change the text again: their
// change is followed once this one ends.
void TFormCommander::FollowPathEdit(int pane, fw::TDirectoryEdit* edit, TFxDirTree21* tree,
                                    TFxFilelistView28* list) {
    PathEditFollow& follow = follow_[pane];
    if (follow.running) {
        follow.again = true;
        return;
    }
    follow.running = true;
    do {
        follow.again = false;
        const std::wstring text = edit->Text();
        TFxFilelistView28::TMessagesAfterListing oneUpdate(*list);
        const unsigned listings = list->Listings();
        list->SetDirectory(text);
        follow.fromEdit = true;
        if (list->Listings() != listings)
            tree->OpenPath(text, list->LastReading());
        else
            tree->OpenPath(text);
        follow.fromEdit = false;
    } while (follow.again);
    follow.running = false;
}

void TFormCommander::commandleftChange(fw::TControl*) { FollowPathEdit(0, commandleft, leftdir, LeftFileList); }
void TFormCommander::commandrightChange(fw::TControl*) { FollowPathEdit(1, commandright, rightdir, RightFileList); }
void TFormCommander::commandleftbotChange(fw::TControl*) {
    FollowPathEdit(2, commandleftbot, leftbotdir, LeftBotFileList);
}
void TFormCommander::commandrightbotChange(fw::TControl*) {
    FollowPathEdit(3, commandrightbot, rightbotdir, rightbotfilelist);
}

// A tree that moved for another reason (a click, going up) shows its folder in the edit, with the
// caret at the end so that typing goes on from there; one that follows the edit leaves it alone.
void TFormCommander::ShowTreePath(int pane, fw::TDirectoryEdit* edit, const std::wstring& path) {
    if (follow_[pane].fromEdit || edit->Text() == path) return;
    edit->SetText(path);
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
}

void TFormCommander::leftdirDirChange(fw::TControl*, const std::wstring& path) { ShowTreePath(0, commandleft, path); }
void TFormCommander::rightdirDirChange(fw::TControl*, const std::wstring& path) {
    ShowTreePath(1, commandright, path);
}
void TFormCommander::leftbotdirDirChange(fw::TControl*, const std::wstring& path) {
    ShowTreePath(2, commandleftbot, path);
}
void TFormCommander::rightbotdirDirChange(fw::TControl*, const std::wstring& path) {
    ShowTreePath(3, commandrightbot, path);
}

void TFormCommander::ShowHalf(fw::TMenuItem* item, fw::TPanel* half) {
    item->SetChecked(!item->Checked());
    half->SetVisible(item->Checked());
    if (!Bottom1->Checked()) {
        TopPanel->SetAlign(TAlign::alClient);
        return;
    }
    TopPanel->SetAlign(TAlign::alTop);
    FormResize();
}

void TFormCommander::top1Click(fw::TMenuItem* sender) { ShowHalf(sender, TopPanel); }
void TFormCommander::Bottom1Click(fw::TMenuItem* sender) { ShowHalf(sender, BottomPanel); }

void TFormCommander::Left1Click(fw::TMenuItem* sender) {
    sender->SetChecked(!sender->Checked());
    PanelLeftGen->SetVisible(sender->Checked());
}

void TFormCommander::Right1Click(fw::TMenuItem* sender) {
    sender->SetChecked(!sender->Checked());
    PanelRightGen->SetVisible(sender->Checked());
}

void TFormCommander::LeftBottom1Click(fw::TMenuItem* sender) {
    sender->SetChecked(!sender->Checked());
    PanelLeftGenBott->SetVisible(sender->Checked());
}

void TFormCommander::RightBottom1Click(fw::TMenuItem* sender) {
    sender->SetChecked(!sender->Checked());
    PanelRightGenBott->SetVisible(sender->Checked());
}
