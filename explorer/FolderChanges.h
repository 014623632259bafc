// Changes this program makes on disk: the operations report the folders they changed, and every
// file list that shows one of them reads it again.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Changed: folders whose entries changed. Gone: folders that may have been deleted, moved or
// renamed, with everything below them. Folders with or without a trailing "\".
using FoldersChangedListener =
    std::function<void(const std::vector<std::wstring>& changed, const std::vector<std::wstring>& gone)>;
void AddFoldersChangedListener(FoldersChangedListener listener);
void ReportFoldersChanged(const std::vector<std::wstring>& changed, const std::vector<std::wstring>& gone = {});

// Marks a file operation under way for as long as it lives: lists read their folders again
// only once it has ended.
class TFolderWork {
public:
    TFolderWork();
    ~TFolderWork();
    TFolderWork(const TFolderWork&) = delete;
    TFolderWork& operator=(const TFolderWork&) = delete;
};
bool FolderWorkRunning();

// The folders a shell operation changes (each with a trailing "\"): the folder of every source,
// and for a copy or move the target's folder, or the target itself when it is a folder.
// Sources and destination are path lists (each path followed by a NUL) or single paths.
std::vector<std::wstring> FoldersChangedBy(UINT operation, const std::wstring& sources,
                                           const std::wstring& destination,
                                           const std::function<bool(const std::wstring&)>& isFolder);
// The sources of a delete, move or rename, each with a trailing "\": if they were folders, they
// are gone with everything below them.
std::vector<std::wstring> FoldersGoneBy(UINT operation, const std::wstring& sources);
