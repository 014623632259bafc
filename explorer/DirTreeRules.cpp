#include "explorer/DirTreeRules.h"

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
