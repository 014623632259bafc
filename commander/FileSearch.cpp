#include "commander/FileSearch.h"

#include <windows.h>

#include "commander/FileMask.h"
#include "commander/LongPath.h"

namespace {
void FoldCase(std::wstring& s) {
    if (!s.empty()) CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
}

struct FolderId {
    DWORD volume = 0, high = 0, low = 0;
    bool valid = false;
    bool operator==(const FolderId& o) const {
        return valid && o.valid && volume == o.volume && high == o.high && low == o.low;
    }
};

FolderId IdOf(const std::wstring& longPath) {
    FolderId id;
    HANDLE h = CreateFileW(longPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return id;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(h, &info)) {
        id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, true};
    }
    CloseHandle(h);
    return id;
}

// The root as a full path without a trailing backslash ("C:" for a drive's root), or empty.
std::wstring FullRoot(std::wstring root) {
    while (!root.empty() && root.back() == L' ') root.pop_back();
    if (root.empty()) return root;
    if (root.size() == 2 && root[1] == L':') root += L'\\';  // the drive's root, not its current folder
    if (root.rfind(L"\\\\?\\", 0) != 0) {
        DWORD n = GetFullPathNameW(root.c_str(), 0, nullptr, nullptr);
        if (!n) return {};
        std::wstring full(n, L'\0');
        n = GetFullPathNameW(root.c_str(), n, full.data(), nullptr);
        full.resize(n);
        root = full;
    }
    while (root.size() > 1 && (root.back() == L'\\' || root.back() == L'/')) root.pop_back();
    return root;
}

HANDLE FindFirst(std::wstring& folder, WIN32_FIND_DATAW& data) {
    size_t n = folder.size();
    folder += L"\\*";
    HANDLE h = FindFirstFileExW(folder.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                FIND_FIRST_EX_LARGE_FETCH);
    folder.resize(n);
    return h;
}

bool IsDotEntry(const wchar_t* name) { return name[0] == L'.' && (!name[1] || (name[1] == L'.' && !name[2])); }
}  // namespace

struct TSearchFiles::Level {
    HANDLE find;
    size_t length;  // of the folder's path
    FolderId id;    // filled in when a link is met below it
};

void TSearchFiles::SetFileMask(const std::wstring& text) {
    masks_ = SplitMasks(text);
    foldedMasks_.clear();
    matchAll_ = masks_.empty();
    for (std::wstring m : masks_) {
        if (MatchesEverything(m)) matchAll_ = true;
        FoldCase(m);
        foldedMasks_.push_back(std::move(m));
    }
}

void TSearchFiles::ClearLists() {
    files_.clear();
    directories_.clear();
}

bool TSearchFiles::Matches(const wchar_t* name) const {
    if (matchAll_) return true;
    std::wstring folded = name;
    FoldCase(folded);
    for (const auto& m : foldedMasks_)
        if (MatchesMask(folded, m)) return true;
    return false;
}

bool TSearchFiles::Tick() {
    auto now = std::chrono::steady_clock::now();
    if (now - lastProgress_ >= progressInterval_) {
        lastProgress_ = now;
        if (OnProgress) OnProgress(this);
    }
    return !aborted_;
}

// A folder reached through a link or junction that is one of the folders being walked would
// be walked forever: such links are not followed.
bool TSearchFiles::IsAncestor(std::vector<Level>& stack, const std::wstring& path, const std::wstring& folder) {
    FolderId target = IdOf(folder);
    if (!target.valid) return false;
    for (Level& level : stack) {
        if (!level.id.valid) level.id = IdOf(path.substr(0, level.length) + L"\\");
        if (level.id == target) return true;
    }
    return false;
}

bool TSearchFiles::Search() {
    aborted_ = false;
    searching_ = true;
    lastProgress_ = std::chrono::steady_clock::now();
    bool recursive = directoryOption_ == TDirectoryOption::doIncludeSubDirs;
    bool keepLists = !options_.Contains(TSearchOption::soOwnerData);
    std::wstring root = FullRoot(root_);
    std::wstring path = ToLongPath(root);
    DWORD attributes = root.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW((path + L"\\").c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        searching_ = false;
        return true;
    }

    std::vector<Level> stack;
    std::wstring item;
    WIN32_FIND_DATAW data;
    bool have = false;
    auto enter = [&]() {
        std::wstring shown = FromLongPath(path);
        if (keepLists) directories_.push_back(shown);
        if (OnBeginScanDir) OnBeginScanDir(this, shown);
        HANDLE h = FindFirst(path, data);
        // A folder that cannot be read is left out; the walk goes on.
        if (h == INVALID_HANDLE_VALUE) return;
        stack.push_back({h, path.size(), {}});
        have = true;
    };
    enter();
    while (!stack.empty() && !aborted_) {
        Level& level = stack.back();
        if (!have && !FindNextFileW(level.find, &data)) {
            FindClose(level.find);
            stack.pop_back();
            continue;
        }
        have = false;
        if (!Tick()) break;
        if (IsDotEntry(data.cFileName)) continue;
        item.assign(path, 0, level.length);
        item += L'\\';
        item += data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!recursive) continue;
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsAncestor(stack, path, item + L"\\"))
                continue;
            path = item;
            enter();
            continue;
        }
        if (!options_.Contains(TSearchOption::soSearchFiles) || !Matches(data.cFileName)) continue;
        std::wstring shown = FromLongPath(item);
        if (keepLists) files_.push_back(shown);
        if (OnFindFile) OnFindFile(this, shown);
    }
    for (Level& level : stack) FindClose(level.find);
    searching_ = false;
    return !aborted_;
}
