// The file list of a pane: the contents of one folder, or the computer's drives for
// "My Computer", read with the find-file functions into an entry array and shown through an
// owner-data list view that asks for a row's texts and icon only when it paints the row.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "explorer/FileAttributes.h"
#include "explorer/FileInfo.h"
#include "explorer/FileListShortCuts.h"
#include "explorer/Language.h"
#include "framework/ListView.h"

class TFxDirTree21;
class TFxDirTreeCombo28;
class TFxFilelistView28PopUp;
class TFolderWatcher;
namespace fw {
class TTimer;
}

// The four colours of rows by attribute.
class TListItemColors {
public:
    TListItemColors();
    COLORREF Attr_Archive() const { return archive_; }
    void SetAttr_Archive(COLORREF c) { archive_ = c; }
    COLORREF Attr_Hidden() const { return hidden_; }
    void SetAttr_Hidden(COLORREF c) { hidden_ = c; }
    COLORREF Attr_Readonly() const { return readonly_; }
    void SetAttr_Readonly(COLORREF c) { readonly_ = c; }
    COLORREF Attr_System() const { return system_; }
    void SetAttr_System(COLORREF c) { system_ = c; }
    void Assign(const TListItemColors& source) { *this = source; }
    bool operator==(const TListItemColors&) const = default;

private:
    COLORREF archive_, hidden_, readonly_, system_;
};

// The text colour of a row in list or report style: starting from the list's font colour,
// archive, hidden, read-only and system apply in that order, each overriding the previous.
COLORREF AttributeTextColor(DWORD attributes, const TListItemColors& colors, COLORREF fontColor);

// True for "My Computer" in any letter case, the Directory of the drives view in every language.
bool IsMyComputer(const std::wstring& path);

class TFxFilelistView28 : public fw::TCustomListView {
public:
    explicit TFxFilelistView28(fw::TControl* parent) : TFxFilelistView28(parent, false) {}
    // Made as BeginLoad leaves a list: its columns wait for Loaded too, so they are built once
    // in the language and widths set meanwhile (each build costs the view a layout of its header).
    struct BeginLoading {};
    // The view it is to show may be given too (see TCustomListView).
    TFxFilelistView28(fw::TControl* parent, BeginLoading, fw::TViewStyle view = fw::vsReport)
        : TFxFilelistView28(parent, true, view) {}
    ~TFxFilelistView28() override;

    // Design data: between BeginLoad and Loaded nothing is listed; Loaded lists the folder.
    void BeginLoad() { loading_ = true; }
    void Loaded();
    bool Loading() const { return loading_; }

    std::wstring About() const { return about_; }
    void SetAbout(const std::wstring&) {}

    int ColWidth_Name() const { return colWidth_[0]; }
    int ColWidth_Size() const { return colWidth_[1]; }
    int ColWidth_Type() const { return colWidth_[2]; }
    int ColWidth_Mod() const { return colWidth_[3]; }
    int ColWidth_Attr() const { return colWidth_[4]; }
    void SetColWidth_Name(int w) { SetColWidth(0, w); }
    void SetColWidth_Size(int w) { SetColWidth(1, w); }
    void SetColWidth_Type(int w) { SetColWidth(2, w); }
    void SetColWidth_Mod(int w) { SetColWidth(3, w); }
    void SetColWidth_Attr(int w) { SetColWidth(4, w); }

    TDtFormat DateFormat() const { return dateFormat_; }
    virtual void SetDateFormat(TDtFormat format);
    TTmFormat TimeFormat() const { return timeFormat_; }
    virtual void SetTimeFormat(TTmFormat format);
    const std::wstring& DateFormatText() const { return dateFormatText_; }
    const std::wstring& TimeFormatText() const { return timeFormatText_; }

    // The folder shown (with a trailing "\"), or "My Computer" for the drives view.
    const std::wstring& Directory() const { return directory_; }
    // Ignores anything that is neither an existing folder nor "My Computer".
    void SetDirectory(const std::wstring& value);

    TFxDirTree21* DirTree() const { return dirTree_; }
    void SetDirTree(TFxDirTree21* tree);
    TFxDirTreeCombo28* DirTreeCombo() const { return dirTreeCombo_; }
    void SetDirTreeCombo(TFxDirTreeCombo28* combo);
    // A linked tree or combo that is being destroyed calls this, and the list forgets it.
    void ComponentRemoved(const void* component);
    // Every list forgets a tree or combo that is being destroyed: several lists may link to one.
    static void ComponentDestroyed(const void* component);

    // Free space in KB of the drive of Directory.
    int64_t DriveFreeSpace() const;

    bool OpenByDblClick() const { return openByDblClick_; }
    void SetOpenByDblClick(bool on) { openByDblClick_ = on; }
    bool OpenByEnter() const { return openByEnter_; }
    void SetOpenByEnter(bool on) { openByEnter_ = on; }

