// The list keeps in step with the disk: it watches its folder for changes other programs make,
// and lists it again after this program's own operations changed it. Either way the user keeps
// the selection, the focused row, the scroll position and the sort.
#include <algorithm>

#include "explorer/FileListView.h"
#include "explorer/FolderChanges.h"
#include "explorer/FolderWatcher.h"
#include "explorer/PathHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "framework/Dialogs.h"
#include "framework/Timer.h"

namespace {
constexpr UINT kRelistDelayMs = 250;
// After an operation of this program: as soon as the message loop runs again.
constexpr UINT kAfterOperationMs = 10;
// While a name edit, a box or an operation is open, the list looks again this much later.
constexpr UINT kRetryMs = 100;
constexpr DWORD kWatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                  FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                  FILE_NOTIFY_CHANGE_ATTRIBUTES;

bool FolderExists(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(AddBackslash(a).c_str(), -1, AddBackslash(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}
}  // namespace

void TFxFilelistView28::InitFolderWatch() {
    watcher_ = std::make_unique<TFolderWatcher>(kWatchedChanges);
    watcher_->OnChange = [this] { ScheduleRelist(RelistDelay()); };
    relistTimer_ = std::make_unique<fw::TTimer>();
    relistTimer_->OnTimer = [this](fw::TTimer* timer) {
        timer->SetEnabled(false);
        RelistDue();
    };
    static const bool listening = (AddFoldersChangedListener(&TFxFilelistView28::ListFoldersAgain), true);
    (void)listening;
}

UINT TFxFilelistView28::RelistDelay() const {
    // A folder that takes long to list is not listed over and over while another program writes.
    return std::max<UINT>(kRelistDelayMs, 2 * lastListingMs_);
}

void TFxFilelistView28::WatchFolder() {
    // Not on removable, CD-ROM or network drives: an open handle would keep a medium from being
    // ejected, and network folders are not watched.
    if (IsMyComputer(directory_) || directory_.size() < 3 || directory_[1] != L':') {
        watcher_->Clear();
        return;
    }
    UINT type = ShellInfo().AskDriveType(directory_[0]);
    if (type != DRIVE_FIXED && type != DRIVE_RAMDISK) {
        watcher_->Clear();
        return;
    }
    watcher_->Watch({directory_});
}

void TFxFilelistView28::ScheduleRelist(UINT delayMs) {
    changeRelistDue_ = true;
    if (relistTimer_->Enabled() && relistTimer_->Interval() <= delayMs) return;
    relistTimer_->SetEnabled(false);
    relistTimer_->SetInterval(delayMs);
    relistTimer_->SetEnabled(true);
}

void TFxFilelistView28::RelistDue() {
    if (!changeRelistDue_) return;  // listed meanwhile
    if (loading_ || relisting_ || IsEditing() || fw::ModalDialogRunning() || FolderWorkRunning()) {
        ScheduleRelist(kRetryMs);
        return;
    }
    // A watch keeps a deleted folder in being until it is let go: let go before looking.
    watcher_->Clear();
    if (!IsMyComputer(directory_) && !FolderExists(directory_)) {
        // The folder is gone: the list goes to the nearest folder above it that is still there.
        std::wstring up = RemoveBackslash(directory_);
        for (size_t slash = up.rfind(L'\\'); slash != std::wstring::npos; slash = up.rfind(L'\\')) {
            up.resize(slash);
            if (FolderExists(up + L"\\")) {
                SetDirectory(up + L"\\");
                return;
            }
        }
        SetDirectory(L"My Computer");
        return;
    }
    ListAgainKeepingView();
}

void TFxFilelistView28::ListFoldersAgain(const std::vector<std::wstring>& changed,
                                         const std::vector<std::wstring>& gone) {
    for (TFxFilelistView28* list : AllLists()) {
        const std::wstring& dir = list->directory_;
        if (IsMyComputer(dir)) continue;
        bool affected = std::any_of(changed.begin(), changed.end(), [&](const std::wstring& f) { return SameFolder(f, dir); });
        affected = affected || std::any_of(gone.begin(), gone.end(), [&](const std::wstring& f) {
                       std::wstring folder = AddBackslash(f), shown = AddBackslash(dir);
                       return shown.size() >= folder.size() &&
                              SameFolder(shown.substr(0, folder.size()), folder);
                   });
        if (affected) list->ScheduleRelist(kAfterOperationMs);
    }
}

void TFxFilelistView28::ListAgainKeepingView() {
    if (loading_) return;
    relisting_ = true;
    std::vector<std::wstring> selected;
    for (int i = NextSelected(-1); i >= 0 && i < itemCount_; i = NextSelected(i))
        selected.push_back(fileInfos_[static_cast<size_t>(i)].Name);
    std::sort(selected.begin(), selected.end());
    auto nameAt = [this](int row) {
        return row >= 0 && row < itemCount_ ? fileInfos_[static_cast<size_t>(row)].Name : std::wstring();
    };
    const std::wstring focused = nameAt(ItemFocused());
    const int oldTop = static_cast<int>(SendMessageW(Handle(), LVM_GETTOPINDEX, 0, 0));
    const std::wstring top = nameAt(oldTop);
    const int column = sortColumn_;
    const bool descending = sortDescending_;

    UpdateFileList();
    // The rows are drawn once, when all of the view is back.
    SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    // The listing sorts by name; the sort the user chose comes back (the click inverts it).
    if (sortEnabled_ && itemCount_ > 0 && (column != sortColumn_ || descending != sortDescending_)) {
        sortColumn_ = column;
        sortDescending_ = !descending;
        ColumnClickSort(column);
    }
    ClearSelection();
    int focusRow = -1, topRow = -1;
    for (int i = 0; i < itemCount_; ++i) {
        const std::wstring& name = fileInfos_[static_cast<size_t>(i)].Name;
        if (std::binary_search(selected.begin(), selected.end(), name)) SetItemSelected(i, true);
        if (name == focused) focusRow = i;
        if (name == top) topRow = i;
    }
    if (focusRow >= 0) SetItemFocused(focusRow);
    // Scrolled to the end and back, the old top row is the top row again.
    if (topRow > 0) {
        MakeVisible(itemCount_ - 1);
        MakeVisible(topRow);
    }
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
    relisting_ = false;
}
