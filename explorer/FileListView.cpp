#include "explorer/FileListView.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>
#include <vector>

#include "explorer/DirTree.h"
#include "explorer/DirTreeCombo.h"
#include "explorer/FileListFormat.h"
#include "explorer/FileListPopUp.h"
#include "explorer/FolderWatcher.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellInfoRules.h"
#include "explorer/ShellStart.h"
#include "explorer/ThemeSupport.h"
#include "framework/Application.h"
#include "framework/ImageList.h"
#include "framework/Timer.h"

namespace {

const wchar_t* const kMyComputer = L"My Computer";

const wchar_t* const kRegistryKey = L"Software\\Morvath\\FxFileExplorer";
const wchar_t* const kParentImageValue = L"ParentImgIdx";

std::wstring FileColumnCaption(int column, TLanguage language) {
    if (column < 0 || column > 4) return L"";
    return CatalogueText(static_cast<TCaptionKey>(capColName + column), language);
}

HBITMAP LoadPicture(const wchar_t* name, UINT flags) {
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, flags));
}

// Appends a picture to an image list, scaled to the list's image size when it differs.
int AddPicture(HIMAGELIST list, const wchar_t* name) {
    if (!list) return -1;
    HBITMAP bmp = LoadPicture(name, LR_CREATEDIBSECTION);
    if (!bmp) return -1;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    BITMAP info{};
    GetObjectW(bmp, sizeof(info), &info);
    if (cx > 0 && cy > 0 && (info.bmWidth != cx || info.bmHeight != cy)) {
        // Wine's CopyImage took 0.03 s for the shell's 256x256 list, at every start.
        HBITMAP scaled = fw::ResizedDib(bmp, cx, cy);
        if (scaled) {
            DeleteObject(bmp);
            bmp = scaled;
        }
    }
    int index = ImageList_Add(list, bmp, nullptr);
    DeleteObject(bmp);
    return index;
}

// Every image list the shell keeps (large, small, extra large, system small, jumbo; Wine has
// all five). Wine numbers a new icon by the count of one of the lists the file list does not
// show, so a picture appended to only two of them shifts every icon added later by one: the
// first drive then shows the parent picture.
std::vector<HIMAGELIST> ShellImageLists(HIMAGELIST large, HIMAGELIST small) {
    // IID_IImageList; MinGW's import libraries do not carry it.
    static const GUID kImageListIid = {0x46eb5926, 0x582e, 0x4017, {0x9f, 0xdf, 0xe8, 0x99, 0x8d, 0xaa, 0x09, 0x50}};
    std::vector<HIMAGELIST> lists;
    auto addOnce = [&lists](HIMAGELIST list) {
        if (list && std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
    };
    addOnce(large);
    addOnce(small);
    for (int which : {SHIL_LARGE, SHIL_SMALL, SHIL_EXTRALARGE, SHIL_SYSSMALL, SHIL_JUMBO}) {
        void* list = nullptr;
        if (SUCCEEDED(SHGetImageList(which, kImageListIid, &list))) addOnce(static_cast<HIMAGELIST>(list));
    }
    return lists;
}


}  // namespace

bool IsMyComputer(const std::wstring& path) { return SameTextLocale(path, kMyComputer); }

TListItemColors::TListItemColors()
    : archive_(0x00000000), hidden_(GetSysColor(COLOR_GRAYTEXT)), readonly_(0x00808000), system_(0x000000FF) {}

COLORREF AttributeTextColor(DWORD attributes, const TListItemColors& colors, COLORREF fontColor) {
    COLORREF c = fontColor;
    if (attributes & FILE_ATTRIBUTE_ARCHIVE) c = colors.Attr_Archive();
    if (attributes & FILE_ATTRIBUTE_HIDDEN) c = colors.Attr_Hidden();
    if (attributes & FILE_ATTRIBUTE_READONLY) c = colors.Attr_Readonly();
    if (attributes & FILE_ATTRIBUTE_SYSTEM) c = colors.Attr_System();
    return c;
}

// So that a tree or combo that goes away is forgotten by all lists that link to it, and a folder
// this program changed is listed again by every list that shows it.
std::vector<TFxFilelistView28*>& TFxFilelistView28::AllLists() {
    static std::vector<TFxFilelistView28*> lists;
    return lists;
}

