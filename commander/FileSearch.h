// The folder walk of the search window: a recursive walk under a root folder that reports
// each folder it enters and each file whose name matches one of the masks, fires a progress
// event now and then, and can be aborted from those events. It keeps no list of its own
// when asked not to (soOwnerData), so its memory does not grow with the tree.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Set.h"

enum class TDirectoryOption { doIncludeSubDirs, doExcludeSubDirs };
enum class TSearchOption { soSearchFiles, soOwnerData };

class TSearchFiles {
public:
    // One mask per line of the text (see FileMask.h); no mask at all matches every file.
    void SetFileMask(const std::wstring& text);
    const std::vector<std::wstring>& FileMask() const { return masks_; }
    TDirectoryOption DirectoryOption() const { return directoryOption_; }
    void SetDirectoryOption(TDirectoryOption option) { directoryOption_ = option; }
    fw::TSet<TSearchOption> Options() const { return options_; }
    void SetOptions(fw::TSet<TSearchOption> options) { options_ = options; }
    const std::wstring& RootDirectory() const { return root_; }
    void SetRootDirectory(const std::wstring& root) { root_ = root; }

    // Files found and folders entered by the searches since the last ClearLists, full paths;
    // kept only without soOwnerData.
    const std::vector<std::wstring>& Files() const { return files_; }
    const std::vector<std::wstring>& Directories() const { return directories_; }
    void ClearLists();

    // Walks the tree; returns when the walk has ended (true) or was aborted (false).
    // A root that is not a folder yields nothing.
    bool Search();
    void Abort() { aborted_ = true; }
    bool Aborted() const { return aborted_; }
    bool Searching() const { return searching_; }
    // Fires OnProgress when its interval has passed; false once aborted. Long work inside the
    // events (reading a file) calls it so that the program stays responsive.
    bool Tick();
    // Least time between two progress events, in milliseconds.
    void SetProgressInterval(unsigned ms) { progressInterval_ = std::chrono::milliseconds(ms); }

    std::function<void(TSearchFiles*, const std::wstring& folder)> OnBeginScanDir;
    std::function<void(TSearchFiles*, const std::wstring& path)> OnFindFile;
    std::function<void(TSearchFiles*)> OnProgress;

private:
    struct Level;
    bool Matches(const wchar_t* name) const;
    bool IsAncestor(std::vector<Level>& stack, const std::wstring& path, const std::wstring& folder);

    std::vector<std::wstring> masks_;
    std::vector<std::wstring> foldedMasks_;
    bool matchAll_ = true;
    TDirectoryOption directoryOption_ = TDirectoryOption::doIncludeSubDirs;
    fw::TSet<TSearchOption> options_{TSearchOption::soSearchFiles};
    std::wstring root_;
    std::vector<std::wstring> files_, directories_;
    bool aborted_ = false;
    bool searching_ = false;
    // The system's tick count stands still under Wine while nothing calls its server.
    std::chrono::milliseconds progressInterval_{25};
    std::chrono::steady_clock::time_point lastProgress_;
};
