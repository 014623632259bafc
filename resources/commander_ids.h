// Resource identifiers of commander.exe.
#pragma once
#define IDI_MAINICON 1
// ImageList1, the 25 x 25 toolbar pictures: image index i is resource IDB_TOOLBAR_FIRST + i.
#define IDB_TOOLBAR_FIRST 200
#define IDB_TOOLBAR_COUNT 45
// The folder glyph of the path edits' browse buttons.
#define IDB_BROWSE_FOLDER 260
