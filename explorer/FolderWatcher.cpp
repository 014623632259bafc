#include "explorer/FolderWatcher.h"

#include <algorithm>

#include "framework/Application.h"

TFolderWatcher::~TFolderWatcher() { Clear(); }

void TFolderWatcher::Release(HANDLE handle) {
    fw::Application().RemoveWaitHandle(handle);
    FindCloseChangeNotification(handle);
}

void TFolderWatcher::Clear() {
    for (const Watched& w : watched_) Release(w.handle);
    watched_.clear();
    folders_.clear();
}

void TFolderWatcher::Watch(const std::vector<std::wstring>& folders) {
    // Until the new set watches, the old one still does: a change in between is not missed.
    std::vector<Watched> next;
    for (const std::wstring& f : folders) {
        auto kept = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) {
            return w.handle && CompareStringOrdinal(w.folder.c_str(), -1, f.c_str(), -1, TRUE) == CSTR_EQUAL;
        });
        if (kept != watched_.end()) {
            next.push_back(*kept);
            kept->handle = nullptr;
            continue;
        }
        HANDLE h = FindFirstChangeNotificationW(f.c_str(), FALSE, changes_);
        if (h == INVALID_HANDLE_VALUE) continue;
        next.push_back({f, h});
        fw::Application().AddWaitHandle(h, [this, h] { Signalled(h); });
    }
    for (const Watched& w : watched_)
        if (w.handle) Release(w.handle);
    watched_ = std::move(next);
    folders_ = folders;
}

void TFolderWatcher::Signalled(HANDLE handle) {
    // Re-arm first: the handler may replace the whole set, which closes this handle.
    if (!FindNextChangeNotification(handle)) fw::Application().RemoveWaitHandle(handle);
    std::wstring folder;
    for (const Watched& w : watched_)
        if (w.handle == handle) folder = w.folder;
    if (OnChange) OnChange();
    if (OnFolderChange) OnFolderChange(folder);
}
