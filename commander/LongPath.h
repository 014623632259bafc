// The extended-length form of full paths ("\\?\C:\...", "\\?\UNC\server\share\..."), through
// which folders and files past MAX_PATH are reached, and back to the form users read.
#pragma once
#include <string>

// A full path (drive or UNC) in the extended form; other texts are returned as they are.
std::wstring ToLongPath(const std::wstring& fullPath);
// The normal form of a path that may be in the extended form.
std::wstring FromLongPath(const std::wstring& path);
