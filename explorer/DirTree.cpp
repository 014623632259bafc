#include "explorer/DirTree.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "explorer/DirTreePopUp.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FileListView.h"
#include "explorer/FolderContentsWindow.h"
#include "explorer/FolderWatcher.h"
#include "explorer/MessageBoxes.h"
#include "explorer/NetPathDlg.h"
#include "explorer/PathHelpers.h"
#include "explorer/ShellChangeNotify.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellInfoRules.h"
#include "explorer/ShellStart.h"
#include "framework/Application.h"
#include "framework/Drawing.h"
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

// The node's has-children mark as the control holds it. A mark still left to be asked is asked
// for now: reading it makes the control send its request, which runs the check.
int ChildrenMark(HWND tree, fw::TTreeNode node) {
    TVITEMW it{};
    it.mask = TVIF_CHILDREN | TVIF_HANDLE;
    it.hItem = node.ItemId();
    TreeView_GetItem(tree, &it);
    return it.cChildren;
}

bool IsRemovableOrCd(const std::wstring& root) {
    UINT t = GetDriveTypeW(root.c_str());
    return t == DRIVE_REMOVABLE || t == DRIVE_CDROM;
}

const std::wstring kMyComputer = L"My Computer";

// Under Wine the control measures every shown node again at each expansion and selection even
// with its redraw switched off (some 40 ms for 800 nodes); told it is hidden, it measures them
// once, when it is shown again. Only the window's flag changes: it stays on screen as it was
// until it paints again. For work that runs no message loop meanwhile.
class TMeasureOnce {
public:
    explicit TMeasureOnce(HWND tree) : tree_(tree), bars_(tree) {
        LONG style = GetWindowLongW(tree_, GWL_STYLE);
        hidden_ = (style & WS_VISIBLE) != 0;
        if (hidden_) SetWindowLongW(tree_, GWL_STYLE, style & ~WS_VISIBLE);
    }
    ~TMeasureOnce() {
        if (!hidden_) return;
        // The control is told it is shown while the window still is not: it sets its scroll bars
        // then, and shown they would be drawn now and again in the repaint (10 to 20 ms).
        LONG style = GetWindowLongW(tree_, GWL_STYLE);
        STYLESTRUCT change{static_cast<DWORD>(style), static_cast<DWORD>(style | WS_VISIBLE)};
        SendMessageW(tree_, WM_STYLECHANGED, GWL_STYLE, reinterpret_cast<LPARAM>(&change));
        // Shown again by the default procedure, which tells the control nothing more.
        DefWindowProcW(tree_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(tree_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | (fw::TScrollBars(tree_) != bars_ ? RDW_FRAME : 0));
    }
    TMeasureOnce(const TMeasureOnce&) = delete;
    TMeasureOnce& operator=(const TMeasureOnce&) = delete;

private:
    HWND tree_;
    fw::TScrollBars bars_;
    bool hidden_ = false;
};

}  // namespace

DWORD LogicalDriveMask = 0;

