#include "about/AboutSettings.h"

#include <windows.h>

namespace {
std::wstring& FolderOverride() {
    static std::wstring folder;
    return folder;
}
}  // namespace

std::wstring ProgramFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    std::wstring path(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(n);
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

void SetProgramFolder(const std::wstring& folder) {
    FolderOverride() = folder;
    if (!folder.empty() && folder.back() != L'\\') FolderOverride() += L'\\';
}

fw::TIniFile AboutSettings() { return fw::TIniFile(ProgramFolder() + L"tarvoabout.ini"); }

std::wstring LogoFileName() { return ProgramFolder() + L"logo.gif"; }

std::wstring DownloadFolder() {
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    return std::wstring(temp, n <= MAX_PATH ? n : 0) + L"tarvoabout\\";
}
