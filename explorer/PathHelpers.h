// Small pure routines on paths, names, shell path lists and size texts. No window code here.
#pragma once
#include <cstdint>
#include <string>

// The path with a trailing "\" when it is non-empty and lacks one.
std::wstring AddBackslash(const std::wstring& path);
// The path without its last character when that is "\".
std::wstring RemoveBackslash(const std::wstring& path);
// Folder and name joined with one "\"; empty when either is empty.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// 1-based position of the last occurrence of the character, 0 when there is none.
int LastCharPos(wchar_t character, const std::wstring& text);
// True when any character of the set occurs in the text.
bool ContainsAnyChar(const std::wstring& characterSet, const std::wstring& text);
// The last component of the path without its extension (the final "." and what follows).
std::wstring NameWithoutExt(const std::wstring& path);
// The path with every run of "\" made one, except the two that open a network or "\\?\" path,
// so that "C:\\windows" typed into a path edit names the same folder for the tree and the list.
std::wstring CollapseBackslashes(const std::wstring& path);
// The last component of the path, without a trailing NUL or backslash.
std::wstring LastPathComponent(const std::wstring& path);

// Makes one entry of a shell path list: each path carries its own NUL, and the string's own
// terminator closes the list. Empty text stays empty, text ending in NUL is left alone.
std::wstring AppendNul(const std::wstring& text);

// The size column's text: whole KB (1 to 1023 bytes count as one KB) followed by " KB", or a
// single space for a folder (kind "dir" in any letter case).
std::wstring FormatSizeKB(const std::wstring& kind, int64_t size);

// The platform test behind IsWinNT51: NT, major at least 5 and, separately, minor at least 1.
bool IsWinNT51Version(unsigned long platformId, unsigned long major, unsigned long minor);
