#include "explorer/DriveFormat.h"

#include "explorer/NumberFormat.h"

std::wstring DriveRowName(wchar_t letter, const std::wstring& displayName) {
    std::wstring name = L" (";
    name += letter;
    name += L":)  ";
    size_t paren = displayName.find(L'(');
    if (paren != std::wstring::npos) name += displayName.substr(0, paren);
    return name;
}

std::wstring FormatDriveMb(int64_t kb, const std::wstring& thousandSeparator) {
    return FormatGroupedNumber(static_cast<double>(kb) / 1024.0, 0, thousandSeparator, L".") + L" Mb";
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
