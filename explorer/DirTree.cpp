#include "explorer/DirTree.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "explorer/DirTreeRules.h"
#include "explorer/FileListView.h"
#include "explorer/FolderContentsWindow.h"
#include "explorer/FolderWatcher.h"
#include "explorer/MessageBoxes.h"
#include "explorer/PathHelpers.h"
#include "explorer/ShellChangeNotify.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellInfoRules.h"
#include "framework/Application.h"
#include "framework/Timer.h"

namespace {

// The shell's change events the tree rebuilds on.
constexpr LONG kShellEvents[] = {SHCNE_MKDIR,        SHCNE_RMDIR,       SHCNE_MEDIAINSERTED, SHCNE_MEDIAREMOVED,
                                 SHCNE_DRIVEREMOVED, SHCNE_DRIVEADD,    SHCNE_RENAMEFOLDER};
constexpr LONG kShellEventMask = 0x201F8;
// Both change sources (shell and folder watch) report the same change within moments; one rebuild serves both.
constexpr UINT kChangeSettleMs = 250;

bool DirectoryExists(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Paths past MAX_PATH are listed through the extended-length form.
std::wstring ListingPath(const std::wstring& path) {
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

bool IsRemovableOrCd(const std::wstring& root) {
    UINT t = GetDriveTypeW(root.c_str());
    return t == DRIVE_REMOVABLE || t == DRIVE_CDROM;
}

const std::wstring kMyComputer = L"My Computer";

}  // namespace

DWORD LogicalDriveMask = 0;

TFxDirTree21::TFxDirTree21(fw::TControl* parent) : fw::TCustomTreeView(parent) {
    SetBounds(Left(), Top(), 180, 120);

    // The system's small image list is borrowed, never destroyed.
    SHFILEINFOW sfi{};
    systemImages_ = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
        GetShellFolder(sfDesktop).c_str(), 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (systemImages_) {
        ImageList_SetBkColor(systemImages_, CLR_NONE);
        SetImages(systemImages_);
    }

    SetLanguage(lnEnglish);
    LoadTreeMessages();
    folderType_ = {ftReadOnly, ftHidden, ftSystem, ftArchive};

    watcher_ = std::make_unique<TFolderWatcher>();
    watcher_->OnChange = [this] { ChangeNoticed(); };
    changeTimer_ = std::make_unique<fw::TTimer>();
    changeTimer_->SetInterval(kChangeSettleMs);
    changeTimer_->OnTimer = [this](fw::TTimer* t) {
        t->SetEnabled(false);
        RebuildAfterChange();
    };
    shellNotify_ = std::make_unique<TShellChangeNotify>(kShellEventMask, [this](LONG event) {
        for (LONG e : kShellEvents)
            if (event == e) {
                ChangeNoticed();
                break;
            }
    });

    popUpMenuEnabled_ = true;
    OnExpanding = [this](fw::TControl* sender, fw::TTreeNode node, bool& allow) {
        ExpandingHandler(sender, node, allow);
    };
    SetReadOnly(false);
    SetHideSelection(false);
    newFolderPending_ = false;
    pastePending_ = false;
    dragDropEnabled_ = true;

    // The control draws its selection as focused from the start.
    DefaultHandler(WM_SETFOCUS, 0, 0);
    AddRootNode();
}

TFxDirTree21::~TFxDirTree21() {
    TFxFilelistView28::ComponentDestroyed(this);
    changeTimer_.reset();
    watcher_.reset();
    shellNotify_.reset();
    if (Handle()) TreeView_DeleteAllItems(Handle());
}

void TFxDirTree21::Loaded() {
    Rebuild();
    if (fw::TTreeNode root = FirstNode()) root.Expand(false);
}

// ---- Shell change notification -------------------------------------------------------------

HWND TFxDirTree21::NotifyWindow() const { return shellNotify_ ? shellNotify_->Window() : nullptr; }

void TFxDirTree21::ChangeNoticed() {
    // Restarting the wait folds the shell's notice and the folder watch's signal into one rebuild.
    changeTimer_->SetEnabled(false);
    changeTimer_->SetEnabled(true);
}

void TFxDirTree21::RebuildAfterChange() {
    ++changeRebuilds_;
    // Our own watch handles keep a deleted folder pending; let it go before looking at the disk.
    watcher_->Clear();
    std::wstring remembered = selectedPath_;
    // A folder that vanished leaves the tree on its nearest ancestor that still exists.
    std::wstring target = remembered;
    if (!target.empty() && !SameTreeText(target, kMyComputer) && !DirectoryExists(target)) {
        target = kMyComputer;
        for (const std::wstring& f : FolderAndAncestors(remembered))
            if (DirectoryExists(f)) {
                target = AddBackslash(f);
                break;
            }
    }
    // Watching again before the disk is read, so that a folder made meanwhile is not missed.
    WatchFolders(target);
    {
        fw::TTreeUpdate noFlicker(*this);
        Rebuild();
        fw::TTreeNode root = FirstNode();
        if (root && !root.Expanded()) root.Expand(false);
        if (SameTreeText(target, kMyComputer) && target != remembered) {
            Select(root);
            SetSelectedPath(kMyComputer);
            if (OnDirChange) OnDirChange(this, selectedPath_);
        } else if (!target.empty()) {
            OpenPath(target);
        }
        if (fileList_) {
            fileList_->SetDirectory(target);
            fileList_->UpdateFileList();
        }
    }
    WatchFolders(selectedPath_);
}

void TFxDirTree21::WatchFolders(const std::wstring& path) {
    std::vector<std::wstring> folders;
    // An open handle on removable media would keep it from being ejected, and network folders
    // are left to the shell's notices.
    if (!SameTreeText(path, kMyComputer)) {
        folders = FolderAndAncestors(path);
        if (!folders.empty()) {
            UINT type = GetDriveTypeW(folders.back().c_str());
            if (type != DRIVE_FIXED && type != DRIVE_RAMDISK) folders.clear();
        }
    }
    if (folders == watcher_->Folders()) return;
    watcher_->Watch(folders);
}

// ---- Nodes ---------------------------------------------------------------------------------

void TFxDirTree21::Rebuild() {
    fw::TTreeUpdate update(*this);
    AddRootNode();
    AddDriveNodes();
}

void TFxDirTree21::AddRootNode() {
    fw::TTreeUpdate update(*this);
    Clear();
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &pidl)) || !pidl) return;
    SHFILEINFOW sfi{};
    if (SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl), 0, &sfi, sizeof(sfi),
                       SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
        AddChild(fw::TTreeNode(), sfi.szDisplayName, sfi.iIcon, sfi.iIcon);
    CoTaskMemFree(pidl);
}

