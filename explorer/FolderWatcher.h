// Watches a few folders (not their subtrees) for folders created, deleted or renamed in them,
// through change-notification handles that the message loop waits on.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TFolderWatcher {
public:
    TFolderWatcher() = default;
    ~TFolderWatcher();
    TFolderWatcher(const TFolderWatcher&) = delete;
    TFolderWatcher& operator=(const TFolderWatcher&) = delete;

    // Watches exactly these folders from now on; changes seen before this call are dropped.
    void Watch(const std::vector<std::wstring>& folders);
    void Clear();
    const std::vector<std::wstring>& Folders() const { return folders_; }

    // Called once for each signal of a watched folder.
    std::function<void()> OnChange;

private:
    void Signalled(HANDLE handle);
    std::vector<std::wstring> folders_;
    std::vector<HANDLE> handles_;
};