TFxFilelistView28::TFxFilelistView28(fw::TControl* parent, bool loading, fw::TViewStyle view)
    : fw::TCustomListView(parent, view), loading_(loading) {
    AllLists().push_back(this);
    about_ = L"Version 2.8.8.6";
    SetMultiSelect(true);
    SetReadOnly(false);
    SetDateFormat(df_Customize);
    SetTimeFormat(tfShortFormat);
    SetHideSelection(false);
    parentDirEnabled_ = true;
    // A list made loading takes the shell's image lists when it is loaded: the start's thread
    // may still be making them, and meanwhile the main thread goes on making windows.
    if (!loading_) InitImageLists();
    SetViewStyle(view);
    mask_ = L"*.*";
    sortDescending_ = true;
    sortColumn_ = 0;
    OnColumnClick = [this](fw::TControl*, int column) { ColumnClickSort(column); };
    OnCustomDrawItem = [this](fw::TControl*, fw::TItemDrawInfo& info) { ItemColorByAttr(info); };
    SetShowColumnHeaders(true);
    showFolders_ = openByDblClick_ = openByEnter_ = true;
    sortEnabled_ = true;
    lItemColorByAttr_ = false;
    SetLanguage(lnEnglish);
    LoadListMessages();
    popUpMenuEnabled_ = true;
    fileType_ = TFileType{ftReadOnly, ftHidden, ftSystem, ftArchive};
    if (parentDirCaption_.empty()) SetParentDirCaption(L" Up one level");
    directory_ = kMyComputer;
    HookOwnerWindow();
    InitFolderWatch();
    fileInfos_.clear();
    itemCount_ = 0;
    ColorChanged();
    if (!loading_) BuildFileColumns();
}

TFxFilelistView28::~TFxFilelistView28() {
    std::erase(AllLists(), this);
    UnhookOwnerWindow();
    if (dirTree_ && dirTree_->FileList() == this) dirTree_->SetFileList(nullptr);
    if (dirTreeCombo_ && dirTreeCombo_->FileList() == this) dirTreeCombo_->SetFileList(nullptr);
    itemCount_ = 0;
    fileInfos_.clear();
}

void TFxFilelistView28::Loaded() {
    if (loading_ && !SmallImages()) InitImageLists();
    loading_ = false;
    // The listing that ends loading leaves the pending messages to the message loop: the window
    // being built is not shown yet, and under Wine each look for messages is a round trip to
    // the server.
    ++holdMessages_;
    UpdateFileList();
    if (--holdMessages_ == 0) messagesHeld_ = false;
}

void TFxFilelistView28::SetColWidth(int column, int width) {
    if (colWidth_[column] == width) return;
    colWidth_[column] = width;
    if (fileColumnsShown_) SetColumnWidth(column, width);
}

void TFxFilelistView28::SetDateFormat(TDtFormat format) {
    if (dateFormat_ != format) dateFormat_ = format;
    dateFormatText_ = DatePatternOf(dateFormat_, GetThreadLocale());
}

void TFxFilelistView28::SetTimeFormat(TTmFormat format) {
    if (timeFormat_ != format) timeFormat_ = format;
    timeFormatText_ = TimePatternOf(timeFormat_, GetThreadLocale(), LocaleDateTimeSettings());
}

void TFxFilelistView28::SetDirectory(const std::wstring& value) {
    if (SameTextLocale(value, directory_)) return;
    if (IsMyComputer(value)) {
        directory_ = value;
        UpdateFileList();
        return;
    }
    if (value.empty()) return;
    // A relative path is taken from the current folder now: the current folder changes below,
    // and the listing must not read the path relative to the new one.
    std::wstring path = CollapseBackslashes(value);
    if (PathIsRelativeW(path.c_str())) {
        DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
        if (n == 0) return;
        std::wstring full(n, L'\0');
        n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
        full.resize(n);
        path = full;
    }
    DWORD attr = GetFileAttributesW(path.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) return;
    path = AddBackslash(path);
    SetCurrentDirectoryW(path.c_str());
    directory_ = path;
    UpdateFileList();
}

void TFxFilelistView28::SetDirTree(TFxDirTree21* tree) {
    if (dirTree_ == tree) return;
    TFxDirTree21* old = dirTree_;
    dirTree_ = tree;
    if (old && old->FileList() == this) old->SetFileList(nullptr);
    if (dirTree_) dirTree_->SetFileList(this);
}

void TFxFilelistView28::SetDirTreeCombo(TFxDirTreeCombo28* combo) {
    if (dirTreeCombo_ == combo) return;
    TFxDirTreeCombo28* old = dirTreeCombo_;
    dirTreeCombo_ = combo;
    if (old && old->FileList() == this) old->SetFileList(nullptr);
    if (dirTreeCombo_) dirTreeCombo_->SetFileList(this);
}

void TFxFilelistView28::ComponentDestroyed(const void* component) {
    for (TFxFilelistView28* list : AllLists()) list->ComponentRemoved(component);
}

