// The shell folders of the main toolbar's "Cartelle" menu: each item's caption and where that
// folder is on this system.
#pragma once
#include <string>
#include <vector>

struct TSystemFolder {
    const wchar_t* caption;  // "-" for the separator
    int csidl;               // CSIDL_* of the folder; -1 for the two below
    enum Special { none, current, temporary } special;
};

// The items in menu order.
const std::vector<TSystemFolder>& SystemFolders();
// The folder's path on this system with a trailing "\", or empty when it has none here.
std::wstring SystemFolderPath(const TSystemFolder& folder);
