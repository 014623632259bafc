#include "commander/FileMask.h"

std::vector<std::wstring> SplitMasks(std::wstring_view text) {
    std::vector<std::wstring> masks;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n' && text[i] != L';') continue;
        std::wstring_view part = text.substr(start, i - start);
        while (!part.empty() && (part.front() == L' ' || part.front() == L'\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == L' ' || part.back() == L'\t')) part.remove_suffix(1);
        if (!part.empty()) masks.emplace_back(part);
        start = i + 1;
    }
    return masks;
}

namespace {
// Greedy wildcard match with one point to go back to: linear for masks with few stars.
bool Wildcard(std::wstring_view name, std::wstring_view mask) {
    size_t n = 0, m = 0, starMask = std::wstring_view::npos, starName = 0;
    while (n < name.size()) {
        // A star is a wildcard even where the name holds a star of its own.
        if (m < mask.size() && mask[m] == L'*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == L'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (starMask != std::wstring_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == L'*') ++m;
    return m == mask.size();
}
}  // namespace

bool MatchesEverything(std::wstring_view mask) {
    return !mask.empty() && (mask.find_first_not_of(L'*') == std::wstring_view::npos || mask == L"*.*");
}

bool MatchesMask(std::wstring_view name, std::wstring_view mask) {
    if (Wildcard(name, mask)) return true;
    // "report.*" names "report" as well, the way the find-file functions read it.
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == L".*" && name.find(L'.') == std::wstring_view::npos)
        return Wildcard(name, mask.substr(0, mask.size() - 2));
    return false;
}
