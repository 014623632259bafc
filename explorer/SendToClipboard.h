// "Clipboard as Contents": a file's contents put on the clipboard by its kind (text and rich
// text through a hidden rich edit, a bitmap, a metafile, or a decoded picture).
#pragma once
#include <string>

// False, with the clipboard left as it was, when the file cannot be read as its kind.
bool CopyFileContentsToClipboard(const std::wstring& path);
