// Identifiers of the file-explorer bitmaps.
#pragma once
// Sort arrows of the file list's header and the ".." row's pictures (names, as the program loads them).
#define IDB_FILELIST_SORT_UP L"Bmp_Up28"
#define IDB_FILELIST_SORT_DOWN L"Bmp_Down28"
#define IDB_FILELIST_PARENT_LARGE L"Parent_L282"
#define IDB_FILELIST_PARENT_SMALL L"Parent_S282"
