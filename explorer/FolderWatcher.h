// Watches a few folders (not their subtrees) for changes of the kinds given (folders made,
// deleted or renamed, say), through change-notification handles that the message loop waits on.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TFolderWatcher {
public:
    explicit TFolderWatcher(DWORD changes = FILE_NOTIFY_CHANGE_DIR_NAME) : changes_(changes) {}
    ~TFolderWatcher();
    TFolderWatcher(const TFolderWatcher&) = delete;
    TFolderWatcher& operator=(const TFolderWatcher&) = delete;

    // Watches exactly these folders from now on. A folder watched before keeps its watch, with
    // any change it has seen and not yet reported; the new watches are set before the old go.
    void Watch(const std::vector<std::wstring>& folders);
    void Clear();
    const std::vector<std::wstring>& Folders() const { return folders_; }

    // Called once for each signal of a watched folder; OnFolderChange names the folder.
    std::function<void()> OnChange;
    std::function<void(const std::wstring& folder)> OnFolderChange;

private:
    struct Watched {
        std::wstring folder;
        HANDLE handle;
    };
    void Signalled(HANDLE handle);
    static void Release(HANDLE handle);
    DWORD changes_;
    std::vector<std::wstring> folders_;
    std::vector<Watched> watched_;
};