void TFxFilelistView28::ComponentRemoved(const void* component) {
    if (component && component == dirTree_) dirTree_ = nullptr;
    if (component && component == dirTreeCombo_) dirTreeCombo_ = nullptr;
}

int64_t TFxFilelistView28::DriveFreeSpace() const {
    if (directory_.empty()) return 0;
    return DiskFreeKB(std::wstring(1, directory_[0]) + L":\\");
}

void TFxFilelistView28::SetFileType(TFileType type) {
    if (fileType_ == type) return;
    fileType_ = type;
    UpdateFileList();
}

void TFxFilelistView28::SetFileSize(TFileSize size) {
    if (fileSize_ == size) return;
    fileSize_ = size;
    Invalidate();
}

void TFxFilelistView28::SetHideFileExt(bool on) {
    if (hideFileExt_ == on) return;
    hideFileExt_ = on;
    Invalidate();
}

void TFxFilelistView28::SetLanguage(TLanguage language) {
    if (!ChangeListLanguage(language_, language)) return;
    RecreatePopupMenu();
    RebuildColumnsForLanguage();
}

void TFxFilelistView28::RecreatePopupMenu() {
    popupMenu_.reset();
    SetPopUpMenuEnabled(true);
}

void TFxFilelistView28::SetPopUpMenuEnabled(bool on) {
    popUpMenuEnabled_ = on;
    if (!on && HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

TFxFilelistView28PopUp* TFxFilelistView28::PopupMenu() {
    if (!popUpMenuEnabled_) return nullptr;
    if (!popupMenu_) {
        popupMenu_ = std::make_unique<TFxFilelistView28PopUp>();
        popupMenu_->BuildMenu(language_);
        popupMenu_->SetList(this);
    }
    return popupMenu_.get();
}

void TFxFilelistView28::RebuildColumnsForLanguage() {
    // While the design data is read the columns are not rebuilt one setting at a time; the
    // listing at the end of loading builds them in the language set by then.
    if (loading_) {
        fileColumnsShown_ = false;
        return;
    }
    if (ColumnCount() == 0) return;
    if (fileColumnsShown_)
        BuildFileColumns();
    else
        BuildDriveColumns();
}

void TFxFilelistView28::SetMask(const std::wstring& mask) {
    if (mask_ == mask) return;
    mask_ = mask;
    UpdateFileList();
}

void TFxFilelistView28::SetParentDirCaption(const std::wstring& caption) {
    std::wstring next = NewParentDirCaption(parentDirCaption_, caption);
    if (next == parentDirCaption_) return;
    parentDirCaption_ = next;
    Invalidate();
}

void TFxFilelistView28::SetSelectedItem(const std::wstring& item) {
    if (selectedItem_ != item) selectedItem_ = item;
}

int TFxFilelistView28::SelectedNumber() const {
    int n = SelCount();
    return n > 0 ? n : ItemCount();
}

int64_t TFxFilelistView28::SelectedSize() const {
    int64_t sum = 0;
    for (int i = NextSelected(-1); i >= 0; i = NextSelected(i))
        if (i < itemCount_) sum += fileInfos_[static_cast<size_t>(i)].Size;
    return sum;
}

void TFxFilelistView28::SetShowFolders(bool on) {
    if (showFolders_ == on) return;
    showFolders_ = on;
    UpdateFileList();
}

void TFxFilelistView28::SetLItemColorByATTR(bool on) {
    if (lItemColorByAttr_ == on) return;
    lItemColorByAttr_ = on;
    Invalidate();
}

void TFxFilelistView28::SetLItemColors(const TListItemColors& colors) {
    lItemColors_.Assign(colors);
    Invalidate();
}

TFileInfo& TFxFilelistView28::NewEntry() {
    // The array grows geometrically: fixed steps would copy it over and over in large folders.
    if (static_cast<size_t>(itemCount_) < fileInfos_.size())
        fileInfos_[static_cast<size_t>(itemCount_)] = TFileInfo{};
    else
        fileInfos_.emplace_back();
    return fileInfos_[static_cast<size_t>(itemCount_++)];
}

void TFxFilelistView28::UpdateFileList() {
    if (loading_) return;
    // Re-listing under a running name edit would leave the edit floating over another row.
    if (IsEditing() && !endingEdit_) {
        relistPending_ = true;
        return;
    }
    relistPending_ = false;
    // Watched before it is read, so that a change made meanwhile is not missed.
    changeRelistDue_ = false;
    WatchFolder();
    const DWORD started = GetTickCount();
    ++listings_;
    reading_ = TFolderReading{};
    itemCount_ = 0;
    TFlieInfoArr().swap(fileInfos_);  // frees the room a large folder took
    fileInfos_.reserve(500);
    // A view without rows is not told so again: under Wine that costs it a new layout.
    if (ItemCount() != 0) SetItemCount(0);
    {
        // The wait cursor only in a window that is shown: each change of the cursor is a round
        // trip to the Wine server, and the main window's four lists first list before its show.
        const fw::TControl* top = this;
        while (top->Parent()) top = top->Parent();
        std::optional<fw::THourGlass> hourglass;
        if (top->Visible()) hourglass.emplace();
        if (IsMyComputer(directory_)) {
            BuildDriveColumns();
            ListDrives();
        } else {
            if (!fileColumnsShown_) BuildFileColumns();
            wchar_t sep[8] = L".";
            if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, 8) > 1) decimalSeparator_ = sep[0];
            listedDateText_ = dateFormatText_;
            listedTimeText_ = timeFormatText_;
            // Only the read-only, hidden and system members filter: the directory bit tells the
            // folder pass from the file passes, so with ftDirectory the files would be left out.
            DWORD mask = FileAttrBits(fileType_) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
            std::wstring base = AddBackslash(directory_);
            std::vector<std::wstring> parts = MaskPatterns(mask_);
            size_t first = 0;
            if (showFolders_ && !parts.empty() && parts[0] == L"*.*") {
                // The folder pass and the first file pass read the same names: one enumeration serves both.
                TFlieInfoArr folders;
                AddMatchingEntries(base, base + L"*.*", mask, &folders);
                // Folders ahead of the files, in an array of the exact size: a large folder's
                // doubling would otherwise leave up to half the entries' room unused.
                TFlieInfoArr all;
                all.reserve(folders.size() + fileInfos_.size());
                all.insert(all.end(), std::make_move_iterator(folders.begin()), std::make_move_iterator(folders.end()));
                all.insert(all.end(), std::make_move_iterator(fileInfos_.begin()),
                           std::make_move_iterator(fileInfos_.end()));
                itemCount_ += static_cast<int>(folders.size());
                TFlieInfoArr().swap(folders);
                fileInfos_.swap(all);
                TFlieInfoArr().swap(all);
                first = 1;
            } else if (showFolders_) {
                AddMatchingEntries(base, base + L"*.*", mask | FILE_ATTRIBUTE_DIRECTORY);
            }
            for (size_t k = first; k < parts.size(); ++k) AddMatchingEntries(base, base + parts[k], mask);
            if (fileInfos_.capacity() > fileInfos_.size()) fileInfos_.shrink_to_fit();
        }
        sortDescending_ = true;
        // The view is told the row count once, when the rows are in order: under Wine every
        // change of it costs the control a new layout (30 ms in List view).
        if (itemCount_ > 0 && ColumnCount() > 0 && SortRows(0)) UpdateSortArrows();
        SetItemCount(itemCount_);
    }
    if (ItemCount() > 0 && SelCount() == 0) SetItemFocused(0);
    lastListingMs_ = GetTickCount() - started;
    if (holdMessages_ > 0) {
        messagesHeld_ = true;
        return;
    }
    fw::Application().ProcessMessages();
}

