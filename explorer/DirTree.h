// The folder tree of a pane: "My Computer", its drives and their folders, loaded when a node
// is first expanded and rebuilt when folders or drives appear or vanish.
#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "explorer/FileAttributes.h"
#include "explorer/FileInfo.h"
#include "explorer/Language.h"
#include "framework/DragDrop.h"
#include "framework/TreeView.h"

class TFxFilelistView28;
class TFolderContentsWindow;
class TFxDirTree21PopUp;
class TNetPathDlg;
class TFolderWatcher;
class TShellChangeNotify;
struct TShellChangePaths;

namespace fw {
class TTimer;
}

// The folder the folder contents window of any tree lists.
extern std::wstring ContentsPath;

// The drive letters present when drive nodes were last built (bit 0 is A:); the drives view
// of the file list reads the same mask.
extern DWORD LogicalDriveMask;

// Clears the tree and adds the computer ("My Computer" of the shell, with its icon) as its one
// top node; the tree and the tree combo's drop-down both start from it.
void AddComputerNode(fw::TCustomTreeView& tree);

class TFxDirTree21 : public fw::TCustomTreeView, public fw::TDragTarget {
public:
    // Throws std::runtime_error when the shell's change notification cannot be registered.
    explicit TFxDirTree21(fw::TControl* parent);
    ~TFxDirTree21() override;

    // A tree built from a window's design data: drives added and the computer expanded.
    void Loaded();

    // Selects, expands and shows the node of an existing folder and fires OnDirChange.
    void OpenPath(const std::wstring& path);
    // The same for a path whose folder the caller has just read in full (the linked list
    // listing it): its subfolders come from that reading instead of another one.
    void OpenPath(const std::wstring& path, const TFolderReading& justRead);
    // Clears every node and adds the computer and its drives, expanding nothing.
    void Rebuild();
    // C:\ for a drive, C:\Windows for a folder, empty for the computer and for no node.
    std::wstring NodePath(fw::TTreeNode node) const;
    // True when the folder has at least one subfolder the folder filter shows.
    bool HasSubfolders(const std::wstring& path) const;

    const std::wstring& SelectedPath() const { return selectedPath_; }
    void SetSelectedPath(const std::wstring& path);
    const std::wstring& SelectedFile() const { return selectedFile_; }
    void SetSelectedFile(const std::wstring& file);

    TFxFilelistView28* FileList() const { return fileList_; }
    void SetFileList(TFxFilelistView28* list);

