#include "explorer/FolderContentsWindow.h"

#include <shellapi.h>

#include <algorithm>

#include "explorer/FileOperationRules.h"
#include "explorer/PathHelpers.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellInfoRules.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Panel.h"

namespace {

std::wstring ListingPath(const std::wstring& path) {
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

bool NameLess(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_LESS_THAN;
}

}  // namespace

// ---- TFolderContentsList -------------------------------------------------------------------

TFolderContentsList::TFolderContentsList(fw::TControl* parent) : fw::TCustomListView(parent) {
    SetViewStyle(fw::vsList);
    SetReadOnly(true);
    SetHideSelection(false);
    SetMultiSelect(false);
    // The system's small image list, shared.
    SHFILEINFOW sfi{};
    SetSmallImages(reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON)));
}

void TFolderContentsList::Fill(const std::wstring& folder) {
    fw::THourGlass wait;
    TCriticalErrorModeGuard quiet;
    entries_.clear();
    std::wstring dir = AddBackslash(folder);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(ListingPath(dir + L"*.*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            entries_.push_back({fd.cFileName, dir + fd.cFileName, fd.dwFileAttributes});
        } while (FindNextFileW(find, &fd));
        FindClose(find);
    }
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
    SetItemCount(Count());
    if (Count() > 0) {
        SetItemFocused(0);
        MakeVisible(0);
    }
}

std::wstring TFolderContentsList::Name(int index) const {
    return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].name : std::wstring();
}

std::wstring TFolderContentsList::FullPath(int index) const {
    return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].path : std::wstring();
}

std::wstring TFolderContentsList::SelectedPath() const { return FullPath(NextSelected()); }

bool TFolderContentsList::FetchItem(int index, fw::TListItemData& item) {
    if (index < 0 || index >= Count()) return false;
    Entry& e = entries_[static_cast<size_t>(index)];
    if (e.image == -2) {
        // Ordinary files share their kind's picture; programs, shortcuts and icons have their own.
        e.image = IconSourceOf(e.name, e.attributes) == TIconSource::EntryItself
                      ? ShellInfo().AskByPath(e.path, e.name, e.attributes).icon
                      : ShellInfo().KindIcon(e.name, e.attributes);
    }
    item.caption = e.name;
    item.imageIndex = e.image;
    item.subItems = {e.path};
    return true;
}

// ---- TFolderContentsWindow -----------------------------------------------------------------

TFolderContentsWindow::TFolderContentsWindow(fw::TControl* parent) : fw::TControl(parent) {
    RECT area = parent->ClientRect();
    SetBounds(0, 0, area.right, area.bottom);
    CreateParams p;
    p.className = fw::kFormClass;
    // A sizeable tool window without system menu, inside the tree.
    p.style = WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
    p.exStyle = WS_EX_TOOLWINDOW;
    CreateHandle(p);
    // The tree's own painting must leave the window alone.
    SetWindowLongW(parent->Handle(), GWL_STYLE, GetWindowLongW(parent->Handle(), GWL_STYLE) | WS_CLIPCHILDREN);

    bottom_ = std::make_unique<fw::TPanel>(this);
    bottom_->SetHeight(22);
    bottom_->SetAlign(fw::TAlign::alBottom);
    bottom_->SetBevelOuter(fw::TBevelCut::bvNone);
    bottom_->SetShowCaption(false);
    buttonPanel_ = std::make_unique<fw::TPanel>(bottom_.get());
    buttonPanel_->SetBounds(0, 0, 80, 22);
    buttonPanel_->SetAlign(fw::TAlign::alRight);
    buttonPanel_->SetBevelOuter(fw::TBevelCut::bvNone);
    buttonPanel_->SetShowCaption(false);
    ok_ = std::make_unique<fw::TButton>(buttonPanel_.get(), L"&OK", 1, 1, 60, 22);
    ok_->OnClick = [this](fw::TControl*) { Accept(); };

    list_ = std::make_unique<TFolderContentsList>(this);
    list_->SetAlign(fw::TAlign::alClient);
    list_->SetColor(parent->Color());
    list_->SetFontColor(parent->FontColor());
    list_->OnDblClick = [this](fw::TControl*) { OpenSelected(); };

    hint_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (hint_) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = Handle();
        ti.uId = reinterpret_cast<UINT_PTR>(list_->Handle());
        ti.lpszText = const_cast<wchar_t*>(L"LeftClick - Select\r\nDblClick  - Open");
        SendMessageW(hint_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        SendMessageW(hint_, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    Realign();
}

TFolderContentsWindow::~TFolderContentsWindow() {
    if (hint_) DestroyWindow(hint_);
}

void TFolderContentsWindow::Fill(const std::wstring& folder) { list_->Fill(folder); }

void TFolderContentsWindow::OpenSelected() {
    std::wstring path = list_->SelectedPath();
    if (path.empty()) return;
    Hide();
    // The full path: the process's current folder may belong to another list.
    ExecuteFile(L"Open", path, L"", FolderPart(path), SW_SHOW);
    Show();
}

void TFolderContentsWindow::Accept() {
    std::wstring selected = list_->SelectedPath();
    Hide();
    if (OnAccept) OnAccept(selected);
}
