#include "commander/SystemFolders.h"

#include <windows.h>
#include <shlobj.h>

#include "explorer/PathHelpers.h"

const std::vector<TSystemFolder>& SystemFolders() {
    using S = TSystemFolder;
    static const std::vector<TSystemFolder> folders = {
        {L"&Dati applicazioni", CSIDL_APPDATA, S::none},
        {L"Dati applicazioni comuni", CSIDL_COMMON_APPDATA, S::none},
        {L"Desktop comune", CSIDL_COMMON_DESKTOPDIRECTORY, S::none},
        {L"Preferiti comune", CSIDL_COMMON_FAVORITES, S::none},
        {L"File comuni", CSIDL_PROGRAM_FILES_COMMON, S::none},
        {L"Programmi comuni", CSIDL_COMMON_PROGRAMS, S::none},
        {L"Menu avvio comune", CSIDL_COMMON_STARTMENU, S::none},
        {L"Esecuzione automatica comune", CSIDL_COMMON_STARTUP, S::none},
        {L"-", -1, S::none},
        {L"Cookies", CSIDL_COOKIES, S::none},
        {L"Attuale", -1, S::current},
        {L"Desktop", CSIDL_DESKTOPDIRECTORY, S::none},
        {L"Preferiti", CSIDL_FAVORITES, S::none},
        {L"Fonts", CSIDL_FONTS, S::none},
        {L"Cronologia", CSIDL_HISTORY, S::none},
        {L"File temporanei internet", CSIDL_INTERNET_CACHE, S::none},
        {L"Rete", CSIDL_NETHOOD, S::none},
        {L"Documenti", CSIDL_PERSONAL, S::none},
        {L"Stampanti", CSIDL_PRINTHOOD, S::none},
        {L"Profilo utente", CSIDL_PROFILE, S::none},
        {L"Cartella programmi", CSIDL_PROGRAM_FILES, S::none},
        {L"Programmi", CSIDL_PROGRAMS, S::none},
        {L"Recenti", CSIDL_RECENT, S::none},
        {L"Invia a", CSIDL_SENDTO, S::none},
        {L"Menu avvio", CSIDL_STARTMENU, S::none},
        {L"Esecuzione automatica", CSIDL_STARTUP, S::none},
        {L"Sistema", CSIDL_SYSTEM, S::none},
        {L"File temporanei", -1, S::temporary},
        {L"Templates", CSIDL_TEMPLATES, S::none},
        {L"Windows", CSIDL_WINDOWS, S::none},
    };
    return folders;
}

std::wstring SystemFolderPath(const TSystemFolder& folder) {
    wchar_t path[MAX_PATH + 1] = {};
    bool found = false;
    switch (folder.special) {
        case TSystemFolder::current: found = GetCurrentDirectoryW(MAX_PATH, path) > 0; break;
        case TSystemFolder::temporary: found = GetTempPathW(MAX_PATH, path) > 0; break;
        case TSystemFolder::none:
            found = folder.csidl >= 0 &&
                    SUCCEEDED(SHGetFolderPathW(nullptr, folder.csidl, nullptr, SHGFP_TYPE_CURRENT, path));
            break;
    }
    if (!found || !path[0]) return std::wstring();
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::wstring();
    return AddBackslash(path);
}
