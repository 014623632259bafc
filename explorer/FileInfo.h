// One entry of a file list, and the enumerations of the list's formats.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Date patterns of the Modified column; the ordinals are stored in design data.
enum TDtFormat {
    df_MMddyyyy,
    df_MMddyy,
    df_ddMMyyyy,
    df_ddMMyy_GB,
    df_ddMMyy_DE,
    df_ddMMyy_IT,
    df_yyyyMMdd,
    df_yyMMdd,
    df_Customize,
};

// Time patterns of the Modified column.
enum TTmFormat { tfLongFormat, tfShortFormat, tfCustomize };

// How the Size column shows a file's size.
enum TFileSize { fsKB, fsByte };

// Row texts and data of one file, folder or drive. A row shows its sub-items in this order:
// 0 size text, 1 type name, 2 modified text, 3 attribute letters, 4 full path, 5 kind, 6 time key.
struct TFileInfo {
    std::wstring Name;          // as found; ".." for the parent entry
    std::wstring FullPath;      // the folder with "\" and the name; a drive's root
    std::wstring AttrText;      // "ARHS" letters
    std::wstring ModifiedText;  // last-write time in the list's date and time patterns
    std::wstring Kind;          // "dir", "file" or "drv"
    int64_t Size = 0;           // bytes; a drive's capacity in KB
    int64_t FreeSpace = 0;      // drives only, KB
    std::wstring TimeKey;       // the last-write time as a number text (the sort reads LastWrite)
    DWORD Attributes = 0;
    bool InfoLoaded = false;    // ImageIndex and TypeName are valid
    bool IconLoaded = false;    // ImageIndex is valid
    bool TypeLoaded = false;    // TypeName is valid
    int ImageIndex = 0;
    std::wstring TypeName;
    // The last-write time behind ModifiedText and TimeKey; the list makes both texts when the row
    // is first shown or read, with the patterns of the listing that found the entry.
    FILETIME LastWrite{};
    bool ModifiedLoaded = false;
};

using TFlieInfoArr = std::vector<TFileInfo>;

// The subfolders of one folder as a full reading of it found them, whatever their attributes,
// so that a tree opening the folder need not read it again.
struct TFolderReading {
    struct Subfolder {
        std::wstring name;
        DWORD attributes;
    };
    std::wstring folder;  // with its trailing backslash; empty when nothing was read in full
    std::vector<Subfolder> subfolders;
};

// Sub-item positions of a row, for the operations that read a row's data.
enum TFileInfoSubItem {
    siSizeText = 0,
    siTypeName = 1,
    siModified = 2,
    siAttr = 3,
    siFullPath = 4,
    siKind = 5,
    siTimeKey = 6,
};