    TFileType FolderType() const { return folderType_; }
    void SetFolderType(TFileType type) { folderType_ = type; }

    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage language);

    bool PopUpMenuEnabled() const { return popUpMenuEnabled_; }
    void SetPopUpMenuEnabled(bool on);
    bool DragDropEnabled() const { return dragDropEnabled_; }
    void SetDragDropEnabled(bool on) { dragDropEnabled_ = on; }
    std::wstring About() const { return about_; }
    void SetAbout(const std::wstring&) {}

    // Folder operations. AddFolder makes a subfolder of the node (the selected one when none) under
    // the name, or under the default name and then opens it for renaming; false when it was not made.
    bool AddFolder(fw::TTreeNode node, const std::wstring& name);
    // Deletes a folder node's folder to the Recycle Bin; the root and drives are never deleted.
    bool DeleteFolder(fw::TTreeNode node);
    // Marks the selected folder for a paste: mode 0 copies, 2 moves.
    void MarkFolder(int mode);
    // Copies or moves the marked folder into the selected one.
    void PasteFolder();
    // The shell's properties sheet of the selected folder.
    void ShowProperties();
    // Opens the selected node's name for renaming (the can-edit rule decides).
    void EditSelectedName();

    const std::wstring& SourcePath() const { return sourcePath_; }
    const std::wstring& TargetPath() const { return targetPath_; }
    bool PastePending() const { return pastePending_; }
    bool NewFolderPending() const { return newFolderPending_; }
    fw::TTreeNode DragStartNode() const { return dragStartNode_; }

    // Drops from a tree (a folder) or a file list (its selected files) onto a folder node.
    bool DragOver(fw::TControl* source, int x, int y) override;
    void DragDrop(fw::TControl* source, int x, int y) override;

    // Maps a network folder to a new drive letter through the dialog (path proposed in it); the
    // tree then shows the new drive.
    void ConnectNetDrive(const std::wstring& path);
    // The system's dialog for removing a mapping; the tree then shows the computer.
    void DisconnectNetDrive();
    // The context menu while PopUpMenuEnabled is set, else none; built when first asked for.
    TFxDirTree21PopUp* PopupMenu();
    // The network dialogs made so far (each connect makes a new one; they live with the tree).
    const std::vector<std::unique_ptr<TNetPathDlg>>& NetDialogs() const { return netDialogs_; }

    // The selected folder's size with all its subfolders, in bytes; shown in an information box.
    double ShowTreeSize();
    // Lists the selected folder's files in a window that covers the tree until OK is pressed.
    void OpenContentsWindow();
    TFolderContentsWindow* ContentsWindow() const { return contentsWindow_.get(); }

    // True for drive letters whose drive was of network type when the drive nodes were built.
    bool RemoteDrive(wchar_t letter) const;
    // The hidden window that receives the shell's change notifications.
    HWND NotifyWindow() const;
    // How many times the tree rebuilt itself after a change on disk (for the folder-watch coalescing).
    unsigned ChangeRebuilds() const { return changeRebuilds_; }
    // How many folders the tree has listed for its nodes (loading and following changes).
    unsigned FolderReads() const { return folderReads_; }
    // How many folders were looked into for a first subfolder (for their expand buttons).
    unsigned SubfolderProbes() const { return subfolderProbes_; }

    std::function<void(fw::TControl*, const std::wstring& selectedPath)> OnDirChange;
    std::function<void(fw::TControl*, const std::wstring& selectedFile)> OnFileChange;

    static constexpr UINT ShellNotifyMessage = WM_USER + 2;  // 0x402, as TShellChangeNotify posts it

