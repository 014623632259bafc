// The main window of TARVO Commander: four panes (Left, Right, Left-Bottom, Right-Bottom),
// each a caption panel with its toolbar, path edit, folder tree and file list. One pane is the
// active one: its list shows the highlight colour and the window title names it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commander/ShellCommands.h"
#include "explorer/DirTree.h"
#include "explorer/FileListView.h"
#include "explorer/ShellInfoCache.h"
#include "framework/CaptionPanel.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/Panel.h"
#include "framework/ShellFolderMenu.h"
#include "framework/Splitter.h"
#include "framework/StatusBar.h"
#include "framework/Timer.h"
#include "framework/ToolBar.h"

// Colour of the active pane's list, and the design colour of the Left-Bottom list ($00BBGGRR).
constexpr COLORREF kActiveListColor = 0x00FEFEED;
constexpr COLORREF kLeftBotListColor = 0x00FFFBF0;

class TFormCommander : public fw::TForm {
public:
    TFormCommander();
    ~TFormCommander() override;

    short ActivePane = 0;
    std::wstring TitlePrefix;

    // Components.
    fw::TImageList ImageList1{25, 25};
    fw::TImageList BrowseGlyphs{16, 16};
    fw::TMainMenu MainMenu1;
    fw::TPopupMenu PopupMenu1;
    fw::TPopupMenu popupcartellesys;
    fw::TTimer Timer1;
    // The menus of the Control Panel, Start menu, recent documents and favourites buttons.
    fw::TShellFolderMenu ControlPanelButton1{CSIDL_CONTROLS, false};
    fw::TShellFolderMenu StartMenuButton1{CSIDL_STARTMENU};
    fw::TShellFolderMenu RecentMenuButton1{CSIDL_RECENT};
    fw::TShellFolderMenu FavoritesButton1{CSIDL_FAVORITES};

    // Controls, in the order of the design data.
    fw::TPanel* TopPanel = nullptr;
    fw::TToolBar* ToolBar5 = nullptr;
    fw::TCaptionPanel* PanelLeftGen = nullptr;
    fw::TPanel* PanelLeftTop = nullptr;
    fw::TToolBar* ToolBar1 = nullptr;
    fw::TDirectoryEdit* commandleft = nullptr;
    TFxDirTree21* leftdir = nullptr;
    fw::TSplitter* Splitter2 = nullptr;
    TFxFilelistView28* LeftFileList = nullptr;
    fw::TSplitter* Splitter1 = nullptr;
    fw::TCaptionPanel* PanelRightGen = nullptr;
    fw::TToolBar* ToolBar2 = nullptr;
    fw::TPanel* PanelRightPath = nullptr;
    fw::TDirectoryEdit* commandright = nullptr;
    TFxDirTree21* rightdir = nullptr;
    fw::TSplitter* Splitter3 = nullptr;
    TFxFilelistView28* RightFileList = nullptr;
    fw::TSplitter* Splitter4 = nullptr;
    fw::TPanel* BottomPanel = nullptr;
    fw::TCaptionPanel* PanelLeftGenBott = nullptr;
    fw::TPanel* PanelLeftBotTop = nullptr;
    fw::TToolBar* ToolBar3 = nullptr;
    fw::TDirectoryEdit* commandleftbot = nullptr;
    TFxDirTree21* leftbotdir = nullptr;
    fw::TSplitter* Splitter5 = nullptr;
    TFxFilelistView28* LeftBotFileList = nullptr;
    fw::TSplitter* Splitter6 = nullptr;
    fw::TCaptionPanel* PanelRightGenBott = nullptr;
    fw::TToolBar* ToolBar4 = nullptr;
    fw::TPanel* PanelRightBotPath = nullptr;
    fw::TDirectoryEdit* commandrightbot = nullptr;
    TFxDirTree21* rightbotdir = nullptr;
    fw::TSplitter* Splitter7 = nullptr;
    TFxFilelistView28* rightbotfilelist = nullptr;
    fw::TStatusBar* StatusBar1 = nullptr;

