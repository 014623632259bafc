#include "framework/ShellFolderMenu.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>

#include "framework/ImageList.h"

namespace fw {

namespace {

constexpr UINT kFirstCommand = 1;
const wchar_t kWindowClass[] = L"TShellFolderMenuWindow";

std::wstring DisplayName(IShellFolder* folder, LPCITEMIDLIST child, SHGDNF flags) {
    STRRET name{};
    if (FAILED(folder->GetDisplayNameOf(child, flags, &name))) return std::wstring();
    wchar_t* text = nullptr;
    if (FAILED(StrRetToStrW(&name, child, &text)) || !text) return std::wstring();
    std::wstring result = text;
    CoTaskMemFree(text);
    return result;
}

// The shell's small icon of an entry as a 32-bit bitmap with alpha, which a menu item shows
// beside its text.
HBITMAP IconBitmap(LPCITEMIDLIST pidl) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl), 0, &info, sizeof(info),
                        SHGFI_PIDL | SHGFI_ICON | SHGFI_SMALLICON) ||
        !info.hIcon)
        return nullptr;
    const int size = GetSystemMetrics(SM_CXSMICON);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDib(size, size, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    if (bitmap && dc) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        DrawIconEx(dc, 0, 0, info.hIcon, size, size, 0, nullptr, DI_NORMAL);
        SelectObject(dc, old);
    }
    if (dc) DeleteDC(dc);
    DestroyIcon(info.hIcon);
    return bitmap;
}

}  // namespace

struct TShellFolderMenu::Entry {
    std::wstring name, link;
    LPITEMIDLIST pidl = nullptr;  // absolute
    HMENU subMenu = nullptr;      // a folder's, filled when first opened
    bool filled = false;
    HBITMAP icon = nullptr;
    UINT command = 0;
    ~Entry() {
        if (pidl) CoTaskMemFree(pidl);
        if (icon) DeleteObject(icon);
    }
};

TShellFolderMenu::TShellFolderMenu(int csidl, bool descend) : csidl_(csidl), descend_(descend) {}

TShellFolderMenu::TShellFolderMenu(const std::wstring& folder, bool descend) : folder_(folder), descend_(descend) {}

LPCITEMIDLIST TShellFolderMenu::Root() {
    if (rootLookedUp_) return root_;
    rootLookedUp_ = true;
    HRESULT found = csidl_ >= 0 ? SHGetSpecialFolderLocation(nullptr, csidl_, &root_)
                                : SHParseDisplayName(folder_.c_str(), nullptr, &root_, 0, nullptr);
    if (FAILED(found)) root_ = nullptr;
    return root_;
}

TShellFolderMenu::~TShellFolderMenu() {
    Clear();
    if (window_) DestroyWindow(window_);
    if (root_) CoTaskMemFree(root_);
}

void TShellFolderMenu::Clear() {
    // Destroying the top menu destroys its sub-menus with it.
    if (menu_) DestroyMenu(menu_);
    menu_ = nullptr;
    entries_.clear();
}

void TShellFolderMenu::Fill(HMENU menu, LPCITEMIDLIST folderPidl) {
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return;
    IShellFolder* folder = nullptr;
    bool isDesktop = !folderPidl || folderPidl->mkid.cb == 0;
    if (isDesktop) {
        folder = desktop;
        folder->AddRef();
    } else if (FAILED(desktop->BindToObject(folderPidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)))) {
        folder = nullptr;
    }
    desktop->Release();

    struct Found {
        std::wstring name, link;
        LPITEMIDLIST child;
        bool isFolder;
    };
    std::vector<Found> found;
    IEnumIDList* list = nullptr;
    if (folder && folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &list) == S_OK && list) {
        LPITEMIDLIST child = nullptr;
        while (list->Next(1, &child, nullptr) == S_OK) {
            SFGAOF attributes = SFGAO_FOLDER | SFGAO_STREAM;
            LPCITEMIDLIST one = child;
            folder->GetAttributesOf(1, &one, &attributes);
            // A zip file is a folder to the shell, but a file to the user.
            bool isFolder = descend_ && (attributes & SFGAO_FOLDER) && !(attributes & SFGAO_STREAM);
            found.push_back({DisplayName(folder, child, SHGDN_NORMAL), DisplayName(folder, child, SHGDN_FORPARSING),
                             child, isFolder});
        }
        list->Release();
    }
    if (folder) folder->Release();

    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.isFolder != b.isFolder) return a.isFolder;
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.name.c_str(), -1, b.name.c_str(), -1) ==
               CSTR_LESS_THAN;
    });
    for (Found& f : found) {
        auto entry = std::make_unique<Entry>();
        entry->name = f.name;
        entry->link = f.link;
        entry->pidl = ILCombine(folderPidl, f.child);
        CoTaskMemFree(f.child);
        entry->icon = IconBitmap(entry->pidl);
        entry->command = kFirstCommand + static_cast<UINT>(entries_.size());
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_STRING | MIIM_ID | MIIM_BITMAP | MIIM_DATA;
        // An ampersand in a name is a letter of the name, not a key mark.
        std::wstring caption;
        for (wchar_t c : entry->name) caption += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
        item.dwTypeData = caption.data();
        item.wID = entry->command;
        item.hbmpItem = entry->icon;
        item.dwItemData = reinterpret_cast<ULONG_PTR>(entry.get());
        if (f.isFolder) {
            entry->subMenu = CreatePopupMenu();
            item.fMask |= MIIM_SUBMENU;
            item.hSubMenu = entry->subMenu;
        }
        InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
        entries_.push_back(std::move(entry));
    }
    if (GetMenuItemCount(menu) == 0) AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L"(vuoto)");
}

void TShellFolderMenu::Popup(int x, int y) {
    Clear();
    LPCITEMIDLIST root = Root();
    if (!root) return;
    if (!window_) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kWindowClass;
        RegisterClassW(&wc);
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    menu_ = CreatePopupMenu();
    Fill(menu_, root);
    UINT command = static_cast<UINT>(
        TrackPopupMenuEx(menu_, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, x, y, window_, nullptr));
    if (command) Choose(command);
}

const TShellFolderMenu::Entry* TShellFolderMenu::EntryOf(UINT command) const {
    for (const auto& e : entries_)
        if (e->command == command) return e.get();
    return nullptr;
}

std::wstring TShellFolderMenu::PathOf(UINT command) const {
    const Entry* e = EntryOf(command);
    wchar_t path[MAX_PATH] = {};
    if (!e || !SHGetPathFromIDListW(e->pidl, path)) return std::wstring();
    return path;
}

void TShellFolderMenu::Choose(UINT command) {
    const Entry* e = EntryOf(command);
    if (!e) return;
    if (OnLinkClick) OnLinkClick(this, e->name, e->link);
    if (Open) {
        Open(e->pidl);
        return;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_IDLIST;
    info.lpIDList = e->pidl;
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
}

LRESULT CALLBACK TShellFolderMenu::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITMENUPOPUP) {
        auto* self = reinterpret_cast<TShellFolderMenu*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        HMENU opened = reinterpret_cast<HMENU>(wParam);
        if (self) {
            for (size_t i = 0; i < self->entries_.size(); ++i) {
                Entry* e = self->entries_[i].get();
                if (e->subMenu != opened || e->filled) continue;
                e->filled = true;
                // Fill adds entries: the pointer stays valid, the loop ends here.
                LPITEMIDLIST folder = e->pidl;
                self->Fill(opened, folder);
                break;
            }
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace fw
