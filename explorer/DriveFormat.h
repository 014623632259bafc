// Texts of the drives view that need no window: the row name of a drive and its sizes in Mb.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// " (C:)  Disco locale " from the letter and the shell's display name "Disco locale (C:)":
// the letter first, then whatever the display name has before its first "(".
std::wstring DriveRowName(wchar_t letter, const std::wstring& displayName);

// A size in KB as whole megabytes with thousands grouped ("#,##0 Mb"): 80,000,000 KB gives
// "78.125 Mb" with an Italian separator. Rounds half away from zero.
std::wstring FormatDriveMb(int64_t kb, const std::wstring& thousandSeparator);
// The same with the thousands separator of the thread's locale, as the rest of the list's
// number and date texts.
std::wstring FormatDriveMb(int64_t kb);

// LOCALE_STHOUSAND of a locale ("," when it cannot be read).
std::wstring LocaleThousandSeparator(LCID locale);

// The sub-items of a drive row after its name: the drive-type caption, the capacity and the
// free space in Mb, and a single space for the attribute column.
std::vector<std::wstring> DriveSubItems(const std::wstring& typeName, int64_t sizeKB, int64_t freeKB);
