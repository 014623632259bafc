#include "explorer/PathHelpers.h"

#include <cwctype>

std::wstring AddBackslash(const std::wstring& path) {
    if (path.empty() || path.back() == L'\\') return path;
    return path + L'\\';
}

std::wstring RemoveBackslash(const std::wstring& path) {
    if (!path.empty() && path.back() == L'\\') return path.substr(0, path.size() - 1);
    return path;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || name.empty()) return std::wstring();
    return AddBackslash(folder) + name;
}

int LastCharPos(wchar_t character, const std::wstring& text) {
    size_t pos = text.rfind(character);
    return pos == std::wstring::npos ? 0 : static_cast<int>(pos) + 1;
}

bool ContainsAnyChar(const std::wstring& characterSet, const std::wstring& text) {
    return !characterSet.empty() && text.find_first_of(characterSet) != std::wstring::npos;
}

std::wstring NameWithoutExt(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/:");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring LastPathComponent(const std::wstring& path) {
    std::wstring p = path;
    while (!p.empty() && p.back() == L'\0') p.pop_back();
    p = RemoveBackslash(p);
    size_t slash = p.find_last_of(L"\\/");
    return slash == std::wstring::npos ? p : p.substr(slash + 1);
}

std::wstring AppendNul(const std::wstring& text) {
    if (text.empty() || text.back() == L'\0') return text;
    return text + L'\0';
}

std::wstring FormatSizeKB(const std::wstring& kind, int64_t size) {
    std::wstring upper;
    for (wchar_t c : kind) upper += static_cast<wchar_t>(std::towupper(c));
    if (upper == L"DIR") return L" ";
    if (size >= 1 && size <= 1023) size = 1024;
    return std::to_wstring(size / 1024) + L" KB";
}

bool IsWinNT51Version(unsigned long platformId, unsigned long major, unsigned long minor) {
    // Kept as the two separate tests the viewer choice was made with (so 6.0 and 10.0 give false).
    return platformId == 2 && major >= 5 && minor >= 1;
}

std::wstring CollapseBackslashes(const std::wstring& path) {
    // A leading "\\" opens a network or "\\?\" path and stays.
    size_t keep = path.compare(0, 2, L"\\\\") == 0 ? 2 : 0;
    std::wstring out = path.substr(0, keep);
    for (size_t i = keep; i < path.size(); ++i) {
        if (path[i] == L'\\' && out.size() > keep && out.back() == L'\\') continue;
        out += path[i];
    }
    return out;
}
