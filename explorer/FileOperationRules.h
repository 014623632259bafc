// Pure rules of the file list's operations: default names of new folders, the viewer of an
// extension, the permanent-deletion question, shell path lists. No window code here.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

// The name of a new folder in folder: base, or base followed by "(2)", "(3)" and so on, the
// first one for which taken answers false. Returns the full path.
std::wstring FreeNewFolderPath(const std::wstring& folder, const std::wstring& base,
                               const std::function<bool(const std::wstring& path)>& taken);

// The extensions the accessory viewers show, upper-case, in four groups by position:
// 0-12 text (NotePad), 13-15 documents (Write), 16-22 pictures (the paint program),
// 23-24 web pages (Explorer).
extern const std::array<const wchar_t*, 25> ViewerExtensions;

// The viewer for an upper-cased extension (".TXT"), relative to the Windows directory; empty
// when the extension is not in the table. nt51 chooses MSPaint over PBrush.
std::wstring ViewerProgramFor(const std::wstring& upperExtension, bool nt51);

// The extension from the last "." of the name's last component, upper-cased; empty without one.
std::wstring UpperExtension(const std::wstring& path);

// The folder part of a path, up to and including its last "\".
std::wstring FolderPart(const std::wstring& path);

// The question before a file is deleted for good (English in every language).
std::wstring PermanentDeleteQuestion(const std::wstring& caption);

// The paths of a shell path list (each path followed by a NUL).
std::vector<std::wstring> SplitPathList(const std::wstring& list);

// A file name as one command-line argument for a viewer: in double quotes when it holds a space.
std::wstring QuotedArgument(const std::wstring& name);
