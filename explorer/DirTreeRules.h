// The tree's rules that need no window: which folders it shows, how drive nodes are named,
// how node texts make a path, and how path components compare.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "explorer/FileAttributes.h"

// The attributes a shown folder may carry: the first six members of the set, and the directory bit.
DWORD FolderAttributeMask(TFileType folderType);
// A listed entry is shown when it is a folder whose attributes all lie in the mask and it is not "." or "..".
bool FolderPassesFilter(DWORD attributes, const std::wstring& name, DWORD mask);

// " (C:)  " followed by the shell's display name up to its first "(" (empty when it has none).
std::wstring DriveNodeText(wchar_t letter, const std::wstring& displayName);
// "C:" from a drive node's text (its third and fourth characters).
std::wstring DriveOfNodeText(const std::wstring& text);

// Case-insensitive comparison in the user's locale, as the tree matches folder names.
bool SameTreeText(const std::wstring& a, const std::wstring& b);

// How a loaded node's children follow its folder on disk, names matched without regard to case:
// the indexes of shown children that went, the shown ones whose letters changed (with the new
// name), and the indexes of names on disk that are new.
struct TChildChanges {
    std::vector<size_t> removed;
    std::vector<std::pair<size_t, std::wstring>> renamed;
    std::vector<size_t> added;
    bool Empty() const { return removed.empty() && renamed.empty() && added.empty(); }
};
TChildChanges CompareChildren(const std::vector<std::wstring>& shown, const std::vector<std::wstring>& onDisk);

// The folder that holds a path ("C:\a\b" -> "C:\a", "C:\a" -> "C:\"); empty for a drive root or
// anything without a drive letter.
std::wstring ParentFolderOf(const std::wstring& path);

// "C:\a\b" -> "C:\a\b", "C:\a", "C:\": the folder and its ancestors up to the drive root.
// Empty for anything that does not start with a drive letter and a colon.
std::vector<std::wstring> FolderAndAncestors(const std::wstring& path);