void TFxDirTree21::AddDriveNodes() {
    fw::TTreeUpdate update(*this);
    fw::TTreeNode root = FirstNode();
    if (!root) return;
    // Names and icons of empty drives must not make Windows ask for a disk.
    TCriticalErrorModeGuard quiet;
    LogicalDriveMask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(LogicalDriveMask & (1u << i))) continue;
        wchar_t letter = static_cast<wchar_t>(L'A' + i);
        std::wstring drive = std::wstring(1, letter) + L":\\";
        SHFILEINFOW sfi{};
        SHGetFileInfoW(drive.c_str(), 0, &sfi, sizeof(sfi), SHGFI_DISPLAYNAME);
        fw::TTreeNode node = AddChild(root, DriveNodeText(letter, sfi.szDisplayName));
        SetShowButtons(true);
        node.SetHasChildren(true);
        node.SetImageIndex(SmallIconIndex(drive));
        node.SetSelectedIndex(OpenIconIndex(drive));
        remoteDrive_[i] = GetDriveTypeW(drive.c_str()) == DRIVE_REMOTE;
    }
}

bool TFxDirTree21::FolderShown(DWORD attributes, const wchar_t* name) const {
    return FolderPassesFilter(attributes, name, FolderAttributeMask(folderType_));
}

bool TFxDirTree21::RemoteDrive(wchar_t letter) const {
    wchar_t up = static_cast<wchar_t>(towupper(letter));
    return up >= L'A' && up <= L'Z' && remoteDrive_[up - L'A'];
}

