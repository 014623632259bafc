// Shell shortcut files (.lnk) through the shell link object: reading the target of one and
// writing one.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// The target path of a shortcut file, resolved by the shell (which may look for a target that
// moved and ask the user, owned by owner), or empty when it cannot be read.
std::wstring ResolveShortcut(const std::wstring& shortcutPath, HWND owner);

// What a shortcut file holds, read without resolving; empty fields when it cannot be read.
struct TShellLinkInfo {
    std::wstring target;
    std::wstring workingDirectory;
    std::wstring description;
};
TShellLinkInfo ReadShortcut(const std::wstring& shortcutPath);

// Writes (or overwrites) a shortcut file. False when any step of the shell link object fails.
bool SaveShortcut(const std::wstring& shortcutPath, const std::wstring& target, const std::wstring& workingDirectory,
                  const std::wstring& description);

// Where the desktop shortcut of a target goes: the desktop folder, the target's name without
// its extension, ".lnk" (C:\docs\report.final.doc gives report.final.lnk).
std::wstring DesktopShortcutPath(const std::wstring& desktopFolder, const std::wstring& target);
// The same, except for a target that is itself that shortcut file (a shortcut on the desktop):
// then "name (2).lnk", "name (3).lnk" ..., the first that taken says is free, so the file is
// never overwritten by a link to itself.
std::wstring DesktopShortcutPath(const std::wstring& desktopFolder, const std::wstring& target,
                                 const std::function<bool(const std::wstring& path)>& taken);
