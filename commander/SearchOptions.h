// The options the search window keeps between runs, and their text in "SearchFilesProj.ini".
// Reading takes any bytes: what is missing or damaged keeps its default.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct TSearchOptions {
    // The window's normal bounds and its state (0 normal, 2 maximised); none stored at first.
    bool hasPlacement = false;
    int left = 0, top = 0, width = 0, height = 0;
    int windowState = 0;

    std::wstring fileMask = L"*.*";
    bool recursive = true;
    std::wstring directory = L"C:\\";
    std::vector<std::wstring> history;  // texts searched for, oldest first
    std::wstring containText;
    bool clearList = true;
    bool noDupes = true;
    bool include = true;
    bool exclude = false;
};

TSearchOptions ReadSearchOptions(std::string_view fileBytes);
std::string WriteSearchOptions(const TSearchOptions& options);

// The texts for true and false: "TRUE", "YES", "Y" and "FALSE", "NO", "N", in any case.
bool ParseIniBool(std::wstring_view text, bool fallback);