void TFxDirTree21::AddFolderNodes(const std::wstring& path, fw::TTreeNode node) {
    std::wstring dir = AddBackslash(path);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(ListingPath(dir + L"*.*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    bool remote = RemoteDrive(dir[0]);
    do {
        if (!FolderShown(fd.dwFileAttributes, fd.cFileName)) continue;
        std::wstring full = dir + fd.cFileName;
        fw::TTreeNode child = AddChild(node, fd.cFileName);
        child.SetHasChildren(remote || HasSubfolders(full));
        // Plain folders share their pictures; only customised ones are asked about by path.
        if (IconSourceOf(fd.cFileName, fd.dwFileAttributes) == TIconSource::PlainFolder) {
            child.SetImageIndex(ShellInfo().KindIcon(fd.cFileName, fd.dwFileAttributes));
            child.SetSelectedIndex(ShellInfo().PlainFolderOpenIcon(full));
        } else {
            child.SetImageIndex(ShellInfo().SmallIconByPath(full, false));
            child.SetSelectedIndex(ShellInfo().SmallIconByPath(full, true));
        }
    } while (FindNextFileW(find, &fd));
    FindClose(find);
}

bool TFxDirTree21::HasSubfolders(const std::wstring& path) const {
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(ListingPath(AddBackslash(path) + L"*.*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    do {
        found = FolderShown(fd.dwFileAttributes, fd.cFileName);
    } while (!found && FindNextFileW(find, &fd));
    FindClose(find);
    return found;
}

void TFxDirTree21::ExpandingHandler(fw::TControl*, fw::TTreeNode node, bool&) {
    if (node.HasFirstChild()) return;
    std::wstring path = NodePath(node);
    // The computer has drives, not folders; they come from AddDriveNodes.
    if (path.empty()) return;
    fw::THourGlass wait;
    TCriticalErrorModeGuard quiet;
    node.SetHasChildren(false);
    AddFolderNodes(path, node);
    SortChildren(node);
}

std::wstring TFxDirTree21::NodePath(fw::TTreeNode node) const {
    std::wstring s;
    for (fw::TTreeNode n = node; n; n = n.Parent()) {
        int level = n.Level();
        if (level == 1)
            s = DriveOfNodeText(n.Text()) + L"\\" + s;
        else if (level >= 2)
            s = s.empty() ? n.Text() : n.Text() + L"\\" + s;
    }
    return s;
}

// ---- Properties ----------------------------------------------------------------------------

void TFxDirTree21::SetSelectedPath(const std::wstring& path) {
    if (SameTreeText(selectedPath_, path)) return;
    selectedPath_ = path;
    WatchFolders(selectedPath_);
}

void TFxDirTree21::SetSelectedFile(const std::wstring& file) {
    if (!SameTreeText(selectedFile_, file)) selectedFile_ = file;
}

void TFxDirTree21::SetFileList(TFxFilelistView28* list) {
    if (fileList_ != list) fileList_ = list;
    if (fileList_ && !selectedPath_.empty()) fileList_->SetDirectory(selectedPath_);
}

void TFxDirTree21::SetLanguage(TLanguage language) {
    if (language == lnSysDefault) language = ResolveTreeLanguage(language);
    if (language == language_) return;
    language_ = language;
    TreeMessageLanguage = language;
    LoadTreeMessages();
    RecreatePopupMenu();
}

void TFxDirTree21::SetPopUpMenuEnabled(bool on) {
    if (popUpMenuEnabled_ == on) return;
    popUpMenuEnabled_ = on;
    // The context menu itself comes with the tree's folder commands.
}

void TFxDirTree21::RecreatePopupMenu() {
    // The context menu is rebuilt here in the new language once the tree has one.
    popUpMenuEnabled_ = true;
}

// ---- Mouse and keys ------------------------------------------------------------------------

void TFxDirTree21::DirChanged() {
    if (OnDirChange) OnDirChange(this, selectedPath_);
    if (fileList_ && !selectedPath_.empty()) {
        fileList_->SetDirectory(selectedPath_);
        fileList_->Click();
    }
}

void TFxDirTree21::MouseDown(fw::TMouseButton button, fw::TShiftState shift, int x, int y) {
    fw::TCustomTreeView::MouseDown(button, shift, x, y);
    previousPath_ = selectedPath_;
    fw::TTreeNode node = NodeAtItemOrIcon(x, y);
    if (!node) return;
    Select(node);
    std::wstring path;
    fw::TTreeNode root = FirstNode();
    if (node.Level() != 0 || root.HasFirstChild())
        path = NodePath(node);
    else
        AddDriveNodes();
    SetSelectedPath(node.Level() == 0 ? kMyComputer : path);
    if (node.Level() == 1 && IsRemovableOrCd(path) && !CheckDriveReady(path[0], true)) {
        if (SameTreeText(previousPath_, kMyComputer))
            Select(root);
        else
            OpenPath(previousPath_);
        SetSelectedPath(previousPath_);
        return;
    }
    DirChanged();
    previousPath_ = selectedPath_;
    // Dragging a folder from the tree starts here once the tree has its drag and drop.
}

void TFxDirTree21::KeyUp(WORD& key, fw::TShiftState shift) {
    switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_BACK: {
            fw::TCustomTreeView::KeyUp(key, shift);
            fw::TTreeNode node = Selected();
            if (!node) break;
            std::wstring path;
            if (node.Level() != 0 || FirstNode().HasFirstChild())
                path = NodePath(node);
            else
                AddDriveNodes();
            SetSelectedPath(node.Level() == 0 ? kMyComputer : path);
            if (node.Level() == 1 && IsRemovableOrCd(path) && !CheckDriveReady(path[0], true)) break;
            DirChanged();
            break;
        }
        default:
            break;
    }
    if (!Selected()) return;
    if (FolderCommandKey(key, shift)) return;
    if (key == VK_F5 && !shift.ctrl && !shift.alt && !shift.shift) {
        std::wstring path = selectedPath_;
        Rebuild();
        OpenPath(path);
        if (fileList_) fileList_->UpdateFileList();
    }
}

bool TFxDirTree21::CanEdit(fw::TTreeNode) { return false; }

bool TFxDirTree21::FolderCommandKey(WORD, fw::TShiftState) {
    // Ctrl+N, Ctrl+C, Ctrl+X, Ctrl+V, Alt+Enter and F2 run the folder operations once the tree has them.
    return false;
}

// ---- OpenPath ------------------------------------------------------------------------------

void TFxDirTree21::OpenPath(const std::wstring& typed) {
    const std::wstring text = CollapseBackslashes(typed);
    if (text.size() <= 1 || !DirectoryExists(text)) return;
    std::wstring wanted = AddBackslash(text);
    {
        fw::TTreeUpdate update(*this);
        fw::TTreeNode root = FirstNode();
        if (!root) return;
        if (!root.HasFirstChild()) AddDriveNodes();
        if (root.Expanded()) root.Collapse(true);

        fw::TTreeNode current = root;
        std::wstring rest = wanted;
        bool walkedToEnd = true;
        for (auto slash = rest.find(L'\\'); slash != std::wstring::npos; slash = rest.find(L'\\')) {
            std::wstring component = rest.substr(0, slash + 1);
            rest.erase(0, slash + 1);
            fw::TTreeNode child = current.FirstChild();
            if (!child) {
                walkedToEnd = false;
                break;
            }
            fw::TTreeNode match;
            for (; child; child = child.NextSibling()) {
                std::wstring key =
                    child.Level() == 1 ? DriveOfNodeText(child.Text()) + L"\\" : child.Text() + L"\\";
                if (SameTreeText(key, component)) {
                    match = child;
                    break;
                }
            }
            if (!match) return;
            Select(match);
            match.Expand(false);
            current = match;
        }
        if (walkedToEnd) current.MakeVisible();
    }
    if (!SameTreeText(selectedPath_, wanted)) {
        selectedPath_ = wanted;
        WatchFolders(selectedPath_);
    }
    if (OnDirChange) OnDirChange(this, selectedPath_);
}
