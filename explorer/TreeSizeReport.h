// The folder size report of the tree: the byte total of a folder with all its subfolders, and
// the text of the box that shows it.
#pragma once
#include <string>

// The sizes of all files below the folder, subfolders included, as a double. An empty path
// gives 0; a folder that cannot be listed counts 0. Links to other folders (junctions,
// symbolic links) are not followed, so a loop cannot keep the walk going.
double FolderSize(const std::wstring& path);

// The heading line: for a drive (level 1) drivePrefix + path ("Drive C:\"), for a folder
// (level 2 or more) folderPrefix + its last component + a double quote, for the computer none.
std::wstring TreeSizeHeading(int level, const std::wstring& path, const std::wstring& drivePrefix,
                             const std::wstring& folderPrefix);

// The whole report: the total in bytes with grouped thousands, and in KB with two decimals
// (1 KB for 1 to 1023 bytes), or in MB above 99999 KB.
std::wstring TreeSizeReportText(double size, const std::wstring& heading, const std::wstring& treeSizeTitle,
                                const std::wstring& allSubFolders, const std::wstring& thousandSeparator,
                                const std::wstring& decimalSeparator);