    // Menu items.
    fw::TMenuItem* File1 = nullptr;
    fw::TMenuItem* Esci1 = nullptr;
    fw::TMenuItem* Visualizza1 = nullptr;
    fw::TMenuItem* top1 = nullptr;
    fw::TMenuItem* Bottom1 = nullptr;
    fw::TMenuItem* Left1 = nullptr;
    fw::TMenuItem* Right1 = nullptr;
    fw::TMenuItem* LeftBottom1 = nullptr;
    fw::TMenuItem* RightBottom1 = nullptr;
    fw::TMenuItem* N1 = nullptr;
    fw::TMenuItem* Informazioni1 = nullptr;
    fw::TMenuItem* Iconepiccole1 = nullptr;
    fw::TMenuItem* Iconegfrandi1 = nullptr;
    fw::TMenuItem* Elenco1 = nullptr;
    fw::TMenuItem* Dettagli1 = nullptr;

    // A toolbar button of any of the five toolbars by its name ("ToolButton59"), or nullptr.
    fw::TToolButton* ToolButton(const std::wstring& name) const;
    // A pane's list and tree by its ActivePane number (0 Left, 1 Right, 2 Left-Bottom, 3 Right-Bottom).
    TFxFilelistView28* PaneList(int pane) const;
    TFxDirTree21* PaneTree(int pane) const;
    // The pane whose toolbar this is, or -1.
    int PaneOfToolBar(const fw::TControl* toolBar) const;

    // The file search window, which "Cerca files e cartelle" shows: made hidden by
    // SearchWindowMaker when first asked for, then kept; nullptr without a maker. It goes
    // first when the window goes.
    std::function<std::unique_ptr<fw::TForm>(TFormCommander* owner)> SearchWindowMaker;
    fw::TForm* SearchWindow();

    // What the console, folder, Run, browser, mail and about commands hand to the shell.
    std::function<bool(const TShellRequest&)> ShellStarter = StartThroughShell;

    // The lists have their rows when the window is made; the trees get their computer and drive
    // nodes when it is first shown, between its show and its first paint, so that nothing waits
    // for the start's thread to finish its drive roots before the show. FillPanes fills them
    // sooner, for a window looked at before it is shown; the trees are filled once.
    void FillPanes();

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormResize();
    // The size rule of the halves: the left panes take half the window's width, the top half
    // the window's height less 40.
    int HalfWidth() const;
    int TopHeight() const;
    void Splitter1CanResize(fw::TSplitter* sender, int& newSize, bool& accept);
    void LeftFileListClick(fw::TControl* sender);
    void RightFileListClick(fw::TControl* sender);
    void LeftBotFileListClick(fw::TControl* sender);
    void rightbotfilelistClick(fw::TControl* sender);
    void InitFileLists(bool focusPathEdit = true);
    static bool IsFileList(const fw::TControl* sender);
    void Timer1Timer(fw::TTimer* sender);
    void commandleftChange(fw::TControl* sender);
    void commandrightChange(fw::TControl* sender);
    void commandleftbotChange(fw::TControl* sender);
    void commandrightbotChange(fw::TControl* sender);
    void leftdirDirChange(fw::TControl* sender, const std::wstring& selectedPath);
    void rightdirDirChange(fw::TControl* sender, const std::wstring& selectedPath);
    void leftbotdirDirChange(fw::TControl* sender, const std::wstring& selectedPath);
    void rightbotdirDirChange(fw::TControl* sender, const std::wstring& selectedPath);
    void top1Click(fw::TMenuItem* sender);
    void Bottom1Click(fw::TMenuItem* sender);
    void Left1Click(fw::TMenuItem* sender);
    void Right1Click(fw::TMenuItem* sender);
    void LeftBottom1Click(fw::TMenuItem* sender);
    void RightBottom1Click(fw::TMenuItem* sender);