    TFileType FileType() const { return fileType_; }
    void SetFileType(TFileType type);
    TFileSize FileSize() const { return fileSize_; }
    // Stored without listing again; the rows show it when they are painted next.
    void SetFileSize(TFileSize size);
    bool HideFileExt() const { return hideFileExt_; }
    void SetHideFileExt(bool on);

    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage language);

    const std::wstring& Mask() const { return mask_; }
    void SetMask(const std::wstring& mask);
    bool ParentDirEnabled() const { return parentDirEnabled_; }
    void SetParentDirEnabled(bool on) { parentDirEnabled_ = on; }
    const std::wstring& ParentDirCaption() const { return parentDirCaption_; }
    void SetParentDirCaption(const std::wstring& caption);
    bool PopUpMenuEnabled() const { return popUpMenuEnabled_; }
    void SetPopUpMenuEnabled(bool on);
    // The context menu while it is switched on, else nullptr; built when first asked for.
    TFxFilelistView28PopUp* PopupMenu();

    const std::wstring& SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(const std::wstring& item);
    // Selected rows, or all rows when none is selected.
    int SelectedNumber() const;
    // Sum of the sizes of the selected rows; 0 without a selection.
    int64_t SelectedSize() const;

    bool ShowFolders() const { return showFolders_; }
    void SetShowFolders(bool on);

    bool LItemColorByATTR() const { return lItemColorByAttr_; }
    void SetLItemColorByATTR(bool on);
    const TListItemColors& LItemColors() const { return lItemColors_; }
    void SetLItemColors(const TListItemColors& colors);

    // Rebuilds the entries for Directory and shows them.
    void UpdateFileList();
    // Listings so far (UpdateFileList runs).
    unsigned Listings() const { return listings_; }
    // The subfolders the last listing found while it read every name of the folder; its folder
    // is empty when it did not (another mask, the drives view, a failed read).
    const TFolderReading& LastReading() const { return reading_; }
    // While one lives, the list's listings leave the pending messages to its end, so that a list
    // and a tree that follow a path together are painted once, when both show it.
    class TMessagesAfterListing {
    public:
        explicit TMessagesAfterListing(TFxFilelistView28& list) : list_(list) { ++list_.holdMessages_; }
        ~TMessagesAfterListing();
        TMessagesAfterListing(const TMessagesAfterListing&) = delete;
        TMessagesAfterListing& operator=(const TMessagesAfterListing&) = delete;

    private:
        TFxFilelistView28& list_;
    };
    // Lists the folder again as a change on disk asks, keeping the selection, the focused row,
    // the scroll position and the sort (FileListWatch.cpp).
    void ListAgainKeepingView();
    // The list watches its folder on fixed drives and lists it again after a change, at most
    // once in this time (longer for folders that take long to list).
    UINT RelistDelay() const;
    // Folders changed by this program: every list showing one of them, or a folder below one
    // that may be gone, lists it again (or goes up to the nearest folder still there).
    static void ListFoldersAgain(const std::vector<std::wstring>& changed, const std::vector<std::wstring>& gone);
    // Every list alive.
    static std::vector<TFxFilelistView28*>& AllLists();
    // Goes to the parent folder, or to the drives view from a drive root.
    void OneLevelUp();

    // The list's click handling: OnClick, then SelectedItem and OnItemChange for a selected row.
    void Click() override;

    // The entries behind the rows; row i shows entry i.
    int InfoCount() const { return itemCount_; }
    // Its ModifiedText and TimeKey are made on first use, as a row's are when it is first shown.
    const TFileInfo& FileInfo(int index) const;
    // A row's sub-item as the row fetch gives it (4 is the full path, 5 the kind).
    std::wstring SubItem(int index, int subItem);
    // A row's caption as shown.
    std::wstring Caption(int index);
    // The names in row order, as listed.
    std::vector<std::wstring> Names() const;

    // Columns and sorting.
    void BuildFileColumns();
    bool FileColumnsShown() const { return fileColumnsShown_; }
    void ColumnClickSort(int column);
    void UpdateSortArrows();
    // The arrows for themed headers (sort flags) or for classic ones (the two bitmaps).
    void UpdateSortArrows(bool themed);
    int SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return sortDescending_; }
    int ArrowColumn() const { return arrowColumn_; }
    bool SortEnabled() const { return sortEnabled_; }

    // Icons: the system image lists and the index of the ".." row's picture in them.
    int ParentImageIndex() const { return parentImageIndex_; }
    void InitImageLists();
    // Pictures compared so far to find the parent picture, for the tests.
    static unsigned ParentImageComparisons() { return AppendedParent().comparisons; }
    // What InitImageLists does to the shell's lists, without a list: finds or adds the parent
    // picture, for a thread that prepares the start.
    static void PrepareParentImages();
    // The shell's large and small system image lists, asked once for the process (each question
    // is about a millisecond under Wine) and shared by all lists and trees; from any thread.
    static void SystemImageLists(HIMAGELIST& large, HIMAGELIST& small);

    // The drives view (FileListDrives.cpp): its columns, its rows, and a drive row's texts.
    void BuildDriveColumns();
    void ListDrives();
    // The drive-type caption of a root such as C:\ in the language of ListMessageLanguage.
    std::wstring DriveTypeName(const std::wstring& root);

    // File operations (FileListOperations.cpp). Mode 0 of CutCopy copies, 2 moves.
    void RenameSelected();
    void NewFolder();
    void DeleteItems();
    void CutCopy(int mode);
    void Paste();
    // Pastes the paths the other list kept with its last CutCopy, in their own mode, whatever
    // the clipboard holds by now (another program may have replaced it); nothing when it kept none.
    void PasteFrom(const TFxFilelistView28& source);
    // Something to paste: kept paths, or a file list on the clipboard.
    bool CanPaste() const;
    void PutFilesOnClipboard(const std::wstring& pathList);
    void GetFilesFromClipboard();
    // Files dropped from the shell onto this list's pane are copied into Directory.
    void AcceptDroppedFiles(const std::vector<std::wstring>& files);
    const std::vector<std::wstring>& ClipFiles() const { return clipFiles_; }
    void ClearClipFiles() { clipFiles_.clear(); }
    const std::wstring& ClipText() const { return clipText_; }
    const std::vector<std::wstring>& DroppedFiles() const { return droppedFiles_; }
    const std::wstring& RenameSource() const { return renameSource_; }

    // Opening, viewing and shortcuts (FileListOpen.cpp).
    void OpenSelected();
    void ViewSelected();
    void FindFiles();
    void ShowSelectedProperties();
    void CreateDesktopShortcut();
    std::wstring ResolveShortcut(const std::wstring& shortcutPath);

    // Send To targets (FileListSendTo.cpp). Kind 0 any folder, 1 clipboard as contents,
    // 2 clipboard as file names, 3 desktop shortcut.
    void SendToSpecial(int kind);
    // The folder the user names in the send-to dialog; empty when none was given.
    std::wstring AskSendToFolder(const std::wstring& initialText);
    // A shortcut of the SendTo folder: a folder or a removable drive gets copies of the
    // selection, a program is started with the first selected entry.
    void SendToShortcut(const std::wstring& shortcutPath);
    void CopySelectedTo(const std::wstring& folder);
    void CopySelectedToDrive(const std::wstring& path);

    // Keyboard shortcuts (FileListKeys.cpp); read on every key.
    TFxFileListShortCuts& ShortCuts() { return shortCuts_; }
    const TFxFileListShortCuts& ShortCuts() const { return shortCuts_; }
    void SetShortCuts(const TFxFileListShortCuts& shortCuts) { shortCuts_.Assign(shortCuts); }
    // The refresh key: the folder read again, the linked tree rebuilt at its folder.
    void Refresh();

    std::function<void(fw::TControl*, const std::wstring& selectedItem)> OnItemChange;

