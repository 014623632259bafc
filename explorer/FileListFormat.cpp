#include "explorer/FileListFormat.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include "explorer/PathHelpers.h"


namespace {

std::wstring LocaleText(LCID locale, LCTYPE type, const wchar_t* fallback) {
    wchar_t buf[100];
    int n = GetLocaleInfoW(locale, type, buf, 100);
    return n > 1 ? std::wstring(buf, static_cast<size_t>(n - 1)) : std::wstring(fallback);
}

bool IsDirKind(const std::wstring& kind) {
    return kind.size() == 3 && (kind[0] | 0x20) == L'd' && (kind[1] | 0x20) == L'i' && (kind[2] | 0x20) == L'r';
}

std::wstring Digits(uint64_t v) {
    wchar_t buf[24];
    int n = 0;
    do {
        buf[n++] = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v);
    std::wstring s(static_cast<size_t>(n), L'0');
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = buf[n - 1 - i];
    return s;
}

}  // namespace

std::wstring AttributeLetters(DWORD a) {
    std::wstring s;
    if (a & FILE_ATTRIBUTE_ARCHIVE) s += L'A';
    if (a & FILE_ATTRIBUTE_READONLY) s += L'R';
    if (a & FILE_ATTRIBUTE_HIDDEN) s += L'H';
    if (a & FILE_ATTRIBUTE_SYSTEM) s += L'S';
    return s;
}

std::wstring SizeText(const TFileInfo& info, TFileSize format) {
    if (format == fsKB) return FormatSizeKB(info.Kind, info.Size);
    if (IsDirKind(info.Kind)) return L" ";
    return info.Size < 0 ? L"-" + Digits(static_cast<uint64_t>(-(info.Size + 1)) + 1)
                         : Digits(static_cast<uint64_t>(info.Size));
}

int64_t FileTimeValue(const FILETIME& ft) {
    return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

std::wstring TimeKeyText(int64_t fileTime, wchar_t decimalSeparator) {
    // The key is the time as a floating-point number; as the value is a whole number of at
    // most 19 digits, rounding its decimal digits gives the same text as a float formatter.
    auto whole = static_cast<int64_t>(static_cast<double>(fileTime));
    if (static_cast<double>(fileTime) >= 9.2233720368547758e18) whole = INT64_MAX;
    bool negative = whole < 0;
    uint64_t v = negative ? static_cast<uint64_t>(-(whole + 1)) + 1 : static_cast<uint64_t>(whole);
    std::wstring sign = negative ? L"-" : L"";
    constexpr uint64_t kFixedLimit = 1000000000000000ULL;  // 10^15
    if (v < kFixedLimit) return sign + Digits(v);
    std::wstring digits = Digits(v);
    int exponent = static_cast<int>(digits.size()) - 1;
    uint64_t drop = 1;
    for (size_t k = 15; k < digits.size(); ++k) drop *= 10;
    uint64_t mantissa = v / drop;
    if ((v % drop) * 2 >= drop) ++mantissa;
    if (mantissa >= kFixedLimit) {
        mantissa /= 10;
        ++exponent;
    }
    std::wstring m = Digits(mantissa);
    while (m.size() > 1 && m.back() == L'0') m.pop_back();
    std::wstring out = sign + m.substr(0, 1);
    if (m.size() > 1) out += decimalSeparator + m.substr(1);
    return out + L"E" + Digits(static_cast<uint64_t>(exponent));
}

std::wstring DatePatternOf(TDtFormat format, LCID threadLocale) {
    switch (format) {
        case df_MMddyyyy: return L"MM/dd/yyyy";
        case df_MMddyy: return L"MM/dd/yy";
        case df_ddMMyyyy: return L"dd/MM/yyyy";
        case df_ddMMyy_GB: return L"dd/MM/yy";
        case df_ddMMyy_DE: return L"dd.MM.yy";
        case df_ddMMyy_IT: return L"dd-MM-yy";
        case df_yyyyMMdd: return L"yyyy-MM-dd";
        case df_yyMMdd: return L"yy-MM-dd";
        case df_Customize: return LocaleText(threadLocale, LOCALE_SSHORTDATE, L"MM/dd/yyyy");
    }
    return L"";
}

std::wstring TimePatternOf(TTmFormat format, LCID threadLocale, const DateTimeFormatSettings& userSettings) {
    switch (format) {
        case tfLongFormat: return userSettings.longTimeFormat;
        case tfShortFormat: return userSettings.shortTimeFormat;
        case tfCustomize: {
            std::wstring f = LocaleText(threadLocale, LOCALE_STIMEFORMAT, L"HH:mm:ss");
            size_t t = f.find(L't');
            if (t == std::wstring::npos) return f + L" AM/PM";
            if (f.find_first_not_of(L' ') < t) return f.substr(0, t) + L" AM/PM";
            // The marker comes first (Korean "tt h:mm:ss"): the time is what follows it.
            size_t time = f.find_first_not_of(L" t", t);
            return (time == std::wstring::npos ? std::wstring() : f.substr(time)) + L" AM/PM";
        }
    }
    return L"";
}

std::wstring TrimText(const std::wstring& text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] <= L' ') ++b;
    while (e > b && text[e - 1] <= L' ') --e;
    return text.substr(b, e - b);
}

