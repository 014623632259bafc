// The main window's commands: the pane toolbars, the view menu, the main toolbar, the main
// menu and the F keys.
#include <windows.h>
#include <shlobj.h>

#include "commander/MainForm.h"
#include "commander/SystemFolders.h"
#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/InputQuery.h"

namespace {

// The copy and move buttons: each joins a source pane to a target pane (0 Left, 1 Right,
// 2 Left-Bottom, 3 Right-Bottom) with CutCopy's mode, 0 copy or 2 move.
struct PaneTransfer {
    const wchar_t* button;
    int mode;
    int source;
    int target;
};
constexpr PaneTransfer kTransfers[] = {
    {L"ToolButton2", 0, 0, 1},  {L"ToolButton3", 0, 0, 2},  {L"ToolButton4", 2, 0, 1},  {L"ToolButton5", 2, 0, 2},
    {L"ToolButton10", 0, 1, 0}, {L"ToolButton11", 0, 1, 3}, {L"ToolButton12", 2, 1, 0}, {L"ToolButton13", 2, 1, 3},
    {L"ToolButton18", 0, 2, 3}, {L"ToolButton19", 0, 2, 0}, {L"ToolButton20", 2, 2, 3}, {L"ToolButton21", 2, 2, 0},
    {L"ToolButton26", 0, 3, 2}, {L"ToolButton27", 0, 3, 1}, {L"ToolButton28", 2, 3, 2}, {L"ToolButton29", 2, 3, 1},
};

// The shell's own Run dialog (shell32's export 61, present since Windows 95 and in Wine).
using RunFileDlgProc = void(WINAPI*)(HWND owner, HICON icon, LPCWSTR folder, LPCWSTR title, LPCWSTR prompt,
                                     UINT flags);

void ShowShellRunDialog(HWND owner) {
    fw::DialogRequest request;
    request.kind = fw::DialogRequest::Kind::ShellDialog;
    request.name = L"RunFileDlg";
    request.owner = owner;
    fw::RunModalDialog(request, [owner] {
        HMODULE shell = GetModuleHandleW(L"shell32.dll");
        auto run = shell ? reinterpret_cast<RunFileDlgProc>(
                               reinterpret_cast<void*>(GetProcAddress(shell, MAKEINTRESOURCEA(61))))
                         : nullptr;
        if (!run) return IDCANCEL;
        run(owner, nullptr, nullptr, nullptr, nullptr, 0);
        return IDOK;
    });
}

std::wstring StartMenuFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_STARTMENU, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring Trimmed(const std::wstring& text) {
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

}  // namespace

TFxFilelistView28* TFormCommander::PaneList(int pane) const {
    TFxFilelistView28* const lists[] = {LeftFileList, RightFileList, LeftBotFileList, rightbotfilelist};
    return pane >= 0 && pane < 4 ? lists[pane] : nullptr;
}

TFxDirTree21* TFormCommander::PaneTree(int pane) const {
    TFxDirTree21* const trees[] = {leftdir, rightdir, leftbotdir, rightbotdir};
    return pane >= 0 && pane < 4 ? trees[pane] : nullptr;
}

int TFormCommander::PaneOfToolBar(const fw::TControl* toolBar) const {
    const fw::TToolBar* const bars[] = {ToolBar1, ToolBar2, ToolBar3, ToolBar4};
    for (int pane = 0; pane < 4; ++pane)
        if (bars[pane] == toolBar) return pane;
    return -1;
}

void TFormCommander::ConnectCommands() {
    using Handler = void (TFormCommander::*)(fw::TToolButton*);
    // Positions 1 to 13 of a pane toolbar; the drop-down "Visualizza" has no action of its own.
    static const Handler byPosition[13] = {
        &TFormCommander::ToolButton1Click,  &TFormCommander::ToolButton2Click,  &TFormCommander::ToolButton2Click,
        &TFormCommander::ToolButton2Click,  &TFormCommander::ToolButton2Click,  &TFormCommander::ToolButton6Click,
        &TFormCommander::ToolButton7Click,  &TFormCommander::ToolButton33Click, &TFormCommander::ToolButton34Click,
        &TFormCommander::ToolButton35Click, &TFormCommander::ToolButton45Click, nullptr,
        &TFormCommander::ToolButton59Click};
    for (fw::TToolBar* bar : {ToolBar1, ToolBar2, ToolBar3, ToolBar4}) {
        for (int i = 0; i < bar->ButtonCount() && i < 13; ++i) {
            if (Handler h = byPosition[i]) bar->Buttons(i)->OnClick = [this, h](fw::TToolButton* b) { (this->*h)(b); };
        }
    }

    struct MainButton {
        const wchar_t* name;
        Handler handler;
    };
    static const MainButton mainButtons[] = {
        {L"ToolButton53", &TFormCommander::ToolButton53Click}, {L"ToolButton55", &TFormCommander::ToolButton55Click},
        {L"ToolButton68", &TFormCommander::ToolButton68Click}, {L"ToolButton57", &TFormCommander::ToolButton57Click},
        {L"ToolButton58", &TFormCommander::ToolButton58Click}, {L"ToolButton70", &TFormCommander::ToolButton70Click},
        {L"ToolButton63", &TFormCommander::ToolButton63Click}, {L"ToolButton65", &TFormCommander::ToolButton65Click},
        {L"ToolButton66", &TFormCommander::ToolButton66Click}, {L"ToolButton49", &TFormCommander::ToolButton49Click},
        {L"ToolButton50", &TFormCommander::ToolButton50Click}, {L"ToolButton51", &TFormCommander::ToolButton51Click},
        {L"ToolButton52", &TFormCommander::ToolButton52Click},
    };
    for (const MainButton& b : mainButtons) {
        Handler h = b.handler;
        ToolBar5->FindButton(b.name)->OnClick = [this, h](fw::TToolButton* s) { (this->*h)(s); };
    }

    Iconepiccole1->OnClick = [this](fw::TMenuItem* s) { Iconepiccole1Click(s); };
    Iconegfrandi1->OnClick = [this](fw::TMenuItem* s) { Iconegfrandi1Click(s); };
    Elenco1->OnClick = [this](fw::TMenuItem* s) { Elenco1Click(s); };
    Dettagli1->OnClick = [this](fw::TMenuItem* s) { Dettagli1Click(s); };
    ControlPanelButton1.OnLinkClick = [this](fw::TShellFolderMenu* sender, const std::wstring& name,
                                             const std::wstring& link) {
        ControlPanelButton1LinkClick(sender, name, link);
    };

    // Each system folder opens in the active pane; one this system lacks is disabled.
    for (int i = 0; i < popupcartellesys.Items().Count(); ++i) {
        fw::TMenuItem* item = popupcartellesys.Items().Items(i);
        if (item->IsSeparator()) continue;
        const TSystemFolder& folder = SystemFolders()[static_cast<size_t>(i)];
        item->OnClick = [this, &folder](fw::TMenuItem*) {
            std::wstring path = SystemFolderPath(folder);
            if (!path.empty()) OpenInActivePane(path);
        };
    }
    popupcartellesys.OnPopup = [this](fw::TPopupMenu*) {
        for (int i = 0; i < popupcartellesys.Items().Count(); ++i) {
            fw::TMenuItem* item = popupcartellesys.Items().Items(i);
            if (!item->IsSeparator()) item->SetEnabled(!SystemFolderPath(SystemFolders()[static_cast<size_t>(i)]).empty());
        }
    };
    Esci1->OnClick = [this](fw::TMenuItem* s) { Esci1Click(s); };
    Informazioni1->OnClick = [this](fw::TMenuItem* s) { Informazioni1Click(s); };

    // Keys of this window only: a system-wide F8 would delete files here while the user works
    // in another program.
    AddShortcut(VK_F5, false, false, false, [this] { FunzCopiaHotKey(); });
    AddShortcut(VK_F6, false, false, false, [this] { FunzSpostaHotKey(); });
    AddShortcut(VK_F7, false, false, false, [this] { FunzNuovaCartHotKey(); });
    AddShortcut(VK_F8, false, false, false, [this] { FunzCancellaHotKey(); });
}

void TFormCommander::TransferBetween(TFxFilelistView28* source, TFxFilelistView28* target, int mode) {
    source->CutCopy(mode);
    // The target takes the source's set straight from it: not a set of its own from an earlier
    // cut, nor an older clipboard when nothing was selected. The set is used up by this command;
    // the clipboard keeps it for a later paste elsewhere.
    target->PasteFrom(*source);
    source->ClearClipFiles();
    // What was moved away is no longer shown where it was.
    if (mode == 2) source->UpdateFileList();
}

void TFormCommander::OpenInActivePane(const std::wstring& folder) {
    // As if typed into the pane's path edit: tree and list follow it.
    fw::TDirectoryEdit* const edits[] = {commandleft, commandright, commandleftbot, commandrightbot};
    edits[ActivePane]->SetText(folder);
}

// ---- Pane toolbars ---------------------------------------------------------------------------

void TFormCommander::ToolButton1Click(fw::TToolButton* sender) {
    if (TFxFilelistView28* list = PaneList(PaneOfToolBar(sender->ToolBar()))) list->OneLevelUp();
}

void TFormCommander::ToolButton2Click(fw::TToolButton* sender) {
    for (const PaneTransfer& t : kTransfers) {
        if (sender->Name() != t.button) continue;
        TransferBetween(PaneList(t.source), PaneList(t.target), t.mode);
        return;
    }
}

void TFormCommander::ToolButton6Click(fw::TToolButton* sender) {
    if (TFxFilelistView28* list = PaneList(PaneOfToolBar(sender->ToolBar()))) list->NewFolder();
}

void TFormCommander::ToolButton7Click(fw::TToolButton* sender) {
    if (TFxFilelistView28* list = PaneList(PaneOfToolBar(sender->ToolBar()))) list->DeleteItems();
}

void TFormCommander::ToolButton33Click(fw::TToolButton* sender) {
    if (TFxFilelistView28* list = PaneList(PaneOfToolBar(sender->ToolBar()))) list->CutCopy(0);
}

void TFormCommander::ToolButton34Click(fw::TToolButton* sender) {
    if (TFxFilelistView28* list = PaneList(PaneOfToolBar(sender->ToolBar()))) list->CutCopy(2);
}

void TFormCommander::ToolButton35Click(fw::TToolButton* sender) {
    if (TFxFilelistView28* list = PaneList(PaneOfToolBar(sender->ToolBar()))) list->Paste();
}

void TFormCommander::ToolButton45Click(fw::TToolButton* sender) {
    if (TFxFilelistView28* list = PaneList(PaneOfToolBar(sender->ToolBar()))) list->RenameSelected();
}

void TFormCommander::ToolButton59Click(fw::TToolButton* sender) {
    TFxDirTree21* tree = PaneTree(PaneOfToolBar(sender->ToolBar()));
    if (!tree) return;
    tree->SetVisible(!tree->Visible());
    sender->SetDown(tree->Visible());
}

// ---- View menu -------------------------------------------------------------------------------

void TFormCommander::SetPaneViewStyle(fw::TViewStyle style) {
    // The pane whose "Visualizza" arrow opened the menu; the active pane otherwise.
    int pane = PaneOfToolBar(PopupMenu1.PopupComponent());
    PaneList(pane >= 0 ? pane : ActivePane)->SetViewStyle(style);
}

void TFormCommander::Iconepiccole1Click(fw::TMenuItem*) { SetPaneViewStyle(fw::vsSmallIcon); }
void TFormCommander::Iconegfrandi1Click(fw::TMenuItem*) { SetPaneViewStyle(fw::vsIcon); }
void TFormCommander::Elenco1Click(fw::TMenuItem*) { SetPaneViewStyle(fw::vsList); }
void TFormCommander::Dettagli1Click(fw::TMenuItem*) { SetPaneViewStyle(fw::vsReport); }

// ---- Main toolbar ----------------------------------------------------------------------------

void TFormCommander::ToolButton53Click(fw::TToolButton*) {
    TFxFilelistView28* list = PaneList(ActivePane);
    std::wstring mask = list->Mask();
    if (!fw::InputQuery(this, L"Filtra files", L"Mostra i file che corrispondono a (es. *.txt;*.doc):", mask))
        return;
    mask = Trimmed(mask);
    list->SetMask(mask.empty() ? L"*.*" : mask);
}

void TFormCommander::ToolButton55Click(fw::TToolButton*) {
    ShellStarter(ConsoleRequest(PaneList(ActivePane)->Directory()));
}

void TFormCommander::ToolButton68Click(fw::TToolButton*) {
    ShellStarter(FolderRequest(PaneList(ActivePane)->Directory()));
}

void TFormCommander::ToolButton57Click(fw::TToolButton*) {
    std::wstring startMenu = StartMenuFolder();
    std::wstring shortcut = startMenu.empty() ? std::wstring() : RunShortcutPath(startMenu);
    // Current systems have no such shortcut: the shell's own Run dialog takes its place.
    if (!shortcut.empty() && GetFileAttributesW(shortcut.c_str()) != INVALID_FILE_ATTRIBUTES)
        ShellStarter({shortcut, L"", L""});
    else
        ShowShellRunDialog(Handle());
}

void TFormCommander::ToolButton58Click(fw::TToolButton*) { ShellStarter({kProductPageUrl, L"", L""}); }

void TFormCommander::ToolButton70Click(fw::TToolButton*) { ShellStarter({L"mailto:", L"", L""}); }

void TFormCommander::PopupUnder(fw::TToolButton* button, fw::TShellFolderMenu& menu) {
    RECT r = button->BoundsRect();
    POINT p{r.left, r.bottom};
    ClientToScreen(button->ToolBar()->Handle(), &p);
    menu.Popup(p.x, p.y);
}

void TFormCommander::ToolButton49Click(fw::TToolButton* sender) { PopupUnder(sender, ControlPanelButton1); }
void TFormCommander::ToolButton50Click(fw::TToolButton* sender) { PopupUnder(sender, StartMenuButton1); }
void TFormCommander::ToolButton51Click(fw::TToolButton* sender) { PopupUnder(sender, RecentMenuButton1); }
void TFormCommander::ToolButton52Click(fw::TToolButton* sender) { PopupUnder(sender, FavoritesButton1); }

// The applet's link text is shown, then the menu opens the applet through the shell.
void TFormCommander::ControlPanelButton1LinkClick(fw::TShellFolderMenu*, const std::wstring&,
                                                  const std::wstring& link) {
    fw::ShowMessageBox(Handle(), link, fw::Application().Title(), MB_OK);
}

void TFormCommander::ToolButton63Click(fw::TToolButton*) {
    fw::TForm* search = SearchWindow();
    if (!search) return;
    search->Show();
    search->BringToFront();
}

// The active pane's tree, whichever pane that is.
void TFormCommander::ToolButton65Click(fw::TToolButton*) {
    TFxDirTree21* tree = PaneTree(ActivePane);
    tree->ConnectNetDrive(tree->SelectedPath());
}

void TFormCommander::ToolButton66Click(fw::TToolButton*) { PaneTree(ActivePane)->DisconnectNetDrive(); }

// ---- Main menu -------------------------------------------------------------------------------

void TFormCommander::Esci1Click(fw::TMenuItem*) { Close(); }

void TFormCommander::Informazioni1Click(fw::TMenuItem*) { ShellStarter({AboutProgramPath(ProgramPath()), L"", L""}); }

// ---- F keys ----------------------------------------------------------------------------------

TFxFilelistView28* TFormCommander::KeyPairSource() const { return ActivePane == 0 ? LeftFileList : RightFileList; }
TFxFilelistView28* TFormCommander::KeyPairTarget() const { return ActivePane == 0 ? RightFileList : LeftFileList; }

void TFormCommander::FunzCopiaHotKey() { TransferBetween(KeyPairSource(), KeyPairTarget(), 0); }
void TFormCommander::FunzSpostaHotKey() { TransferBetween(KeyPairSource(), KeyPairTarget(), 2); }

void TFormCommander::FunzNuovaCartHotKey() { KeyPairSource()->NewFolder(); }
void TFormCommander::FunzCancellaHotKey() { KeyPairSource()->DeleteItems(); }
