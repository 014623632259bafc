// Resource identifiers of commander.exe.
#pragma once
#define IDI_MAINICON 1
// ImageList1: the 25 x 25 toolbar pictures side by side in one bitmap, image index i at x = 25 i.
#define IDB_TOOLBAR_STRIP 200
#define IDB_TOOLBAR_COUNT 45
// The folder glyph of the path edits' browse buttons.
#define IDB_BROWSE_FOLDER 260