TFxDirTree21::TFxDirTree21(fw::TControl* parent) : fw::TCustomTreeView(parent) {
    SetBounds(Left(), Top(), 180, 120);

    SetLanguage(lnEnglish);
    LoadTreeMessages();
    folderType_ = {ftReadOnly, ftHidden, ftSystem, ftArchive};

    watcher_ = std::make_unique<TFolderWatcher>();
    watcher_->OnFolderChange = [this](const std::wstring& folder) { NoteFolderChanged(folder); };
    changeTimer_ = std::make_unique<fw::TTimer>();
    changeTimer_->SetInterval(kChangeSettleMs);
    changeTimer_->OnTimer = [this](fw::TTimer* t) {
        t->SetEnabled(false);
        RebuildAfterChange();
    };
    shellNotify_ = std::make_unique<TShellChangeNotify>(
        kShellEventMask, [this](LONG event, const TShellChangePaths& paths) { ShellChanged(event, paths); });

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
    // While the start's thread still asks the shell for its image lists and the computer, the
    // tree adds its root when it is filled, and the main thread goes on making windows meanwhile.
    if (ShellListsReady()) AddRootNode();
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

void TFxDirTree21::ShellChanged(LONG event, const TShellChangePaths& paths) {
    switch (event) {
        case SHCNE_MKDIR:
        case SHCNE_RMDIR:
            NoteFolderChanged(ParentFolderOf(paths.item));
            break;
        case SHCNE_RENAMEFOLDER:
            NoteFolderChanged(ParentFolderOf(paths.item));
            NoteFolderChanged(ParentFolderOf(paths.renamedTo));
            break;
        case SHCNE_MEDIAINSERTED:
        case SHCNE_MEDIAREMOVED:
            if (paths.item.size() >= 2 && paths.item[1] == L':' && iswalpha(paths.item[0]))
                pending_.media.push_back(static_cast<wchar_t>(towupper(paths.item[0])));
            else
                pending_.unknown = true;
            ChangeNoticed();
            break;
        case SHCNE_DRIVEADD:
        case SHCNE_DRIVEREMOVED:
            pending_.drives = true;
            ChangeNoticed();
            break;
        default:
            break;
    }
}

void TFxDirTree21::NoteFolderChanged(const std::wstring& folder) {
    // A notice that names no folder could be about any of them.
    if (folder.empty())
        pending_.unknown = true;
    else
        pending_.folders.push_back(folder);
    ChangeNoticed();
}

void TFxDirTree21::ChangeNoticed() {
    // Restarting the wait folds the shell's notice and the folder watch's signal into one rebuild.
    changeTimer_->SetEnabled(false);
    changeTimer_->SetEnabled(true);
}

namespace {

// The folder itself when it exists, else its nearest ancestor that does (with a trailing
// backslash), else the computer.
std::wstring NearestExistingFolder(const std::wstring& path) {
    if (path.empty() || SameTreeText(path, kMyComputer) || DirectoryExists(path)) return path;
    for (const std::wstring& f : FolderAndAncestors(path))
        if (DirectoryExists(f)) return AddBackslash(f);
    return kMyComputer;
}

bool SameFolder(const std::wstring& a, const std::wstring& b) { return SameTreeText(AddBackslash(a), AddBackslash(b)); }

}  // namespace

void TFxDirTree21::RebuildAfterChange() {
    ++changeRebuilds_;
    TPendingChanges changes = std::move(pending_);
    pending_ = TPendingChanges{};
    // Our own watch handles keep a deleted folder pending; let it go before looking at the disk.
    watcher_->Clear();
    std::wstring remembered = selectedPath_;
    // A folder that vanished leaves the tree on its nearest ancestor that still exists.
    std::wstring target = NearestExistingFolder(remembered);
    // Watching again before the disk is read, so that a folder made meanwhile is not missed.
    WatchFolders(target);
    {
        // Only the folders that changed are read again; every other node stays as it was, with
        // its children, its expanded state and the selection.
        fw::TTreeUpdate noFlicker(*this);
        TCriticalErrorModeGuard quiet;
        fw::TTreeNode root = FirstNode();
        if (!root) {
            AddRootNode();
            root = FirstNode();
        }
        if (root && !root.HasFirstChild())
            AddDriveNodes();
        else if (changes.drives || changes.unknown)
            SyncDriveNodes();
        for (wchar_t letter : changes.media) ReloadDriveNode(letter);
        if (changes.unknown) {
            SyncLoadedNodes(root);
        } else {
            for (const std::wstring& folder : changes.folders)
                if (fw::TTreeNode node = NodeOfPath(folder)) SyncFolderNode(node, NodePath(node));
        }
        if (root && !root.Expanded()) root.Expand(false);
        ReselectAfterChange(remembered, target);
    }
    if (fileList_) {
        // The list is read again only when its own folder changed (or went).
        const std::wstring shown = fileList_->Directory();
        std::wstring existing = NearestExistingFolder(shown);
        if (existing != shown) {
            fileList_->SetDirectory(existing);
        } else if (changes.unknown || (SameTreeText(shown, kMyComputer) && (changes.drives || !changes.media.empty()))) {
            fileList_->UpdateFileList();
        } else {
            for (const std::wstring& folder : changes.folders)
                if (SameFolder(folder, shown)) {
                    fileList_->UpdateFileList();
                    break;
                }
        }
    }
    WatchFolders(selectedPath_);
}

void TFxDirTree21::ReselectAfterChange(const std::wstring& remembered, const std::wstring& target) {
    if (target.empty()) return;
    fw::TTreeNode root = FirstNode();
    if (SameTreeText(target, kMyComputer)) {
        if (SameTreeText(remembered, kMyComputer)) return;
        Select(root);
        SetSelectedPath(kMyComputer);
        if (OnDirChange) OnDirChange(this, selectedPath_);
        return;
    }
    fw::TTreeNode selected = Selected();
    bool kept = selected && selected.Level() > 0 && SameFolder(NodePath(selected), target);
    if (!kept) WalkPath(AddBackslash(target));
    // As the tree reopens its folder after a change: the path with its trailing backslash, and the event.
    if (!SameTreeText(selectedPath_, AddBackslash(target))) SetSelectedPath(AddBackslash(target));
    if (OnDirChange) OnDirChange(this, selectedPath_);
}

fw::TTreeNode TFxDirTree21::NodeOfPath(const std::wstring& path) const {
    std::vector<std::wstring> chain = FolderAndAncestors(path);
    fw::TTreeNode node = FirstNode();
    if (chain.empty() || !node) return {};
    // From the drive down: the chain lists the folder first and the drive root last.
    for (auto it = chain.rbegin(); it != chain.rend() && node; ++it) {
        bool drive = it == chain.rbegin();
        std::wstring name = drive ? it->substr(0, 2) : it->substr(it->rfind(L'\\') + 1);
        fw::TTreeNode match;
        for (fw::TTreeNode c = node.FirstChild(); c; c = c.NextSibling())
            if (SameTreeText(drive ? DriveOfNodeText(c.Text()) : c.Text(), name)) {
                match = c;
                break;
            }
        node = match;
    }
    return node;
}

void TFxDirTree21::SyncFolderNode(fw::TTreeNode node, const std::wstring& path) {
    if (node.Level() < 1 || path.empty()) return;
    std::wstring dir = AddBackslash(path);
    bool remote = RemoteDrive(dir[0]);
    if (!node.HasFirstChild()) {
        // Not loaded (or nothing to show): only its button follows, unless it stands open or
        // selected, as the tree opens the selected folder.
        if (node.Level() == 1) return;
        bool open = node.Expanded() || node == Selected();
        if (!open) {
            if (!remote) node.SetHasChildrenWhenShown();
            return;
        }
        if (remote || HasSubfolders(path)) {
            AddFolderNodes(path, node);
            SortChildren(node);
            node.Expand(false);
        } else {
            node.SetHasChildren(false);
        }
        return;
    }
    std::vector<TFolderEntry> found = ReadSubfolders(dir);
    std::vector<std::wstring> names, shown;
    std::vector<fw::TTreeNode> children;
    names.reserve(found.size());
    for (const TFolderEntry& f : found) names.push_back(f.name);
    for (fw::TTreeNode c = node.FirstChild(); c; c = c.NextSibling()) {
        children.push_back(c);
        shown.push_back(c.Text());
    }
    TChildChanges changes = CompareChildren(shown, names);
    for (size_t i : changes.removed) Delete(children[i]);
    for (const auto& [i, name] : changes.renamed) children[i].SetText(name);
    for (size_t i : changes.added) AddFolderNode(node, dir, found[i], remote);
    if (!changes.added.empty() || !changes.renamed.empty()) SortChildren(node);
    if (!node.HasFirstChild()) node.SetHasChildren(false);
}

void TFxDirTree21::SyncLoadedNodes(fw::TTreeNode node) {
    for (fw::TTreeNode c = node.FirstChild(); c; c = c.NextSibling()) {
        SyncFolderNode(c, NodePath(c));
        SyncLoadedNodes(c);
    }
}

void TFxDirTree21::SyncDriveNodes() {
    fw::TTreeNode root = FirstNode();
    if (!root) return;
    LogicalDriveMask = GetLogicalDrives();
    std::array<bool, 26> shown{};
    for (fw::TTreeNode c = root.FirstChild(); c;) {
        fw::TTreeNode next = c.NextSibling();
        std::wstring drive = DriveOfNodeText(c.Text());
        int i = drive.empty() ? -1 : towupper(drive[0]) - L'A';
        if (i < 0 || i >= 26 || !(LogicalDriveMask & (1u << i)))
            Delete(c);
        else
            shown[static_cast<size_t>(i)] = true;
        c = next;
    }
    bool added = false;
    for (int i = 0; i < 26; ++i)
        if ((LogicalDriveMask & (1u << i)) && !shown[static_cast<size_t>(i)]) {
            AddDriveNode(root, static_cast<wchar_t>(L'A' + i));
            added = true;
        }
    // Drive node texts begin " (X:)", so sorting them by text puts them in letter order.
    if (added) SortChildren(root);
}

void TFxDirTree21::ReloadDriveNode(wchar_t letter) {
    fw::TTreeNode root = FirstNode();
    if (!root) return;
    for (fw::TTreeNode c = root.FirstChild(); c; c = c.NextSibling()) {
        std::wstring drive = DriveOfNodeText(c.Text());
        if (drive.empty() || towupper(drive[0]) != towupper(letter)) continue;
        // Another medium: another label and picture, and its folders are read when it is opened.
        std::wstring rootPath = drive + L"\\";
        SHFILEINFOW sfi{};
        SHGetFileInfoW(rootPath.c_str(), 0, &sfi, sizeof(sfi), SHGFI_DISPLAYNAME);
        c.SetText(DriveNodeText(static_cast<wchar_t>(towupper(letter)), sfi.szDisplayName));
        c.SetImageIndex(SmallIconIndex(rootPath));
        c.SetSelectedIndex(OpenIconIndex(rootPath));
        if (c.Expanded()) c.Collapse(true);
        while (fw::TTreeNode child = c.FirstChild()) Delete(child);
        c.SetHasChildren(true);
        return;
    }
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

void TFxDirTree21::TakeShellImages() {
    if (imagesTaken_) return;
    imagesTaken_ = true;
    WaitForShellLists();
    // The system's small image list is borrowed, never destroyed.
    HIMAGELIST large = nullptr;
    TFxFilelistView28::SystemImageLists(large, systemImages_);
    if (systemImages_) {
        ImageList_SetBkColor(systemImages_, CLR_NONE);
        SetImages(systemImages_);
    }
}

void TFxDirTree21::Rebuild() {
    fw::TTreeUpdate update(*this);
    AddRootNode();
    AddDriveNodes();
}

void AddComputerNode(fw::TCustomTreeView& tree) {
    fw::TTreeUpdate update(tree);
    tree.Clear();
    TShellInfoCache::Computer computer = ShellInfo().AskComputer();
    if (computer.found) tree.AddChild(fw::TTreeNode(), computer.displayName, computer.icon, computer.icon);
}

void TFxDirTree21::AddRootNode() {
    TakeShellImages();
    AddComputerNode(*this);
}

void TFxDirTree21::AddDriveNodes() {
    // The drive roots the start's thread asked.
    WaitForShellStart();
    fw::TTreeUpdate update(*this);
    fw::TTreeNode root = FirstNode();
    if (!root) return;
    // Names and icons of empty drives must not make Windows ask for a disk.
    TCriticalErrorModeGuard quiet;
    LogicalDriveMask = ShellInfo().AskLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (LogicalDriveMask & (1u << i)) AddDriveNode(root, static_cast<wchar_t>(L'A' + i));
}

void TFxDirTree21::AddDriveNode(fw::TTreeNode root, wchar_t letter) {
    TShellInfoCache::DriveRoot answer = ShellInfo().AskDriveRoot(letter);
    fw::TTreeNode node = AddChild(root, DriveNodeText(letter, answer.displayName));
    SetShowButtons(true);
    node.SetHasChildren(true);
    node.SetImageIndex(answer.icon);
    node.SetSelectedIndex(answer.openIcon);
    remoteDrive_[static_cast<size_t>(letter - L'A')] = answer.type == DRIVE_REMOTE;
}

bool TFxDirTree21::FolderShown(DWORD attributes, const wchar_t* name) const {
    return FolderPassesFilter(attributes, name, FolderAttributeMask(folderType_));
}

bool TFxDirTree21::RemoteDrive(wchar_t letter) const {
    wchar_t up = static_cast<wchar_t>(towupper(letter));
    return up >= L'A' && up <= L'Z' && remoteDrive_[up - L'A'];
}

std::vector<TFxDirTree21::TFolderEntry> TFxDirTree21::ReadSubfolders(const std::wstring& dir) {
    std::vector<TFolderEntry> found;
    if (justRead_ && !justRead_->folder.empty() && SameTreeText(AddBackslash(justRead_->folder), dir)) {
        for (const TFolderReading::Subfolder& f : justRead_->subfolders)
            if (FolderShown(f.attributes, f.name.c_str())) found.push_back({f.name, f.attributes});
        return found;
    }
    ++folderReads_;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(ListingPath(dir + L"*.*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return found;
    do {
        if (FolderShown(fd.dwFileAttributes, fd.cFileName)) found.push_back({fd.cFileName, fd.dwFileAttributes});
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return found;
}

void TFxDirTree21::AddFolderNodes(const std::wstring& path, fw::TTreeNode node) {
    std::wstring dir = AddBackslash(path);
    bool remote = RemoteDrive(dir[0]);
    for (const TFolderEntry& f : ReadSubfolders(dir)) AddFolderNode(node, dir, f, remote);
}

void TFxDirTree21::AddFolderNode(fw::TTreeNode parent, const std::wstring& dir, const TFolderEntry& folder,
                                 bool remote) {
    std::wstring full = dir + folder.name;
    fw::TTreeNode child = AddChild(parent, folder.name);
    // Under Wine a first look into a folder reads all of it: a folder of large folders would
    // read every one of them, though few of their nodes are ever seen.
    if (remote)
        child.SetHasChildren(true);
    else
        child.SetHasChildrenWhenShown();
    // Plain folders share their pictures; only customised ones are asked about by path.
    if (IconSourceOf(folder.name, folder.attributes) == TIconSource::PlainFolder) {
        child.SetImageIndex(ShellInfo().KindIcon(folder.name, folder.attributes));
        child.SetSelectedIndex(ShellInfo().PlainFolderOpenIcon(full));
    } else {
        child.SetImageIndex(ShellInfo().SmallIconByPath(full, false));
        child.SetSelectedIndex(ShellInfo().SmallIconByPath(full, true));
    }
}

bool TFxDirTree21::HasSubfolders(const std::wstring& path) const {
    ++subfolderProbes_;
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
    AddFolderNodes(path, node);
    // The mark of a shown node changes only when it must: the control measures every shown
    // node again for each change, tens of milliseconds under Wine.
    if (!node.HasFirstChild())
        node.SetHasChildren(false);
    else if (ChildrenMark(Handle(), node) == 0)
        node.SetHasChildren(true);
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
}

void TFxDirTree21::RecreatePopupMenu() {
    popupMenu_.reset();
    popUpMenuEnabled_ = true;
}

TFxDirTree21PopUp* TFxDirTree21::PopupMenu() {
    if (!popUpMenuEnabled_) return nullptr;
    if (!popupMenu_) {
        popupMenu_ = std::make_unique<TFxDirTree21PopUp>(this);
        popupMenu_->BuildMenu(language_);
    }
    return popupMenu_.get();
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
    if (dragDropEnabled_ && button == fw::mbLeft) StartFolderDrag(NodeAt(x, y), shift.ctrl);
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

bool TFxDirTree21::NodeHasChildren(fw::TTreeNode node) const {
    if (node.Level() < 2 || node.HasFirstChild()) return true;
    std::wstring path = NodePath(node);
    return RemoteDrive(path.empty() ? L' ' : path[0]) || HasSubfolders(path);
}

// ---- OpenPath ------------------------------------------------------------------------------

void TFxDirTree21::OpenPath(const std::wstring& typed, const TFolderReading& justRead) {
    justRead_ = &justRead;
    OpenPath(typed);
    justRead_ = nullptr;
}

void TFxDirTree21::OpenPath(const std::wstring& typed) {
    const std::wstring text = CollapseBackslashes(typed);
    if (text.size() <= 1 || !DirectoryExists(text)) return;
    std::wstring wanted = AddBackslash(text);
    {
        TMeasureOnce once(Handle());
        fw::TTreeUpdate update(*this);
        fw::TTreeNode root = FirstNode();
        if (!root) return;
        if (!root.HasFirstChild()) AddDriveNodes();
        CollapseOffPath(root, wanted);
        if (!WalkPath(wanted)) return;
    }
    if (!SameTreeText(selectedPath_, wanted)) {
        selectedPath_ = wanted;
        WatchFolders(selectedPath_);
    }
    if (OnDirChange) OnDirChange(this, selectedPath_);
}

void TFxDirTree21::CollapseOffPath(fw::TTreeNode node, const std::wstring& rest) {
    size_t slash = rest.find(L'\\');
    std::wstring component = slash == std::wstring::npos ? std::wstring() : rest.substr(0, slash + 1);
    std::wstring after = slash == std::wstring::npos ? std::wstring() : rest.substr(slash + 1);
    for (fw::TTreeNode c = node.FirstChild(); c; c = c.NextSibling()) {
        std::wstring key = c.Level() == 1 ? DriveOfNodeText(c.Text()) + L"\\" : c.Text() + L"\\";
        // Asking a node that has not been shown for a child makes the control ask whether it has
        // any, which reads its folder; a node that stands open has been shown.
        if (!component.empty() && SameTreeText(key, component))
            CollapseOffPath(c, after);
        else if (c.Expanded())
            c.Collapse(true);
    }
}

bool TFxDirTree21::WalkPath(const std::wstring& wanted) {
    fw::TTreeUpdate update(*this);
    fw::TTreeNode current = FirstNode();
    if (!current) return false;
    std::wstring rest = wanted;
    bool walkedToEnd = true, matched = true;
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
            std::wstring key = child.Level() == 1 ? DriveOfNodeText(child.Text()) + L"\\" : child.Text() + L"\\";
            if (SameTreeText(key, component)) {
                match = child;
                break;
            }
        }
        if (!match) {
            matched = false;
            break;
        }
        match.Expand(false);
        current = match;
    }
    // Only the last node reached is selected: each selection on the way scrolled the control,
    // which measures every shown node again each time.
    if (current != FirstNode()) Select(current);
    if (matched && walkedToEnd) current.MakeVisible();
    return matched;
}
