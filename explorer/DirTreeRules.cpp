#include "explorer/DirTreeRules.h"

#include <unordered_map>

namespace {

// Folder names differ for the file system only beyond their letter case.
std::wstring CaseKey(const std::wstring& name) {
    std::wstring key(name);
    if (!key.empty())
        LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.c_str(), static_cast<int>(name.size()), key.data(),
                     static_cast<int>(key.size()));
    return key;
}

}  // namespace

DWORD FolderAttributeMask(TFileType folderType) {
    DWORD mask = 0;
    for (TFileAttr a : {ftReadOnly, ftHidden, ftSystem, ftVolumeID, ftDirectory, ftArchive})
        if (folderType.Contains(a)) mask |= FileAttrBit(a);
    return mask | FILE_ATTRIBUTE_DIRECTORY;
}

bool FolderPassesFilter(DWORD attributes, const std::wstring& name, DWORD mask) {
    constexpr DWORD kChecked = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if ((attributes & kChecked & ~mask) != 0) return false;
    return name != L"." && name != L"..";
}

std::wstring DriveNodeText(wchar_t letter, const std::wstring& displayName) {
    auto paren = displayName.find(L'(');
    std::wstring label = paren == std::wstring::npos ? std::wstring() : displayName.substr(0, paren);
    return std::wstring(L" (") + letter + L":)  " + label;
}

std::wstring DriveOfNodeText(const std::wstring& text) { return text.size() >= 4 ? text.substr(2, 2) : std::wstring(); }

bool SameTreeText(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

std::vector<std::wstring> FolderAndAncestors(const std::wstring& path) {
    std::vector<std::wstring> out;
    if (path.size() < 2 || path[1] != L':' || !iswalpha(path[0])) return out;
    std::wstring p = path;
    while (p.size() > 3 && p.back() == L'\\') p.pop_back();
    for (;;) {
        if (p.size() <= 3) {
            out.push_back(p.substr(0, 2) + L"\\");
            break;
        }
        out.push_back(p);
        auto slash = p.rfind(L'\\');
        if (slash == std::wstring::npos || slash < 2) {
            out.push_back(p.substr(0, 2) + L"\\");
            break;
        }
        p.resize(slash);
    }
    return out;
}

TChildChanges CompareChildren(const std::vector<std::wstring>& shown, const std::vector<std::wstring>& onDisk) {
    TChildChanges changes;
    std::unordered_map<std::wstring, size_t> disk;
    for (size_t i = 0; i < onDisk.size(); ++i) disk.emplace(CaseKey(onDisk[i]), i);
    std::vector<bool> matched(onDisk.size(), false);
    for (size_t i = 0; i < shown.size(); ++i) {
        auto it = disk.find(CaseKey(shown[i]));
        if (it == disk.end() || matched[it->second]) {
            changes.removed.push_back(i);
            continue;
        }
        matched[it->second] = true;
        if (onDisk[it->second] != shown[i]) changes.renamed.emplace_back(i, onDisk[it->second]);
    }
    for (size_t i = 0; i < onDisk.size(); ++i)
        if (!matched[i] && disk[CaseKey(onDisk[i])] == i) changes.added.push_back(i);
    return changes;
}

std::wstring ParentFolderOf(const std::wstring& path) {
    std::vector<std::wstring> chain = FolderAndAncestors(path);
    return chain.size() >= 2 ? chain[1] : std::wstring();
}
