// File attributes as the list's FileType and the tree's FolderType name them.
#pragma once
#include <windows.h>

#include "framework/Set.h"

enum TFileAttr { ftReadOnly, ftHidden, ftSystem, ftVolumeID, ftDirectory, ftArchive, ftNormal };
using TFileType = fw::TSet<TFileAttr>;

// The Win32 attribute bit of each member.
constexpr DWORD FileAttrBit(TFileAttr a) {
    switch (a) {
        case ftReadOnly: return FILE_ATTRIBUTE_READONLY;    // $1
        case ftHidden: return FILE_ATTRIBUTE_HIDDEN;        // $2
        case ftSystem: return FILE_ATTRIBUTE_SYSTEM;        // $4
        case ftVolumeID: return 0x8;                        // the old volume-label bit
        case ftDirectory: return FILE_ATTRIBUTE_DIRECTORY;  // $10
        case ftArchive: return FILE_ATTRIBUTE_ARCHIVE;      // $20
        case ftNormal: return FILE_ATTRIBUTE_NORMAL;        // $80
    }
    return 0;
}

// The attribute word made of all members of a set.
constexpr DWORD FileAttrBits(TFileType set) {
    DWORD bits = 0;
    for (int a = ftReadOnly; a <= ftNormal; ++a)
        if (set.Contains(static_cast<TFileAttr>(a))) bits |= FileAttrBit(static_cast<TFileAttr>(a));
    return bits;
}
