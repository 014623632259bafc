// Where tarvoabout finds its files: its own folder, the settings file and the logo there.
#pragma once
#include <string>

#include "framework/IniFile.h"

// The folder of the program's executable, ending in a backslash.
std::wstring ProgramFolder();
// Tests point the program at a folder of their own; empty goes back to the executable's.
void SetProgramFolder(const std::wstring& folder);

// tarvoabout.ini in the program's folder; section "Info".
fw::TIniFile AboutSettings();
inline const wchar_t kInfoSection[] = L"Info";
inline const wchar_t kDefaultProduct[] = L"Nome prodotto";

// logo.gif in the program's folder.
std::wstring LogoFileName();

// Where downloaded updates are saved: a folder of the program's own in the user's temporary
// folder, ending in a backslash.
std::wstring DownloadFolder();
