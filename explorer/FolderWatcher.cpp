#include "explorer/FolderWatcher.h"

#include "framework/Application.h"

TFolderWatcher::~TFolderWatcher() { Clear(); }

void TFolderWatcher::Clear() {
    for (HANDLE h : handles_) {
        fw::Application().RemoveWaitHandle(h);
        FindCloseChangeNotification(h);
    }
    handles_.clear();
    folders_.clear();
}

void TFolderWatcher::Watch(const std::vector<std::wstring>& folders) {
    Clear();
    folders_ = folders;
    for (const std::wstring& f : folders) {
        HANDLE h = FindFirstChangeNotificationW(f.c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
        if (h == INVALID_HANDLE_VALUE) continue;
        handles_.push_back(h);
        fw::Application().AddWaitHandle(h, [this, h] { Signalled(h); });
    }
}

void TFolderWatcher::Signalled(HANDLE handle) {
    // Re-arm first: the handler may replace the whole set, which closes this handle.
    if (!FindNextChangeNotification(handle)) {
        fw::Application().RemoveWaitHandle(handle);
    }
    if (OnChange) OnChange();
}
