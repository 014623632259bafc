// Date and time texts from patterns with the classic date-time pattern letters: "yyyy"/"yy"
// year, "m"/"mm" month (minutes right after an hour), "mmm"/"mmmm" month names, "d"/"dd" day,
// "ddd"/"dddd" day names, "ddddd"/"dddddd" short and long date, "h"/"hh" hours, "n"/"nn"
// minutes, "s"/"ss" seconds, "z"/"zzz" milliseconds, "t"/"tt" short and long time, "c" date and
// time, "AM/PM", "A/P" and "AMPM" for a 12-hour clock, "/" and ":" for the separators, and
// quoted literal text. Letters are case-insensitive.
#pragma once
#include <windows.h>

#include <string>

struct DateTimeFormatSettings {
    std::wstring dateSeparator = L"/";
    std::wstring timeSeparator = L":";
    std::wstring timeAMString = L"AM";
    std::wstring timePMString = L"PM";
    std::wstring shortDateFormat = L"m/d/yyyy";
    std::wstring longDateFormat = L"dddd, mmmm d, yyyy";
    std::wstring shortTimeFormat = L"h:nn AMPM";
    std::wstring longTimeFormat = L"h:nn:ss AMPM";
    std::wstring shortMonthNames[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                        L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    std::wstring longMonthNames[12] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                       L"July",    L"August",   L"September", L"October", L"November", L"December"};
    std::wstring shortDayNames[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    std::wstring longDayNames[7] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday",
                                    L"Saturday"};
};

// The settings of the user's locale (separators, markers, names, its own formats).
DateTimeFormatSettings LocaleDateTimeSettings();

// The pattern applied to a calendar time (wDayOfWeek is used only by the day names).
std::wstring FormatDateTimePattern(const std::wstring& pattern, const SYSTEMTIME& time,
                                   const DateTimeFormatSettings& settings);