protected:
    bool CanEdit(int index) override;
    bool Edited(int index, std::wstring& text) override;
    void KeyDown(WORD& key) override;
    void KeyUp(WORD& key) override;
    void DblClick() override;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool HandleNotify(NMHDR* header, LRESULT& result) override;
    bool FetchItem(int index, fw::TListItemData& item) override;
    std::wstring FindText(int index) override;
    void HeaderNotify(NMHDR* header) override;
    void ColumnsMade() override;

private:
    // Appends an empty entry; the array grows geometrically and is cut to size after the listing.
    TFileInfo& NewEntry();
    void FetchDriveItem(const TFileInfo& info, fw::TListItemData& item);
    void SetColWidth(int column, int width);
    // Adds the entries of one pattern that the attribute mask lets through. With folders set, a
    // file pass also collects the folders the same mask lets through (the folder pass and "*.*" in one).
    void AddMatchingEntries(const std::wstring& base, const std::wstring& pattern, DWORD mask,
                            TFlieInfoArr* folders = nullptr);
    // The column-click rule on the entries alone, without telling the view; false while
    // sorting is off.
    bool SortRows(int column);
    void FillEntry(TFileInfo& e, const WIN32_FIND_DATAW& fd, const std::wstring& base);
    void LoadModifiedText(TFileInfo& e);
    // The caption a row shows, without asking the shell anything.
    std::wstring CaptionOf(const TFileInfo& e) const;
    // Icon and type name, each from the shared cache by kind, or both by path for entries whose
    // picture is their own; an entry is asked by path once at most.
    void LoadShellInfo(TFileInfo& info);
    void LoadIcon(TFileInfo& info);
    void LoadTypeName(TFileInfo& info);
    // Every entry's type name before a sort by type, without asking the shell per entry.
    void LoadTypeNamesForSort();
    void ItemColorByAttr(fw::TItemDrawInfo& info);
    // The parent picture's index in the shell's lists, found or appended (and stored).
    static int FindOrAddParentImages(HIMAGELIST large, HIMAGELIST small);
    static int AddParentImages(HIMAGELIST large, HIMAGELIST small);
    static bool SameParentImage(HIMAGELIST large, int index);
    // The parent picture this process appended to the shell's lists last (they live as long as
    // the process): its later lists find it there without comparing pictures.
    struct TAppendedParent {
        HIMAGELIST large = nullptr;
        int index = -1;
        unsigned comparisons = 0;
    };
    static TAppendedParent& AppendedParent();
    void RebuildColumnsForLanguage();
    // The context menu follows the list message language: it is built anew when next asked
    // for (not before the first screen needs it), and switched on.
    void RecreatePopupMenu();
    // Opens the context menu for a right click or the menu key (screen point, or -1, -1).
    bool ShowContextMenu(LPARAM screenPoint);
    void InitFolderWatch();
    void WatchFolder();
    void ScheduleRelist(UINT delayMs);
    void RelistDue();

    std::wstring about_;
    int colWidth_[5] = {165, 75, 95, 125, 40};
    TDtFormat dateFormat_ = df_Customize;
    TTmFormat timeFormat_ = tfShortFormat;
    std::wstring dateFormatText_, timeFormatText_;
    std::wstring directory_;
    TFxDirTree21* dirTree_ = nullptr;
    TFxDirTreeCombo28* dirTreeCombo_ = nullptr;
    bool openByDblClick_ = true, openByEnter_ = true;
    TFileType fileType_;
    TFileSize fileSize_ = fsKB;
    bool hideFileExt_ = false;
    TLanguage language_ = lnSysDefault;
    std::wstring mask_;
    bool parentDirEnabled_ = true;
    std::wstring parentDirCaption_;
    bool popUpMenuEnabled_ = true;
    std::unique_ptr<TFxFilelistView28PopUp> popupMenu_;
    std::wstring selectedItem_;
    bool showFolders_ = true;
    bool lItemColorByAttr_ = false;
    TListItemColors lItemColors_;
    TFxFilelistView28(fw::TControl* parent, bool loading, fw::TViewStyle view = fw::vsReport);
    bool loading_ = false;
    std::unique_ptr<TFolderWatcher> watcher_;
    std::unique_ptr<fw::TTimer> relistTimer_;
    bool changeRelistDue_ = false, relisting_ = false;
    DWORD lastListingMs_ = 0;
    unsigned listings_ = 0;
    TFolderReading reading_;
    int holdMessages_ = 0;
    bool messagesHeld_ = false;

    TFlieInfoArr fileInfos_;
    std::wstring driveTypeNames_[7];  // by Win32 drive type, reloaded by DriveTypeName
    int itemCount_ = 0;
    int sortColumn_ = 0;
    bool sortDescending_ = true;
    int arrowColumn_ = 0;
    bool sortArrowsDue_ = false;
    bool sortEnabled_ = true;
    bool fileColumnsShown_ = false;
    int parentImageIndex_ = -1;
    static HBITMAP SortArrow(bool down);
    wchar_t decimalSeparator_ = L'.';
    // The patterns in force when the entries were listed.
    std::wstring listedDateText_, listedTimeText_;
    // File operations, keys and drops (FileListOperations.cpp, FileListKeys.cpp).
    int SelectedIndex() const;
    bool IsParentEntry(int index) const;
    // Full paths of the selected entries in list order, without the parent entry and drives.
    std::vector<std::wstring> SelectedPaths() const;
    // Shift+Delete; false when the key is to be swallowed.
    bool DeletePermanently();
    void RefreshLinkedTree(const std::wstring& path, bool comboFirst);
    void HookOwnerWindow();
    void UnhookOwnerWindow();
    std::vector<std::wstring> clipFiles_;
    std::wstring clipText_;
    std::vector<std::wstring> droppedFiles_;
    std::wstring renameSource_;
    int clipboardOperation_ = 0;  // the operation of a list read from the clipboard
    int clipMode_ = 0;            // the operation of the kept paths, recorded with them
    // A re-listing asked for while the user types a name waits for the edit to end.
    bool relistPending_ = false;
    bool endingEdit_ = false;
    TFxFileListShortCuts shortCuts_;
    POINT dragStart_{};
    fw::TControl* dropPane_ = nullptr;  // the control around the list that also takes shell drops for it

};
