// The Windows clipboard: an RAII guard for opening it, the file-drop format (CF_HDROP) that
// Explorer and other programs use for files that were cut or copied, text and pictures.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "framework/FileDropData.h"

namespace fw {

// Opens the clipboard for as long as it lives. Another program may hold it for a moment,
// so opening is tried a few times before giving up.
class TClipboardGuard {
public:
    explicit TClipboardGuard(HWND owner = nullptr);
    ~TClipboardGuard();
    TClipboardGuard(const TClipboardGuard&) = delete;
    TClipboardGuard& operator=(const TClipboardGuard&) = delete;

    bool Opened() const { return opened_; }

private:
    bool opened_ = false;
};

// What the program that put files on the clipboard means to happen to them on paste
// (the values of the shell's "Preferred DropEffect" format).
constexpr DWORD kDropEffectNone = 0;
constexpr DWORD kDropEffectCopy = 1;
constexpr DWORD kDropEffectMove = 2;

// A CF_HDROP memory block: the DROPFILES header, each name with its NUL, and the closing NUL.
// Names are wide, so nothing outside the ANSI code page is lost. The caller owns the block.
HGLOBAL MakeFileDropBlock(const std::vector<std::wstring>& paths, POINT dropPoint = {0, 0});
// The names and drop point of a file-drop block from the clipboard or a shell drop.
TFileDropData ReadFileDrop(HANDLE block);
// The names of a drop handle, in order.
std::vector<std::wstring> FilesOfDrop(HDROP drop);

// Empties the clipboard and puts the paths on it as CF_HDROP, together with the drop effect
// so that other programs know a cut from a copy. Nothing happens for an empty list.
bool PutFileDropList(const std::vector<std::wstring>& paths, DWORD dropEffect);
bool ClipboardHasFileDrop();
// The file-drop list on the clipboard (empty when there is none). When effect is given it
// receives the "Preferred DropEffect" written with it, or kDropEffectNone without one.
std::vector<std::wstring> GetFileDropList(DWORD* effect = nullptr);

// Empties the clipboard and puts the text on it (CF_UNICODETEXT; the system makes the
// ANSI and OEM forms for programs that ask for those).
bool PutClipboardText(const std::wstring& text);
// The clipboard's text, empty when it holds none.
std::wstring GetClipboardText();
// Empties the clipboard and puts a copy of the bitmap on it as a device-independent bitmap
// (CF_DIB, from which the system makes CF_BITMAP). The caller keeps its bitmap.
bool PutClipboardBitmap(HBITMAP bitmap);
// Empties the clipboard and puts the metafile on it (CF_ENHMETAFILE); the clipboard takes it
// over on success, otherwise the caller still owns it.
bool PutClipboardMetafile(HENHMETAFILE metafile);

}  // namespace fw