TFxFilelistView28::TMessagesAfterListing::~TMessagesAfterListing() {
    if (--list_.holdMessages_ > 0 || !list_.messagesHeld_) return;
    list_.messagesHeld_ = false;
    fw::Application().ProcessMessages();
}

void TFxFilelistView28::AddMatchingEntries(const std::wstring& base, const std::wstring& pattern, DWORD mask,
                                           TFlieInfoArr* folders) {
    sortEnabled_ = true;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr,
                                FIND_FIRST_EX_LARGE_FETCH);
    if (h != INVALID_HANDLE_VALUE) {
        const DWORD wantDir = mask & FILE_ATTRIBUTE_DIRECTORY;
        const DWORD refused = ~mask & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        // A reading of every name keeps every subfolder, whatever the list shows, for the tree.
        TFolderReading* reading = pattern.size() == base.size() + 3 && pattern.compare(base.size(), 3, L"*.*") == 0
                                      ? &reading_
                                      : nullptr;
        if (reading) *reading = TFolderReading{base, {}};
        do {
            DWORD a = fd.dwFileAttributes;
            const wchar_t* name = fd.cFileName;
            const bool dots = name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
            if (reading && (a & FILE_ATTRIBUTE_DIRECTORY) && !dots) reading->subfolders.push_back({name, a});
            if (a & refused) continue;
            if (name[0] == L'.' && name[1] == 0) continue;
            if (name[0] == L'.' && name[1] == L'.' && name[2] == 0 && !parentDirEnabled_) continue;
            if ((a & FILE_ATTRIBUTE_DIRECTORY) == wantDir) {
                FillEntry(NewEntry(), fd, base);
            } else if (folders && (a & FILE_ATTRIBUTE_DIRECTORY)) {
                folders->emplace_back();
                FillEntry(folders->back(), fd, base);
            }
        } while (FindNextFileW(h, &fd));
        // Cut short: the tree reads for itself.
        if (reading && GetLastError() != ERROR_NO_MORE_FILES) *reading = TFolderReading{};
        FindClose(h);
    }
}