bool SameTextLocale(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

std::vector<std::wstring> MaskPatterns(const std::wstring& mask) {
    std::wstring rest = TrimText(mask);
    if (rest.empty()) rest = L"*.*";
    std::vector<std::wstring> parts;
    while (!rest.empty()) {
        size_t semi = rest.find(L';');
        if (semi == std::wstring::npos) {
            parts.push_back(rest);
            rest.clear();
        } else {
            parts.push_back(rest.substr(0, semi));
            rest.erase(0, semi + 1);
        }
    }
    return parts;
}

std::wstring NewParentDirCaption(const std::wstring& current, const std::wstring& value) {
    std::wstring trimmed = TrimText(value);
    if (SameTextLocale(trimmed, TrimText(current))) return current;
    return L" " + trimmed;
}

std::wstring CaptionWithoutExtension(const std::wstring& name) {
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

namespace {

int LocaleCompare(const std::wstring& a, const std::wstring& b, DWORD flags) {
    return CompareStringW(LOCALE_USER_DEFAULT, flags, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

std::wstring LocaleLower(const std::wstring& s) {
    std::wstring out = s;
    if (!out.empty())
        LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, s.c_str(), static_cast<int>(s.size()), out.data(),
                     static_cast<int>(out.size()));
    return out;
}

}  // namespace

int CompareFileInfo(const TFileInfo& a, const TFileInfo& b, int sortColumn, bool sortDescending) {
    // ".." is the first row whatever the column and direction: by name alone "!a" or "(b" sort
    // before it, and sizes or attribute letters place it among the folders.
    if (a.Name == L".." || b.Name == L"..") return a.Name == b.Name ? 0 : (a.Name == L".." ? -1 : 1);
    int result = 0;
    if (a.Kind != b.Kind) {
        result = a.Kind == L"dir" ? -1 : 1;
    } else {
        switch (sortColumn) {
            case 0: result = LocaleCompare(a.Name, b.Name, NORM_IGNORECASE); break;
            case 1: result = a.Size < b.Size ? -1 : (a.Size > b.Size ? 1 : 0); break;
            case 2: {
                std::wstring ta = LocaleLower(a.TypeName), tb = LocaleLower(b.TypeName);
                if (ta == tb)
                    result = 0;
                else if (ta.empty())
                    result = -1;
                else if (tb.empty())
                    result = 1;
                else
                    result = lstrcmpW(ta.c_str(), tb.c_str());
                break;
            }
            case 3: {
                // The times themselves, not their key texts: a key without trailing zeros
                // ("1.334200001E17") would sort after a later one ("1.3342000011E17").
                int64_t ta = FileTimeValue(a.LastWrite), tb = FileTimeValue(b.LastWrite);
                result = ta < tb ? -1 : (ta > tb ? 1 : 0);
                break;
            }
            case 4: result = LocaleCompare(a.AttrText, b.AttrText, NORM_IGNORECASE); break;
        }
    }
    if (sortDescending) result = -result;
    return result;
}

namespace {

// The quicksort of the list over any array, with the comparison of two elements.
template <typename T, typename Compare>
void QuickSort(std::vector<T>& v, int low, int high, const Compare& compare) {
    int i = low;
    do {
        i = low;
        int j = high;
        T pivot = v[static_cast<size_t>((low + high) / 2)];
        do {
            while (compare(v[static_cast<size_t>(i)], pivot) < 0) ++i;
            while (compare(v[static_cast<size_t>(j)], pivot) > 0) --j;
            if (i <= j) {
                if (i < j) std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (low < j) QuickSort(v, low, j, compare);
        low = i;
    } while (i < high);
}

// What one comparison of CompareFileInfo reads of an entry, prepared once per sort: the locale
// comparisons become byte comparisons of the locale's sort keys, which give the same order.
// The keys of all entries share one buffer, so the sort leaves no small blocks behind in the heap.
struct TSortItem {
    int index = 0;
    uint8_t kind = 0;  // 0 "dir", 1 "file", 2 "drv", 3 other
    bool parent = false;
    bool emptyText = false;
    int64_t value = 0;  // size or write time
    uint32_t keyAt = 0, keyLength = 0;
};

uint8_t KindId(const std::wstring& kind) {
    if (kind == L"dir") return 0;
    if (kind == L"file") return 1;
    if (kind == L"drv") return 2;
    return 3;
}

// Appends the locale's sort key of a text to the buffer: one call into a stack buffer for
// ordinary names, a second one only for a key that does not fit there.
void AppendSortKey(std::vector<unsigned char>& keys, const wchar_t* text, int length, DWORD flags,
                   TSortItem& item) {
    item.keyAt = static_cast<uint32_t>(keys.size());
    item.keyLength = 0;
    if (length <= 0) return;
    unsigned char buf[2048];
    int n = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | flags, text, length, reinterpret_cast<wchar_t*>(buf),
                         sizeof(buf));
    if (n > 0) {
        keys.insert(keys.end(), buf, buf + n);
    } else {
        n = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | flags, text, length, nullptr, 0);
        if (n <= 0) return;
        keys.resize(keys.size() + static_cast<size_t>(n));
        LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | flags, text, length,
                     reinterpret_cast<wchar_t*>(keys.data() + item.keyAt), n);
    }
    item.keyLength = static_cast<uint32_t>(n);
}

// Byte order of two keys, a key that is the start of the other first.
int CompareKeys(const unsigned char* keys, const TSortItem& a, const TSortItem& b) {
    uint32_t n = a.keyLength < b.keyLength ? a.keyLength : b.keyLength;
    int r = n ? std::memcmp(keys + a.keyAt, keys + b.keyAt, n) : 0;
    if (r) return r < 0 ? -1 : 1;
    return a.keyLength < b.keyLength ? -1 : (a.keyLength > b.keyLength ? 1 : 0);
}

int CompareSortItems(const unsigned char* keys, const TSortItem& a, const TSortItem& b, int sortColumn,
                     bool sortDescending) {
    if (a.parent || b.parent) return a.parent == b.parent ? 0 : (a.parent ? -1 : 1);
    int result = 0;
    if (a.kind != b.kind) {
        result = a.kind == 0 ? -1 : 1;
    } else {
        switch (sortColumn) {
            case 0:
            case 4: result = CompareKeys(keys, a, b); break;
            case 1:
            case 3: result = a.value < b.value ? -1 : (a.value > b.value ? 1 : 0); break;
            case 2:
                if (a.emptyText && b.emptyText)
                    result = 0;
                else if (a.emptyText)
                    result = -1;
                else if (b.emptyText)
                    result = 1;
                else
                    result = CompareKeys(keys, a, b);
                break;
        }
    }
    if (sortDescending) result = -result;
    return result;
}

}  // namespace

void SortFileInfos(TFlieInfoArr& infos, int low, int high, int sortColumn, bool sortDescending) {
    if (low >= high || low < 0 || static_cast<size_t>(high) >= infos.size()) return;
    // The sort runs on small records and then moves each entry once.
    std::vector<TSortItem> items(static_cast<size_t>(high - low + 1));
    std::vector<unsigned char> keys;
    if (sortColumn == 0) {
        // Room for the usual key of a name (about four bytes a character), so the buffer rarely grows.
        size_t room = 0;
        for (size_t k = 0; k < items.size(); ++k) room += infos[static_cast<size_t>(low) + k].Name.size() * 4 + 8;
        keys.reserve(room);
    }
    for (size_t k = 0; k < items.size(); ++k) {
        const TFileInfo& e = infos[static_cast<size_t>(low) + k];
        TSortItem& it = items[k];
        it.index = static_cast<int>(k);
        it.kind = KindId(e.Kind);
        it.parent = e.Name == L"..";
        switch (sortColumn) {
            case 0: AppendSortKey(keys, e.Name.c_str(), static_cast<int>(e.Name.size()), NORM_IGNORECASE, it); break;
            case 1: it.value = e.Size; break;
            case 2: {
                std::wstring lower = LocaleLower(e.TypeName);
                it.emptyText = lower.empty();
                AppendSortKey(keys, lower.c_str(), static_cast<int>(lower.size()), 0, it);
                break;
            }
            case 3: it.value = FileTimeValue(e.LastWrite); break;
            case 4:
                AppendSortKey(keys, e.AttrText.c_str(), static_cast<int>(e.AttrText.size()), NORM_IGNORECASE, it);
                break;
        }
    }
    const unsigned char* keyBytes = keys.data();
    QuickSort(items, 0, static_cast<int>(items.size()) - 1, [&](const TSortItem& a, const TSortItem& b) {
        return CompareSortItems(keyBytes, a, b, sortColumn, sortDescending);
    });
    // Position k takes the entry that was at items[k].index: follow each cycle of that permutation.
    auto at = [&](int k) -> TFileInfo& { return infos[static_cast<size_t>(low + k)]; };
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        if (items[static_cast<size_t>(k)].index == k) continue;
        TFileInfo held = std::move(at(k));
        int j = k;
        for (;;) {
            int from = items[static_cast<size_t>(j)].index;
            items[static_cast<size_t>(j)].index = j;
            if (from == k) {
                at(j) = std::move(held);
                break;
            }
            at(j) = std::move(at(from));
            j = from;
        }
    }
}

void SortFileInfosByComparison(TFlieInfoArr& infos, int low, int high, int sortColumn, bool sortDescending) {
    if (low >= high) return;
    QuickSort(infos, low, high, [&](const TFileInfo& a, const TFileInfo& b) {
        return CompareFileInfo(a, b, sortColumn, sortDescending);
    });
}
