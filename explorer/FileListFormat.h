// The texts, patterns, masks and sort order of the file list. No window code here.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "explorer/FileInfo.h"

// "A", "R", "H", "S" for the archive, read-only, hidden and system bits, in that order.
std::wstring AttributeLetters(DWORD attributes);

// The Size column's text of an entry: KB or bytes for files, a single space for folders.
std::wstring SizeText(const TFileInfo& info, TFileSize format);

// The Modified column's sort key: the file time as a number with at most 15 significant
// digits, in E notation from 10^15 on ("1,33420000000012E17" with a comma as decimal separator).
std::wstring TimeKeyText(int64_t fileTime, wchar_t decimalSeparator);

// The date pattern of a DateFormat; df_Customize reads the locale's short date format.
std::wstring DatePatternOf(TDtFormat format, LCID threadLocale);
// The time pattern of a TimeFormat: the user locale's long or short time format, or the thread
// locale's time format up to its first "t" followed by " AM/PM".
std::wstring TimePatternOf(TTmFormat format, LCID threadLocale, LCID userLocale);
// The platform's long and short time formats of a locale ("h:mm:ss AMPM", "hh:mm" ...).
std::wstring LongTimeFormatOf(LCID locale);
std::wstring ShortTimeFormatOf(LCID locale);

// The locale texts a date-time pattern needs, read once for a whole listing.
struct TDateTimeTexts {
    LCID locale = LOCALE_USER_DEFAULT;
    std::wstring dateSeparator = L"/", timeSeparator = L":", am = L"AM", pm = L"PM";
    static TDateTimeTexts Of(LCID locale);
};

// Calendar time formatted with a pattern of the date-time letters (yyyy yy MM dd h hh mm ss,
// AM/PM, AMPM, "/" and ":" for the locale's separators, quoted literals).
std::wstring FormatDateTimePattern(const SYSTEMTIME& time, const std::wstring& pattern, const TDateTimeTexts& texts);
// A file time (UTC) as local time in the date pattern, a space and the time pattern; empty
// when the time cannot be shown as a calendar date.
std::wstring ModifiedTextOf(const FILETIME& fileTime, const std::wstring& datePattern,
                            const std::wstring& timePattern, const TDateTimeTexts& texts);

// The mask's patterns in listing order: split at ";", parts kept as they are; a mask of only
// spaces (or nothing) gives "*.*".
std::vector<std::wstring> MaskPatterns(const std::wstring& mask);

// The caption a list keeps after ParentDirCaption := value: " " + the trimmed value, or the
// current caption when the two differ only in case or surrounding spaces.
std::wstring NewParentDirCaption(const std::wstring& current, const std::wstring& value);

// The caption of a name with HideFileExt: everything before the last ".".
std::wstring CaptionWithoutExtension(const std::wstring& name);

// Text without leading and trailing characters up to the space (as the list trims its texts).
std::wstring TrimText(const std::wstring& text);
// Case-insensitive comparison of two texts in the user locale.
bool SameTextLocale(const std::wstring& a, const std::wstring& b);

// Three-way comparison of two entries for the list's sort: folders before files, then the
// sort column, negated for a descending sort unless the ".." entry takes part.
int CompareFileInfo(const TFileInfo& a, const TFileInfo& b, int sortColumn, bool sortDescending);
// Sorts entries low to high (inclusive) with the list's quicksort.
void SortFileInfos(TFlieInfoArr& infos, int low, int high, int sortColumn, bool sortDescending);
