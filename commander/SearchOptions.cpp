#include "commander/SearchOptions.h"

#include <algorithm>
#include <map>

#include "framework/IniText.h"

namespace {
const std::wstring kSection = L"SearchFileMainForm";
const std::wstring kItemsSection = L"SearchFileMainForm.cbContainText.Items";
constexpr int kMostItems = 1000;

std::wstring Upper(std::wstring_view s) {
    std::wstring u(s);
    for (auto& c : u)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    return u;
}

// A whole decimal number within bounds, else nothing.
bool ParseInt(const std::optional<std::wstring>& text, int least, int most, int& out) {
    if (!text || text->empty() || text->size() > 7) return false;
    size_t i = (*text)[0] == L'-' ? 1 : 0;
    if (i == text->size()) return false;
    long v = 0;
    for (; i < text->size(); ++i) {
        wchar_t c = (*text)[i];
        if (c < L'0' || c > L'9') return false;
        v = v * 10 + (c - L'0');
    }
    if ((*text)[0] == L'-') v = -v;
    if (v < least || v > most) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

bool ParseIniBool(std::wstring_view text, bool fallback) {
    std::wstring u = Upper(text);
    if (u == L"TRUE" || u == L"YES" || u == L"Y") return true;
    if (u == L"FALSE" || u == L"NO" || u == L"N") return false;
    return fallback;
}

TSearchOptions ReadSearchOptions(std::string_view fileBytes) {
    TSearchOptions o;
    fw::TIniText ini = fw::TIniText::Parse(fileBytes);
    auto text = [&](const wchar_t* key, std::wstring& field) {
        if (auto v = ini.Value(kSection, key)) field = *v;
    };
    auto flag = [&](const wchar_t* key, bool& field) {
        if (auto v = ini.Value(kSection, key)) field = ParseIniBool(*v, field);
    };
    int l, t, w, h, state = 0;
    if (ParseInt(ini.Value(kSection, L"Left"), -32000, 32000, l) &&
        ParseInt(ini.Value(kSection, L"Top"), -32000, 32000, t) &&
        ParseInt(ini.Value(kSection, L"Width"), 1, 32000, w) && ParseInt(ini.Value(kSection, L"Height"), 1, 32000, h)) {
        o.hasPlacement = true;
        o.left = l;
        o.top = t;
        o.width = w;
        o.height = h;
    }
    if (ParseInt(ini.Value(kSection, L"WindowState"), 0, 2, state)) o.windowState = state == 2 ? 2 : 0;
    text(L"edFileMask.Text", o.fileMask);
    flag(L"chkRecursive.Checked", o.recursive);
    text(L"DirectoryBox1.Text", o.directory);
    text(L"cbContainText.Text", o.containText);
    flag(L"chkClearList.Checked", o.clearList);
    flag(L"chkNoDupes.Checked", o.noDupes);
    flag(L"rbInclude.Checked", o.include);
    flag(L"rbExclude.Checked", o.exclude);
    // One of the two choices is always the one taken.
    if (o.include == o.exclude) {
        o.include = true;
        o.exclude = false;
    }
    // Items in the order of their numbers, up to the count the file gives.
    int count = kMostItems;
    ParseInt(ini.Value(kItemsSection, L"Count"), 0, kMostItems, count);
    std::map<int, std::wstring> items;
    for (const auto& [key, value] : ini.Section(kItemsSection)) {
        int n;
        if (Upper(key).rfind(L"ITEM", 0) == 0 && ParseInt(key.substr(4), 0, count - 1, n) && !value.empty())
            items.emplace(n, value);
    }
    for (auto& [n, value] : items) o.history.push_back(value);
    return o;
}

std::string WriteSearchOptions(const TSearchOptions& o) {
    fw::TIniText ini;
    auto flag = [](bool b) { return std::wstring(b ? L"TRUE" : L"FALSE"); };
    ini.Set(kSection, L"WindowState", std::to_wstring(o.windowState));
    if (o.hasPlacement) {
        ini.Set(kSection, L"Left", std::to_wstring(o.left));
        ini.Set(kSection, L"Top", std::to_wstring(o.top));
        ini.Set(kSection, L"Width", std::to_wstring(o.width));
        ini.Set(kSection, L"Height", std::to_wstring(o.height));
    }
    ini.Set(kSection, L"edFileMask.Text", o.fileMask);
    ini.Set(kSection, L"chkRecursive.Checked", flag(o.recursive));
    ini.Set(kSection, L"DirectoryBox1.Text", o.directory);
    ini.Set(kSection, L"cbContainText.Text", o.containText);
    ini.Set(kSection, L"chkClearList.Checked", flag(o.clearList));
    ini.Set(kSection, L"chkNoDupes.Checked", flag(o.noDupes));
    ini.Set(kSection, L"rbInclude.Checked", flag(o.include));
    ini.Set(kSection, L"rbExclude.Checked", flag(o.exclude));
    // The newest texts when there are more than a file keeps.
    size_t first = o.history.size() > kMostItems ? o.history.size() - kMostItems : 0;
    ini.Set(kItemsSection, L"Count", std::to_wstring(o.history.size() - first));
    for (size_t i = first; i < o.history.size(); ++i)
        ini.Set(kItemsSection, L"Item" + std::to_wstring(i - first), o.history[i]);
    return ini.Format();
}
