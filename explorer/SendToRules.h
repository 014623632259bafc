// Pure rules of the Send To targets and the list's context menu: what a file's contents go to
// the clipboard as, which extensions the menu offers View and the contents copy for, the text
// of the file names on the clipboard, and the number in a Send To entry's name. No window code.
#pragma once
#include <string>
#include <vector>

// What "Clipboard as Contents" puts on the clipboard for a file of an upper-cased extension.
enum class TContentsKind {
    Text,      // the file as rich text or as text
    Bitmap,    // .BMP: the bitmap
    Metafile,  // .WMF: the metafile
    Picture,   // the other picture types: the decoded picture as a bitmap
};
TContentsKind ContentsKindOf(const std::wstring& upperExtension);

// View is offered for every extension of the viewer table; the contents copy for all but the
// two web-page extensions at its end.
bool OffersView(const std::wstring& upperExtension);
bool OffersClipboardContents(const std::wstring& upperExtension);

// The paths one to a line, lines separated by CR LF, no line break after the last.
std::wstring FileNameLines(const std::vector<std::wstring>& paths);

// The number that follows "Send_To" in a menu entry's name (all its digits, so entries past
// the 96th still find their shortcut); -1 for any other name.
int SendToNumber(const std::wstring& name);
// "Send_To" followed by the number.
std::wstring SendToName(int number);

// Where the metafile records of a .WMF file's bytes start: after the 22-byte header of a
// placeable metafile, else at 0.
size_t MetafileRecordsOffset(const std::string& bytes);
