// Which question to the shell finds an entry's icon and type name. No window code here.
#pragma once
#include <windows.h>

#include <string>

// Where an entry's picture comes from: its extension, the folder picture every plain folder
// shares, or the entry itself (a program's own icon, a shortcut's target, a customised folder).
enum class TIconSource { Extension, PlainFolder, EntryItself };

TIconSource IconSourceOf(const std::wstring& name, DWORD attributes);

// Files whose picture is inside the file (a program's, an icon file's): the file's folder can
// tell it. Shortcuts find theirs through what they point at, and are asked by path.
bool PictureInsideFile(const std::wstring& name);

// The name's text from its last "." on, exactly as written (the shell's type names keep the
// letters: "TXT file" and "txt file"); empty for a name without a ".".
std::wstring ExtensionOf(const std::wstring& name);