void TFxFilelistView28::FillEntry(TFileInfo& e, const WIN32_FIND_DATAW& fd, const std::wstring& base) {
    DWORD a = fd.dwFileAttributes;
    e.Name = fd.cFileName;
    e.FullPath.reserve(base.size() + e.Name.size());
    e.FullPath = base;
    e.FullPath += e.Name;
    e.Kind = (a & FILE_ATTRIBUTE_DIRECTORY) ? L"dir" : L"file";
    e.Attributes = a;
    e.AttrText = AttributeLetters(a);
    e.LastWrite = fd.ftLastWriteTime;
    e.ModifiedLoaded = false;
    e.Size = static_cast<int64_t>((static_cast<uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow);
    e.InfoLoaded = e.IconLoaded = e.TypeLoaded = false;
}

void TFxFilelistView28::LoadModifiedText(TFileInfo& e) {
    if (e.ModifiedLoaded) return;
    e.ModifiedText = FormatFileTime(e.LastWrite, listedDateText_, listedTimeText_);
    e.TimeKey = TimeKeyText(FileTimeValue(e.LastWrite), decimalSeparator_);
    e.ModifiedLoaded = true;
}

const TFileInfo& TFxFilelistView28::FileInfo(int index) const {
    auto* self = const_cast<TFxFilelistView28*>(this);
    TFileInfo& e = self->fileInfos_[static_cast<size_t>(index)];
    if (e.Kind != L"drv") self->LoadModifiedText(e);
    return e;
}

std::vector<std::wstring> TFxFilelistView28::Names() const {
    std::vector<std::wstring> out;
    out.reserve(static_cast<size_t>(itemCount_));
    for (int i = 0; i < itemCount_; ++i) out.push_back(fileInfos_[static_cast<size_t>(i)].Name);
    return out;
}

void TFxFilelistView28::LoadShellInfo(TFileInfo& e) {
    TShellInfoCache::Answer answer = ShellInfo().AskByPath(e.FullPath, e.Name, e.Attributes);
    e.ImageIndex = answer.icon;
    e.TypeName = std::move(answer.typeName);
    e.InfoLoaded = e.IconLoaded = e.TypeLoaded = true;
}

void TFxFilelistView28::LoadIcon(TFileInfo& e) {
    if (e.IconLoaded) return;
    if (IconSourceOf(e.Name, e.Attributes) == TIconSource::EntryItself) {
        // Pictures inside the file through the folder's shell object; shortcuts and customised
        // folders, which are few, by path.
        int own = !(e.Attributes & FILE_ATTRIBUTE_DIRECTORY) && PictureInsideFile(e.Name)
                      ? ShellInfo().OwnIcon(e.FullPath.substr(0, e.FullPath.size() - e.Name.size()), e.Name)
                      : -1;
        if (own < 0) {
            LoadShellInfo(e);
            return;
        }
        e.ImageIndex = own;
        e.IconLoaded = true;
        e.InfoLoaded = e.TypeLoaded;
        return;
    }
    e.ImageIndex = ShellInfo().KindIcon(e.Name, e.Attributes);
    e.IconLoaded = true;
    e.InfoLoaded = e.TypeLoaded;
}

void TFxFilelistView28::LoadTypeName(TFileInfo& e) {
    if (e.TypeLoaded) return;
    // A file's type name is its extension's, also where its picture is its own; a customised
    // folder may name its own type.
    if (IconSourceOf(e.Name, e.Attributes) == TIconSource::EntryItself && (e.Attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        LoadShellInfo(e);
        return;
    }
    e.TypeName = ShellInfo().KindTypeName(e.FullPath, e.Name, e.Attributes);
    e.TypeLoaded = true;
    e.InfoLoaded = e.IconLoaded;
}

void TFxFilelistView28::LoadTypeNamesForSort() {
    TShellInfoCache& cache = ShellInfo();
    for (int i = 0; i < itemCount_; ++i) {
        TFileInfo& e = fileInfos_[static_cast<size_t>(i)];
        if (e.TypeLoaded || e.Kind == L"drv" || e.Name == L"..") continue;
        if (IconSourceOf(e.Name, e.Attributes) != TIconSource::EntryItself ||
            !(e.Attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            LoadTypeName(e);
        } else if (!cache.KnowsKindTypeName(e.Name, e.Attributes)) {
            // Its kind learns from it, and the entry needs asking only once.
            LoadShellInfo(e);
        } else {
            // Until its row is shown and it answers for itself, it sorts under its kind.
            e.TypeName = cache.KindTypeName(e.FullPath, e.Name, e.Attributes);
        }
    }
}

bool TFxFilelistView28::FetchItem(int index, fw::TListItemData& item) {
    if (index < 0 || index >= itemCount_) return false;
    TFileInfo& e = fileInfos_[static_cast<size_t>(index)];
    if (e.Kind == L"drv") {
        FetchDriveItem(e, item);
        return true;
    }
    bool parent = e.Name == L"..";
    // The ".." row shows its own caption and picture, so the shell is not asked about it; the
    // others ask only for what the view wants now (a row's text alone asks nothing).
    const bool wantType = !parent && item.WantsColumn(1 + siTypeName);
    // The shell's image lists grow only after the start's thread has made its icons: a list
    // reads its folder while the thread still asks.
    if ((!parent && item.wantImage) || wantType) WaitForShellStartEnd();
    if (!parent && item.wantImage) LoadIcon(e);
    if (wantType) LoadTypeName(e);
    LoadModifiedText(e);
    item.caption = CaptionOf(e);
    item.imageIndex = parent ? parentImageIndex_ : e.ImageIndex;
    item.subItems.reserve(7);
    item.subItems.push_back(SizeText(e, fileSize_));
    if (parent) {
        item.subItems.insert(item.subItems.end(), {L" ", L" ", L" "});
    } else {
        item.subItems.push_back(e.TypeName);
        item.subItems.push_back(e.ModifiedText);
        item.subItems.push_back(e.AttrText);
    }
    item.subItems.push_back(e.FullPath);
    item.subItems.push_back(e.Kind);
    item.subItems.push_back(e.TimeKey);
    return true;
}

std::wstring TFxFilelistView28::CaptionOf(const TFileInfo& e) const {
    if (e.Kind == L"drv") return e.Name;
    if (e.Name == L"..") return parentDirCaption_;
    return hideFileExt_ ? CaptionWithoutExtension(e.Name) : e.Name;
}

std::wstring TFxFilelistView28::FindText(int index) {
    // The ".." caption starts with a space the user does not type.
    return index >= 0 && index < itemCount_ ? TrimText(CaptionOf(fileInfos_[static_cast<size_t>(index)]))
                                            : std::wstring();
}

std::wstring TFxFilelistView28::SubItem(int index, int subItem) {
    fw::TListItemData item;
    item.wantImage = false;
    item.wantColumn = subItem + 1;
    if (!FetchItem(index, item) || subItem < 0 || static_cast<size_t>(subItem) >= item.subItems.size()) return L"";
    return item.subItems[static_cast<size_t>(subItem)];
}

std::wstring TFxFilelistView28::Caption(int index) {
    fw::TListItemData item;
    item.wantImage = false;
    item.wantColumn = 0;
    return FetchItem(index, item) ? item.caption : L"";
}

void TFxFilelistView28::Click() {
    fw::TCustomListView::Click();
    int row = NextSelected(-1);
    if (row >= 0 && row < itemCount_) {
        selectedItem_ = fileInfos_[static_cast<size_t>(row)].FullPath;
        if (OnItemChange) OnItemChange(this, selectedItem_);
    }
}

void TFxFilelistView28::OneLevelUp() {
    std::wstring old = AddBackslash(directory_);
    if (IsMyComputer(directory_)) return;
    if (dirTreeCombo_) {
        fw::TTreeNode selected = dirTreeCombo_->Tree()->Selected();
        if (selected && selected == dirTreeCombo_->Tree()->FirstNode()) return;
    }
    if (dirTree_) {
        fw::TTreeNode selected = dirTree_->Selected();
        if (selected && selected == dirTree_->FirstNode()) return;
    }
    directory_ = AddBackslash(directory_);
    if (directory_.size() >= 2 && directory_[directory_.size() - 2] == L':') {
        if (dirTreeCombo_) {
            TFxDirTreeView* tree = dirTreeCombo_->Tree();
            if (fw::TTreeNode selected = tree->Selected(); selected && selected.Expanded()) selected.Collapse(true);
            tree->Select(tree->FirstNode());
            dirTreeCombo_->SetText(kMyComputer);
        }
        if (dirTree_) {
            if (fw::TTreeNode selected = dirTree_->Selected(); selected && selected.Expanded()) selected.Collapse(true);
            dirTree_->Select(dirTree_->FirstNode());
            dirTree_->SetSelectedPath(kMyComputer);
        }
        SetDirectory(kMyComputer);
        return;
    }
    std::wstring trimmed = RemoveBackslash(directory_);
    size_t slash = trimmed.rfind(L'\\');
    if (slash == std::wstring::npos) return;
    std::wstring parent = trimmed.substr(0, slash + 1);
    SetDirectory(parent);
    if (dirTree_) {
        dirTree_->OpenPath(parent);
        if (fw::TTreeNode node = dirTree_->Selected(); node && node.Level() == 1) node.Collapse(true);
    }
    if (dirTreeCombo_) {
        dirTreeCombo_->ComboOpenPath(parent);
        if (fw::TTreeNode node = dirTreeCombo_->Tree()->Selected(); node && node.Level() == 1) node.Collapse(true);
    }
    for (int i = 0; i < itemCount_; ++i) {
        if (AddBackslash(fileInfos_[static_cast<size_t>(i)].FullPath) == old) {
            SetItemFocused(i);
            MakeVisible(i);
            Click();
            break;
        }
    }
}

void TFxFilelistView28::BuildFileColumns() {
    ClearColumns();
    {
        fw::TColumnUpdate update(*this);
        for (int c = 0; c < 5; ++c)
            AddColumn(FileColumnCaption(c, language_), colWidth_[c], c == 1 ? fw::taRightJustify : fw::taLeftJustify);
    }
    fileColumnsShown_ = true;
}

void TFxFilelistView28::ColumnClickSort(int column) {
    if (!SortRows(column)) return;
    SetItemCount(0);
    SetItemCount(itemCount_);
    UpdateSortArrows();
}

bool TFxFilelistView28::SortRows(int column) {
    if (!sortEnabled_) return false;
    arrowColumn_ = column;
    if (column == sortColumn_) {
        sortDescending_ = !sortDescending_;
    } else {
        sortColumn_ = column;
        sortDescending_ = true;
    }
    if (sortColumn_ == 1 + siTypeName) LoadTypeNamesForSort();
    if (itemCount_ > 0) SortFileInfos(fileInfos_, 0, itemCount_ - 1, sortColumn_, sortDescending_);
    return true;
}

void TFxFilelistView28::UpdateSortArrows() { UpdateSortArrows(ThemedControlsInUse()); }

void TFxFilelistView28::UpdateSortArrows(bool themed) {
    // Columns held back outside report view get their arrow when they are put in the control.
    HWND header = MadeHeaderHandle();
    sortArrowsDue_ = !header && HoldsColumns();
    if (!header) return;
    int n = Header_GetItemCount(header);
    for (int i = 0; i < n; ++i) {
        HDITEMW it{};
        it.mask = HDI_FORMAT;
        if (!Header_GetItem(header, i, &it)) continue;
        it.mask = HDI_FORMAT | HDI_BITMAP;
        it.hbm = nullptr;
        if (themed) {
            int fmt = (it.fmt & 0xFF) | HDF_STRING;
            if (i == arrowColumn_) fmt |= sortDescending_ ? HDF_SORTDOWN : HDF_SORTUP;
            it.fmt = fmt;
        } else if (i == arrowColumn_) {
            it.fmt |= HDF_BITMAP | HDF_BITMAP_ON_RIGHT;
            it.hbm = SortArrow(sortDescending_);
        } else {
            it.fmt &= ~(HDF_BITMAP | HDF_BITMAP_ON_RIGHT);
        }
        Header_SetItem(header, i, &it);
    }
    if (themed) {
        SetSelectedColumn(arrowColumn_);
        Invalidate();
    }
}

HBITMAP TFxFilelistView28::SortArrow(bool down) {
    // Loaded when first shown, as themes leave them unused, and once for all lists (a header
    // does not own its pictures): under Wine each costs some 0.4 ms, and the main window has
    // four lists.
    static HBITMAP arrows[2] = {};
    HBITMAP& arrow = arrows[down ? 1 : 0];
    if (!arrow) arrow = LoadPicture(down ? L"Bmp_Down28" : L"Bmp_Up28", LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT);
    return arrow;
}

void TFxFilelistView28::ColumnsMade() {
    if (sortArrowsDue_) UpdateSortArrows();
}

void TFxFilelistView28::HeaderNotify(NMHDR* header) {
    if (header->code == HDN_ENDTRACKW || header->code == HDN_ENDTRACKA) UpdateSortArrows();
}

void TFxFilelistView28::ItemColorByAttr(fw::TItemDrawInfo& info) {
    fw::TViewStyle style = ViewStyle();
    if (style == fw::vsIcon || style == fw::vsSmallIcon) return;
    if (!lItemColorByAttr_) {
        info.textColor = GetSysColor(COLOR_WINDOWTEXT);
        return;
    }
    if (info.index < 0 || info.index >= itemCount_) return;
    COLORREF font = FontColor() == fw::clDefault ? GetSysColor(COLOR_WINDOWTEXT) : FontColor();
    info.textColor = AttributeTextColor(fileInfos_[static_cast<size_t>(info.index)].Attributes, lItemColors_, font);
}

void TFxFilelistView28::InitImageLists() {
    // The lists are the shell's; the start's own thread may still be making them.
    WaitForShellLists();
    parentImageIndex_ = -1;
    HIMAGELIST large = nullptr, small = nullptr;
    SystemImageLists(large, small);
    SetLargeImages(large);
    SetSmallImages(small);
    parentImageIndex_ = FindOrAddParentImages(large, small);
}

void TFxFilelistView28::SystemImageLists(HIMAGELIST& large, HIMAGELIST& small) {
    // The lists stay the same for the life of the process; only a question that found both is kept.
    static std::atomic<HIMAGELIST> knownLarge{nullptr}, knownSmall{nullptr};
    large = knownLarge.load();
    small = knownSmall.load();
    if (large && small) return;
    // Asked about a plain file by its attributes, whose picture the lists hold from the start:
    // asked about a path (even an empty one), the shell adds that entry's icon to all its lists
    // first, some 15 ms under Wine.
    SHFILEINFOW sfi{};
    const UINT byKind = SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX;
    large = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"file", FILE_ATTRIBUTE_NORMAL, &sfi, sizeof(sfi), byKind));
    small = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"file", FILE_ATTRIBUTE_NORMAL, &sfi, sizeof(sfi), byKind | SHGFI_SMALLICON));
    if (large && small) {
        knownLarge.store(large);
        knownSmall.store(small);
    }
}

