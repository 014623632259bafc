#include "commander/LongPath.h"

namespace {
const std::wstring kPrefix = L"\\\\?\\";
const std::wstring kUncPrefix = L"\\\\?\\UNC\\";

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
}  // namespace

std::wstring ToLongPath(const std::wstring& fullPath) {
    if (fullPath.rfind(kPrefix, 0) == 0) return fullPath;
    if (fullPath.size() >= 3 && IsDriveLetter(fullPath[0]) && fullPath[1] == L':' && fullPath[2] == L'\\')
        return kPrefix + fullPath;
    if (fullPath.size() > 2 && fullPath[0] == L'\\' && fullPath[1] == L'\\' && fullPath[2] != L'?' &&
        fullPath[2] != L'.')
        return kUncPrefix + fullPath.substr(2);
    return fullPath;
}

std::wstring FromLongPath(const std::wstring& path) {
    if (path.rfind(kUncPrefix, 0) == 0) return L"\\\\" + path.substr(kUncPrefix.size());
    if (path.rfind(kPrefix, 0) == 0) return path.substr(kPrefix.size());
    return path;
}
