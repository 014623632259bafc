// The file list's context menu: the list's operations on its selection, a Send To submenu with
// four fixed targets and one entry per shortcut of the user's SendTo folder, and New Folder.
// Captions follow the list message language; entries are enabled each time it opens.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "explorer/Language.h"
#include "framework/Menu.h"

class TFxFilelistView28;

class TFxFilelistView28PopUp : public fw::TPopupMenu {
public:
    TFxFilelistView28PopUp();
    ~TFxFilelistView28PopUp() override;

    TFxFilelistView28* List() const { return list_; }
    void SetList(TFxFilelistView28* list) { list_ = list; }

    // Makes every entry in the captions of the language (the list's), then the shortcut entries.
    void BuildMenu(TLanguage language);
    // Appends one entry per .lnk file of the user's SendTo folder to the Send To submenu.
    void BuildSendToMenu();
    // A new entry under parent: no shortcut key, no check mark, enabled, ItemClick on a click.
    fw::TMenuItem* NewMenuItem(fw::TMenuItem* parent, const std::wstring& caption, HBITMAP bitmap, int tag,
                               const std::wstring& name);
    // The file-system path of a special folder (CSIDL_*); false when it has none.
    static bool SpecialFolderPath(HWND owner, int csidl, std::wstring& path);

    // Sets which entries are enabled from the list's state, then opens the menu 10 pixels right
    // of and below the screen point. In the drives view nothing opens.
    void Popup(int x, int y);
    // The enabling rules on their own.
    void UpdateItemStates();
    // The click handler of every entry: by its tag, or for Send To entries by the number in
    // its name.
    void ItemClick(fw::TMenuItem* sender);

    // Full paths of the SendTo folder's shortcuts, in the order of their entries.
    const std::vector<std::wstring>& SendToLinks() const { return sendToLinks_; }
    // The system's small icons, which the shortcut entries' image indexes refer to.
    HIMAGELIST SystemImages() const { return systemImages_; }
    fw::TMenuItem* SubMenuSend() { return Find(L"SubMenuSend"); }

private:
    TFxFilelistView28* list_ = nullptr;
    std::vector<std::wstring> sendToLinks_;
    HIMAGELIST systemImages_ = nullptr;
    std::vector<HBITMAP> glyphs_;
    std::vector<HBITMAP> shortcutIcons_;
};