void TFxFilelistView28::PrepareParentImages() {
    HIMAGELIST large = nullptr, small = nullptr;
    SystemImageLists(large, small);
    FindOrAddParentImages(large, small);
}

int TFxFilelistView28::FindOrAddParentImages(HIMAGELIST large, HIMAGELIST small) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        // Without the registry the list still needs its picture.
        return AddParentImages(large, small);
    }
    DWORD type = 0, value = 0, size = sizeof(value);
    bool stored = RegQueryValueExW(key, kParentImageValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                      ERROR_SUCCESS &&
                  type == REG_DWORD && size == sizeof(value);
    int index = -1;
    bool write = false;
    if (!stored) {
        index = AddParentImages(large, small);
        write = true;
    } else {
        index = static_cast<int>(value);
        // What this process appended itself needs no comparison of pictures.
        bool appendedHere = large && large == AppendedParent().large && index == AppendedParent().index;
        if (!appendedHere && (index > ImageList_GetImageCount(large) - 1 || !SameParentImage(large, index))) {
            index = AddParentImages(large, small);
            write = true;
        }
    }
    if (write) {
        DWORD v = static_cast<DWORD>(index);
        RegSetValueExW(key, kParentImageValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
    }
    RegCloseKey(key);
    return index;
}

int TFxFilelistView28::AddParentImages(HIMAGELIST large, HIMAGELIST small) {
    // Pictures added here must not cross the icons the start's thread makes the shell add.
    WaitForShellStartEnd();
    // The shell's other lists get the picture too, so all of them keep the same count.
    for (HIMAGELIST list : ShellImageLists(large, small)) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(list, &cx, &cy);
        AddPicture(list, list == small || (list != large && cx <= GetSystemMetrics(SM_CXSMICON)) ? L"Parent_S282"
                                                                                                : L"Parent_L282");
    }
    int index = large ? ImageList_GetImageCount(large) - 1 : -1;
    AppendedParent().large = large;
    AppendedParent().index = index;
    return index;
}

TFxFilelistView28::TAppendedParent& TFxFilelistView28::AppendedParent() {
    static TAppendedParent appended;
    return appended;
}

bool TFxFilelistView28::SameParentImage(HIMAGELIST large, int index) {
    WaitForShellStartEnd();
    ++AppendedParent().comparisons;
    if (!large || index < 0 || index >= ImageList_GetImageCount(large)) return false;
    std::vector<uint32_t> a = fw::ImagePixels(large, index);
    int added = AddPicture(large, L"Parent_L282");
    if (added < 0) return false;
    std::vector<uint32_t> b = fw::ImagePixels(large, added);
    // Nothing asks the shell for an icon in between, so its lists are back in step at once.
    ImageList_Remove(large, added);
    return !a.empty() && a == b;
}
