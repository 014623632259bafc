#include "explorer/DriveFormat.h"

#include <cmath>

std::wstring DriveRowName(wchar_t letter, const std::wstring& displayName) {
    std::wstring name = L" (";
    name += letter;
    name += L":)  ";
    size_t paren = displayName.find(L'(');
    if (paren != std::wstring::npos) name += displayName.substr(0, paren);
    return name;
}

std::wstring FormatDriveMb(int64_t kb, const std::wstring& thousandSeparator) {
    double mb = static_cast<double>(kb) / 1024.0;
    long long whole = std::llround(mb);
    bool negative = whole < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(whole)
                                            : static_cast<unsigned long long>(whole);
    std::wstring digits = std::to_wstring(magnitude);
    std::wstring text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += thousandSeparator;
        text += digits[i];
    }
    return (negative ? L"-" : L"") + text + L" Mb";
}

std::wstring FormatDriveMb(int64_t kb) { return FormatDriveMb(kb, LocaleThousandSeparator(GetThreadLocale())); }

std::wstring LocaleThousandSeparator(LCID locale) {
    wchar_t buf[8] = {};
    if (GetLocaleInfoW(locale, LOCALE_STHOUSAND, buf, 8) <= 0) return L",";
    return buf;
}

std::vector<std::wstring> DriveSubItems(const std::wstring& typeName, int64_t sizeKB, int64_t freeKB) {
    std::wstring separator = LocaleThousandSeparator(GetThreadLocale());
    return {typeName, FormatDriveMb(sizeKB, separator), FormatDriveMb(freeKB, separator), L" "};
}