protected:
    void MouseDown(fw::TMouseButton button, fw::TShiftState shift, int x, int y) override;
    void KeyUp(WORD& key, fw::TShiftState shift) override;
    // Only folders are renamed in place, never the computer or a drive.
    bool CanEdit(fw::TTreeNode node) override;
    // A folder node's expand button: probed for subfolders only once the node is shown.
    bool NodeHasChildren(fw::TTreeNode node) const override;
    void Edit(fw::TTreeNode node, std::wstring& text) override;
    bool HandleNotify(NMHDR* header, LRESULT& result) override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct TFolderEntry {
        std::wstring name;
        DWORD attributes;
    };
    // Changes seen on disk and not yet applied.
    struct TPendingChanges {
        std::vector<std::wstring> folders;  // whose subfolders changed
        std::vector<wchar_t> media;         // drives with another medium, or none
        bool drives = false;                // drives came or went
        bool unknown = false;               // a notice that named nothing
    };

    void AddRootNode();
    void AddDriveNodes();
    void AddDriveNode(fw::TTreeNode root, wchar_t letter);
    // The shown subfolders of a folder (with its trailing backslash).
    std::vector<TFolderEntry> ReadSubfolders(const std::wstring& dir);
    void AddFolderNodes(const std::wstring& path, fw::TTreeNode node);
    void AddFolderNode(fw::TTreeNode parent, const std::wstring& dir, const TFolderEntry& folder, bool remote);
    // Selects and expands the nodes along a path ending in a backslash, and shows the last;
    // false when a component is not shown.
    bool WalkPath(const std::wstring& wanted);
    // Leaves the tree as collapsing every node and opening the path again would, without
    // closing the nodes on the path (the control measures every shown node on each).
    void CollapseOffPath(fw::TTreeNode node, const std::wstring& rest);
    void ExpandingHandler(fw::TControl* sender, fw::TTreeNode node, bool& allowExpansion);
    bool FolderShown(DWORD attributes, const wchar_t* name) const;
    // The folder operations of the keyboard (Ctrl+N/C/X/V, Alt+Enter, F2); true when one ran.
    bool FolderCommandKey(WORD key, fw::TShiftState shift);
    // The common end of a click or an arrow key: event and the linked list.
    void DirChanged();
    // The end of a name edit, run once the edit box has gone.
    void RenameFolder(const std::wstring& oldPath, const std::wstring& newName);
    // A left press on a node: it becomes the drag source, and a drag starts if the mouse moves on.
    void StartFolderDrag(fw::TTreeNode node, bool ctrl);
    // Opens the context menu at a screen point, when the tree has it switched on.
    void ShowContextMenu(POINT screen);
    // After a drop: the tree shows the target, and the linked list lists it.
    void ShowDropTarget();
    // The process's current folder and this tree's watches are moved off a folder about to go.
    void LetGoOf(const std::wstring& folder);

    // A change on disk seen by either source; both lead to one update of what changed.
    void ShellChanged(LONG event, const TShellChangePaths& paths);
    void NoteFolderChanged(const std::wstring& folder);
    void ChangeNoticed();
    void RebuildAfterChange();
    void ReselectAfterChange(const std::wstring& remembered, const std::wstring& target);
    // The loaded node of a folder path, or none.
    fw::TTreeNode NodeOfPath(const std::wstring& path) const;
    // A node's children follow its folder on disk; the others keep their state.
    void SyncFolderNode(fw::TTreeNode node, const std::wstring& path);
    void SyncLoadedNodes(fw::TTreeNode node);
    // The shell's small image list, once; waits for the start's thread to have made it.
    void TakeShellImages();
    void SyncDriveNodes();
    void ReloadDriveNode(wchar_t letter);
    // Watches the folder and its ancestors (the selected folder, normally).
    void WatchFolders(const std::wstring& path);
    // The context menu follows the language: it is built anew when next asked for (not
    // before the first screen needs it).
    void RecreatePopupMenu();

    TFxFilelistView28* fileList_ = nullptr;
    std::wstring previousPath_;
    std::wstring selectedPath_;
    std::wstring selectedFile_;
    bool popUpMenuEnabled_ = true;
    bool newFolderPending_ = false;
    bool pastePending_ = false;
    std::wstring sourcePath_, targetPath_;
    // The folder of the last cut or copy and its mode, apart from the drag source.
    std::wstring markedPath_;
    int markMode_ = -1;
    fw::TTreeNode dragStartNode_, dropNode_;
    bool dragDetected_ = false;
    POINT dragPoint_{};
    bool inRightButtonDown_ = false, menuAfterClick_ = false;
    POINT menuPoint_{};
    std::array<bool, 26> remoteDrive_{};
    TLanguage language_ = lnSysDefault;
    std::unique_ptr<TShellChangeNotify> shellNotify_;
    bool dragDropEnabled_ = true;
    TFileType folderType_;
    std::wstring about_ = L"Version 2.1.8.6";

    HIMAGELIST systemImages_ = nullptr;
    bool imagesTaken_ = false;
    std::unique_ptr<TFolderWatcher> watcher_;
    std::unique_ptr<fw::TTimer> changeTimer_;
    std::unique_ptr<TFolderContentsWindow> contentsWindow_;
    std::unique_ptr<TFxDirTree21PopUp> popupMenu_;
    std::vector<std::unique_ptr<TNetPathDlg>> netDialogs_;
    unsigned changeRebuilds_ = 0;
    unsigned folderReads_ = 0;
    const TFolderReading* justRead_ = nullptr;  // during OpenPath(path, justRead) only
    mutable unsigned subfolderProbes_ = 0;
    TPendingChanges pending_;
};
