#include "explorer/FolderChanges.h"

#include <shellapi.h>

#include <algorithm>

#include "explorer/FileOperationRules.h"
#include "explorer/PathHelpers.h"

namespace {
std::vector<FoldersChangedListener>& Listeners() {
    static std::vector<FoldersChangedListener> listeners;
    return listeners;
}

void AddOnce(std::vector<std::wstring>& folders, const std::wstring& folder) {
    if (folder.empty()) return;
    for (const std::wstring& f : folders)
        if (CompareStringOrdinal(f.c_str(), -1, folder.c_str(), -1, TRUE) == CSTR_EQUAL) return;
    folders.push_back(folder);
}
}  // namespace

namespace {
int folderWork = 0;
}

TFolderWork::TFolderWork() { ++folderWork; }
TFolderWork::~TFolderWork() { --folderWork; }
bool FolderWorkRunning() { return folderWork > 0; }

void AddFoldersChangedListener(FoldersChangedListener listener) { Listeners().push_back(std::move(listener)); }

void ReportFoldersChanged(const std::vector<std::wstring>& changed, const std::vector<std::wstring>& gone) {
    if (changed.empty() && gone.empty()) return;
    // A copy: a listener may add another while it runs.
    std::vector<FoldersChangedListener> listeners = Listeners();
    for (const FoldersChangedListener& l : listeners) l(changed, gone);
}

std::vector<std::wstring> FoldersGoneBy(UINT operation, const std::wstring& sources) {
    std::vector<std::wstring> folders;
    if (operation == FO_DELETE || operation == FO_MOVE || operation == FO_RENAME)
        for (const std::wstring& source : SplitPathList(sources)) AddOnce(folders, AddBackslash(source));
    return folders;
}

std::vector<std::wstring> FoldersChangedBy(UINT operation, const std::wstring& sources,
                                           const std::wstring& destination,
                                           const std::function<bool(const std::wstring&)>& isFolder) {
    std::vector<std::wstring> folders;
    for (const std::wstring& source : SplitPathList(sources)) AddOnce(folders, FolderPart(RemoveBackslash(source)));
    if (operation == FO_COPY || operation == FO_MOVE) {
        for (const std::wstring& target : SplitPathList(destination)) {
            if (isFolder(target)) AddOnce(folders, AddBackslash(target));
            AddOnce(folders, FolderPart(RemoveBackslash(target)));
        }
    }
    return folders;
}