    // Commands (MainFormCommands.cpp). The pane-toolbar handlers are shared by the four panes'
    // buttons of one position and act on the sender's pane.
    void ToolButton1Click(fw::TToolButton* sender);   // up one level
    void ToolButton2Click(fw::TToolButton* sender);   // the 16 copy and move buttons
    void ToolButton6Click(fw::TToolButton* sender);   // new folder
    void ToolButton7Click(fw::TToolButton* sender);   // delete
    void ToolButton33Click(fw::TToolButton* sender);  // copy
    void ToolButton34Click(fw::TToolButton* sender);  // cut
    void ToolButton35Click(fw::TToolButton* sender);  // paste
    void ToolButton45Click(fw::TToolButton* sender);  // rename
    void ToolButton59Click(fw::TToolButton* sender);  // show or hide the pane's tree
    void Iconepiccole1Click(fw::TMenuItem* sender);
    void Iconegfrandi1Click(fw::TMenuItem* sender);
    void Elenco1Click(fw::TMenuItem* sender);
    void Dettagli1Click(fw::TMenuItem* sender);
    void ToolButton53Click(fw::TToolButton* sender);  // filter the active list by a mask
    void ToolButton55Click(fw::TToolButton* sender);  // console
    void ToolButton68Click(fw::TToolButton* sender);  // the active folder in the shell
    void ToolButton57Click(fw::TToolButton* sender);  // Run
    void ToolButton58Click(fw::TToolButton* sender);  // browser
    void ToolButton70Click(fw::TToolButton* sender);  // mail
    void ToolButton63Click(fw::TToolButton* sender);  // the search window
    void ToolButton49Click(fw::TToolButton* sender);  // the Control Panel menu
    void ToolButton50Click(fw::TToolButton* sender);  // the Start menu
    void ToolButton51Click(fw::TToolButton* sender);  // recent documents
    void ToolButton52Click(fw::TToolButton* sender);  // favourites
    void ControlPanelButton1LinkClick(fw::TShellFolderMenu* sender, const std::wstring& name, const std::wstring& link);
    void ToolButton65Click(fw::TToolButton* sender);  // connect a network drive for the active pane
    void ToolButton66Click(fw::TToolButton* sender);  // disconnect one
    void Esci1Click(fw::TMenuItem* sender);
    void Informazioni1Click(fw::TMenuItem* sender);
    void FunzCopiaHotKey();
    void FunzSpostaHotKey();
    void FunzNuovaCartHotKey();
    void FunzCancellaHotKey();

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct PaneDesign;
    void CreateControls();
    void CreateMenus();
    void CreateMainToolBar();
    void CreatePaneToolBar(fw::TToolBar* bar, const PaneDesign& pane);
    // Hands every button, menu item and key its handler (MainFormCommands.cpp).
    void ConnectCommands();
    void SetPaneViewStyle(fw::TViewStyle style);
    void OpenInActivePane(const std::wstring& folder);
    void PopupUnder(fw::TToolButton* button, fw::TShellFolderMenu& menu);
    // One copy or move between panes: CutCopy(mode) on the source, Paste on the target, so
    // the lists' own checks and reports apply; the window adds no message of its own.
    void TransferBetween(TFxFilelistView28* source, TFxFilelistView28* target, int mode);
    // The pair of the F keys: the Left list when the Left pane is active, else the Right list.
    TFxFilelistView28* KeyPairSource() const;
    TFxFilelistView28* KeyPairTarget() const;
    fw::TDirectoryEdit* CreatePathEdit(fw::TControl* parent, const std::wstring& name);
    TFxFilelistView28* CreateList(fw::TControl* parent, const std::wstring& name, TFxDirTree21* tree, COLORREF color,
                                  void (TFormCommander::*click)(fw::TControl*));
    TFxDirTree21* CreateTree(fw::TControl* parent, const std::wstring& name, int width,
                             void (TFormCommander::*click)(fw::TControl*),
                             void (TFormCommander::*dirChange)(fw::TControl*, const std::wstring&));
    void ShowHalf(fw::TMenuItem* item, fw::TPanel* half);
    void FollowPathEdit(int pane, fw::TDirectoryEdit* edit, TFxDirTree21* tree, TFxFilelistView28* list);
    void ShowTreePath(int pane, fw::TDirectoryEdit* edit, const std::wstring& path);

    // Per pane: a path edit's text being followed by tree and list, and more typed meanwhile.
    struct PathEditFollow {
        bool running = false, again = false, fromEdit = false;
    };
    PathEditFollow follow_[4];

    template <class T, class... Args>
    T* Make(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    // Made where the layout puts it rather than moved there: a move is about 0.3 ms under Wine.
    template <class T, class... Args>
    T* MakeAligned(fw::TAlign align, int size, fw::TControl* parent, Args&&... args) {
        fw::TControl::TMakeAligned at(parent, align, size);
        return Make<T>(parent, std::forward<Args>(args)...);
    }
    std::vector<std::unique_ptr<fw::TControl>> controls_;
    std::unique_ptr<fw::TForm> searchWindow_;
    // The four trees' one answer about each drive root and the computer, until they are filled.
    std::unique_ptr<TSharedRootAnswers> sharedRoots_;
    bool panesFilled_ = false;
};
