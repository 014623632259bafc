// The update information page: its tag names, and how its lines are read. Pure text work,
// no windows and no network, so every rule can be tested on its own.
#pragma once
#include <string>
#include <vector>

// The names of the meta elements the component reads; a page may use others if configured.
struct TTagInfo {
    std::wstring Author = L"updAuthor";
    std::wstring Email = L"updEmail";
    std::wstring ClientFileName = L"updClientSideName";
    std::wstring Download = L"updDownload";
    std::wstring ProductName = L"updProduct";
    std::wstring Redirection = L"updRedirection";
    std::wstring RunParameters = L"updRunParameters";
    std::wstring Version = L"updVersion";
};

// The eight values a page can carry.
struct TUpdateInfoValues {
    std::wstring Product, Version, Author, Email, Download, ClientFileName, Redirection, RunParameters;
    bool operator==(const TUpdateInfoValues&) const = default;
};

// A name or a value ends at the first double quote within this many characters after the
// opening quote; otherwise it is empty. So each is at most 254 characters long.
constexpr size_t kTagTextWindow = 255;

// The value of the first CONTENT="..." of the line (the attribute name in any letter case);
// empty when there is none.
std::wstring ExtractContent(const std::wstring& line);

// The tag name of the first META NAME="..." of the line (upper case, no spaces); empty if none.
std::wstring ExtractTagName(const std::wstring& line);

// Reads the eight values from the lines of a page, starting from empty; for a tag on several
// lines the last one wins.
TUpdateInfoValues ParseInfoLines(const std::vector<std::wstring>& lines, const TTagInfo& tags);

// Lines split at CR, LF or CR LF, as a text editor shows them.
std::vector<std::wstring> SplitLines(const std::wstring& text);
