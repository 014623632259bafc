// Whether Windows' visual styles are in use together with common controls 6 or later: the file
// list then lets the header draw its own sort arrows. The theme library is loaded at run time,
// so the program also runs where there is none.
#pragma once
#include <cstdint>
#include <string>

// Adds a reference to "uxtheme.dll", loading it the first time; true when it is held.
bool LoadThemeLibrary();
// Drops a reference; the library goes with the last one.
void FreeThemeLibrary();
// True when the library is held and both the program and the system are themed right now.
bool ThemesAvailable();
// Themes are in use (asked anew at every call) and the library and common controls 6 were there
// at start.
bool ThemedControlsInUse();
// The common controls' version, high 16 bits major and low 16 bits minor; -1 when unreadable.
// Read once and kept.
int32_t ComCtlVersion();
// The most significant 32 bits of a file's version number, or -1.
int32_t GetFileVersionMS(const std::wstring& fileName);
