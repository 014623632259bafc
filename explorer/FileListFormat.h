// The texts, patterns, masks and sort order of the file list. No window code here.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "explorer/DateTimeFormat.h"
#include "explorer/FileInfo.h"

// "A", "R", "H", "S" for the archive, read-only, hidden and system bits, in that order.
std::wstring AttributeLetters(DWORD attributes);

// The Size column's text of an entry: KB or bytes for files, a single space for folders.
std::wstring SizeText(const TFileInfo& info, TFileSize format);

// The Modified column's sort key: the file time as a number with at most 15 significant
// digits, in E notation from 10^15 on ("1,33420000000012E17" with a comma as decimal separator).
std::wstring TimeKeyText(int64_t fileTime, wchar_t decimalSeparator);
int64_t FileTimeValue(const FILETIME& fileTime);

// The date pattern of a DateFormat; df_Customize reads the locale's short date format.
std::wstring DatePatternOf(TDtFormat format, LCID threadLocale);
// The time pattern of a TimeFormat: the user locale's long or short time format, or the thread
// locale's time format up to its first "t" followed by " AM/PM".
std::wstring TimePatternOf(TTmFormat format, LCID threadLocale, const DateTimeFormatSettings& userSettings);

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
// sort column, negated for a descending sort unless the ".." entry takes part. The Modified
// column compares the LastWrite times as numbers (TimeKey is only the text shown for them).
int CompareFileInfo(const TFileInfo& a, const TFileInfo& b, int sortColumn, bool sortDescending);
// Sorts entries low to high (inclusive) with the list's quicksort, in the order CompareFileInfo
// gives; it compares prepared sort keys instead of calling the locale for every comparison.
void SortFileInfos(TFlieInfoArr& infos, int low, int high, int sortColumn, bool sortDescending);
// The same quicksort calling CompareFileInfo itself: the reference the fast sort must match.
void SortFileInfosByComparison(TFlieInfoArr& infos, int low, int high, int sortColumn, bool sortDescending);
