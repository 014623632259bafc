// A popup menu of a shell folder's entries, as the Control Panel, Start menu, recent documents
// and favourites buttons show it: the shell's names and small icons, folders first; a folder is
// a sub-menu filled when it is first opened. Choosing an entry opens it through the shell.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class TShellFolderMenu {
public:
    // A shell folder by its CSIDL_* number (virtual ones such as the Control Panel too), or a
    // folder on disk. Without descend, folders inside are entries like the others. The folder is
    // looked up when the menu first opens: the main window makes four such menus at start.
    explicit TShellFolderMenu(int csidl, bool descend = true);
    explicit TShellFolderMenu(const std::wstring& folder, bool descend = true);
    ~TShellFolderMenu();
    TShellFolderMenu(const TShellFolderMenu&) = delete;
    TShellFolderMenu& operator=(const TShellFolderMenu&) = delete;

    // Reads the folder, shows the menu at a screen point and does what the choice asks.
    void Popup(int x, int y);
    // What choosing the entry of that command does: OnLinkClick, then Open.
    void Choose(UINT command);

    // The entry chosen: its display name and its link text (the shell's parsing name: a path,
    // or the name of a virtual item such as a Control Panel applet).
    std::function<void(TShellFolderMenu*, const std::wstring& name, const std::wstring& link)> OnLinkClick;
    // Opens an entry; the shell's default verb unless replaced.
    std::function<bool(LPCITEMIDLIST entry)> Open;

    // The menu of the last Popup and the window that fills its sub-menus (WM_INITMENUPOPUP).
    HMENU Handle() const { return menu_; }
    HWND Window() const { return window_; }
    // An entry's full path on disk, empty for a virtual one.
    std::wstring PathOf(UINT command) const;

private:
    struct Entry;
    void Clear();
    void Fill(HMENU menu, LPCITEMIDLIST folder);
    const Entry* EntryOf(UINT command) const;
    LPCITEMIDLIST Root();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    int csidl_ = -1;
    std::wstring folder_;
    bool rootLookedUp_ = false;
    LPITEMIDLIST root_ = nullptr;
    bool descend_;
    HMENU menu_ = nullptr;
    HWND window_ = nullptr;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace fw
