#include "about/UpdateRules.h"

#include <climits>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// The scheme is ASCII by definition, so no locale takes part in matching it.
bool StartsWithHttpScheme(const std::wstring& url) {
    static const wchar_t kScheme[] = L"http://";
    if (url.size() < 7) return false;
    for (size_t i = 0; i < 7; ++i) {
        wchar_t c = url[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

std::vector<std::wstring> SplitDots(const std::wstring& s) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = s.find(L'.', start);
        parts.push_back(s.substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start));
        if (dot == std::wstring::npos) return parts;
        start = dot + 1;
    }
}

// An integer with an optional sign and nothing else, or 0.
long long IntOrZero(const std::wstring& s) {
    if (s.empty() || s.size() > 11) return 0;
    size_t i = (s[0] == L'-' || s[0] == L'+') ? 1 : 0;
    if (i == s.size()) return 0;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < L'0' || s[i] > L'9') return 0;
        v = v * 10 + (s[i] - L'0');
    }
    if (s[0] == L'-') v = -v;
    return (v < INT_MIN || v > INT_MAX) ? 0 : v;
}

std::optional<double> Number(const std::wstring& s) {
    if (s.empty() || iswspace(s[0])) return std::nullopt;
    wchar_t* end = nullptr;
    double v = std::wcstod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

bool IsNewerVersion(const std::wstring& inUse, const std::wstring& available, TVersionFormat format) {
    switch (format) {
        case TVersionFormat::vfStandard: {
            std::vector<std::wstring> mine = SplitDots(inUse), theirs = SplitDots(available);
            for (size_t i = 0; i < mine.size(); ++i) {
                long long a = IntOrZero(mine[i]);
                long long b = i < theirs.size() ? IntOrZero(theirs[i]) : 0;
                if (b != a) return b > a;
            }
            return false;
        }
        case TVersionFormat::vfString:
            return available.compare(inUse) > 0;
        case TVersionFormat::vfNumber: {
            auto a = Number(inUse), b = Number(available);
            return a && b && *b > *a;
        }
    }
    return false;
}

TUrlParts SplitUrlParts(const std::wstring& url) {
    std::wstring rest = url;
    if (StartsWithHttpScheme(rest)) rest.erase(0, 7);
    size_t slash = rest.find(L'/');
    if (slash == std::wstring::npos) return {L"", rest};
    return {rest.substr(0, slash), rest.substr(slash)};
}

std::wstring WithHttpScheme(const std::wstring& url) {
    return StartsWithHttpScheme(url) ? url : L"http://" + url;
}

std::wstring BareFileName(const std::wstring& name) {
    size_t cut = name.find_last_of(L"\\/:");
    std::wstring bare = cut == std::wstring::npos ? name : name.substr(cut + 1);
    // Trailing dots and spaces are dropped by Windows itself, so ". ." would name the folder.
    size_t last = bare.find_last_not_of(L". ");
    if (last == std::wstring::npos) return {};
    // Device names open the device, not a file, whatever the folder in front.
    std::wstring stem = bare.substr(0, bare.find(L'.'));
    for (wchar_t& c : stem) c = static_cast<wchar_t>(towupper(c));
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (const wchar_t* d : kDevices)
        if (stem == d) return {};
    if (stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
        stem[3] >= L'0' && stem[3] <= L'9')
        return {};
    return bare;
}

std::optional<int> ParseContentLength(const std::wstring& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        v = v * 10 + (c - L'0');
    }
    if (v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}
