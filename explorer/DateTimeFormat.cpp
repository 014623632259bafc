#include "explorer/DateTimeFormat.h"

#include <cwctype>

namespace {

wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); }

bool StartsWithNoCase(const std::wstring& text, size_t pos, const wchar_t* what) {
    for (size_t i = 0; what[i]; ++i)
        if (pos + i >= text.size() || Lower(text[pos + i]) != Lower(what[i])) return false;
    return true;
}

std::wstring Number(int value, int digits) {
    std::wstring s = std::to_wstring(value);
    while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), L'0');
    return s;
}

// A 12-hour clock is used when the pattern holds a marker anywhere outside quotes.
bool UsesTwelveHourClock(const std::wstring& pattern) {
    wchar_t quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        wchar_t c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == L'"' || c == L'\'') {
            quote = c;
        } else if (StartsWithNoCase(pattern, i, L"am/pm") || StartsWithNoCase(pattern, i, L"a/p") ||
                   StartsWithNoCase(pattern, i, L"ampm")) {
            return true;
        }
    }
    return false;
}

void Append(std::wstring& out, const std::wstring& pattern, const SYSTEMTIME& t, const DateTimeFormatSettings& s,
            int depth) {
    // Locale formats may refer to each other ("c", "t"); stop before that could loop.
    if (depth > 3) return;
    const bool twelveHour = UsesTwelveHourClock(pattern);
    wchar_t lastToken = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        const wchar_t c = pattern[i];
        const wchar_t lc = Lower(c);
        size_t run = 1;
        while (i + run < pattern.size() && Lower(pattern[i + run]) == lc) ++run;
        switch (lc) {
            case L'"':
            case L'\'': {
                size_t end = pattern.find(c, i + 1);
                if (end == std::wstring::npos) end = pattern.size();
                out.append(pattern, i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case L'y':
                out += run <= 2 ? Number(t.wYear % 100, 2) : Number(t.wYear, 4);
                break;
            case L'm':
                if (lastToken == L'h' && run <= 2) {
                    out += Number(t.wMinute, static_cast<int>(run));
                } else if (run <= 2) {
                    out += Number(t.wMonth, static_cast<int>(run));
                } else if (t.wMonth >= 1 && t.wMonth <= 12) {
                    out += run == 3 ? s.shortMonthNames[t.wMonth - 1] : s.longMonthNames[t.wMonth - 1];
                    run = run > 4 ? 4 : run;
                }
                break;
            case L'd':
                if (run <= 2) {
                    out += Number(t.wDay, static_cast<int>(run));
                } else if (run <= 4) {
                    if (t.wDayOfWeek <= 6) out += run == 3 ? s.shortDayNames[t.wDayOfWeek] : s.longDayNames[t.wDayOfWeek];
                } else {
                    Append(out, run == 5 ? s.shortDateFormat : s.longDateFormat, t, s, depth + 1);
                    run = run > 6 ? 6 : run;
                }
                break;
            case L'h': {
                int hour = t.wHour;
                if (twelveHour) {
                    hour %= 12;
                    if (hour == 0) hour = 12;
                }
                out += Number(hour, run >= 2 ? 2 : 1);
                run = run > 2 ? 2 : run;
                break;
            }
            case L'n':
                out += Number(t.wMinute, run >= 2 ? 2 : 1);
                run = run > 2 ? 2 : run;
                break;
            case L's':
                out += Number(t.wSecond, run >= 2 ? 2 : 1);
                run = run > 2 ? 2 : run;
                break;
            case L'z':
                out += Number(t.wMilliseconds, run >= 3 ? 3 : 1);
                run = run >= 3 ? 3 : 1;
                break;
            case L't':
                Append(out, run == 1 ? s.shortTimeFormat : s.longTimeFormat, t, s, depth + 1);
                run = run > 2 ? 2 : run;
                break;
            case L'c':
                Append(out, s.shortDateFormat, t, s, depth + 1);
                out += L' ';
                Append(out, s.longTimeFormat, t, s, depth + 1);
                run = 1;
                break;
            case L'a':
                if (StartsWithNoCase(pattern, i, L"am/pm")) {
                    out.append(pattern, t.wHour < 12 ? i : i + 3, 2);
                    run = 5;
                } else if (StartsWithNoCase(pattern, i, L"a/p")) {
                    out += pattern[t.wHour < 12 ? i : i + 2];
                    run = 3;
                } else if (StartsWithNoCase(pattern, i, L"ampm")) {
                    out += t.wHour < 12 ? s.timeAMString : s.timePMString;
                    run = 4;
                } else {
                    out += c;
                    run = 1;
                }
                break;
            case L'/':
                out += s.dateSeparator;
                run = 1;
                break;
            case L':':
                out += s.timeSeparator;
                run = 1;
                break;
            default:
                out.append(pattern, i, run);
                break;
        }
        if (std::iswalpha(lc)) lastToken = lc;
        i += run;
    }
}

std::wstring LocaleText(LCTYPE type, const std::wstring& fallback) {
    wchar_t buffer[128];
    int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 128);
    return n > 1 ? std::wstring(buffer, static_cast<size_t>(n - 1)) : fallback;
}

// A locale picture ("HH:mm:ss tt", "dd/MM/yyyy") in pattern letters: minutes are "nn" and the
// marker is "AMPM", so that "mm" always means minutes here and "t" is not read as a time.
std::wstring FromLocalePicture(const std::wstring& picture) {
    std::wstring out;
    for (size_t i = 0; i < picture.size();) {
        wchar_t c = picture[i];
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        if (c == L'\'') {
            size_t end = picture.find(L'\'', i + 1);
            if (end == std::wstring::npos) end = picture.size();
            out += L'"' + picture.substr(i + 1, end - i - 1) + L'"';
            i = end + 1;
            continue;
        }
        if (c == L'm') out.append(run, L'n');
        else if (c == L't') out += L"AMPM";
        else if (c == L'H') out.append(run, L'h');
        else if (c == L'M') out.append(run, L'm');
        else out.append(picture, i, run);
        i += run;
    }
    return out;
}

}  // namespace

DateTimeFormatSettings LocaleDateTimeSettings() {
    DateTimeFormatSettings s;
    s.dateSeparator = LocaleText(LOCALE_SDATE, s.dateSeparator);
    s.timeSeparator = LocaleText(LOCALE_STIME, s.timeSeparator);
    s.timeAMString = LocaleText(LOCALE_S1159, s.timeAMString);
    s.timePMString = LocaleText(LOCALE_S2359, s.timePMString);
    s.shortDateFormat = FromLocalePicture(LocaleText(LOCALE_SSHORTDATE, L"M/d/yyyy"));
    s.longDateFormat = FromLocalePicture(LocaleText(LOCALE_SLONGDATE, L"dddd, MMMM d, yyyy"));
    s.longTimeFormat = FromLocalePicture(LocaleText(LOCALE_STIMEFORMAT, L"h:mm:ss tt"));
    s.shortTimeFormat = FromLocalePicture(LocaleText(LOCALE_SSHORTTIME, L"h:mm tt"));
    for (int m = 0; m < 12; ++m) {
        s.shortMonthNames[m] = LocaleText(LOCALE_SABBREVMONTHNAME1 + m, s.shortMonthNames[m]);
        s.longMonthNames[m] = LocaleText(LOCALE_SMONTHNAME1 + m, s.longMonthNames[m]);
    }
    // The locale starts its day names with Monday.
    for (int d = 0; d < 7; ++d) {
        int sunday = (d + 1) % 7;
        s.shortDayNames[sunday] = LocaleText(LOCALE_SABBREVDAYNAME1 + d, s.shortDayNames[sunday]);
        s.longDayNames[sunday] = LocaleText(LOCALE_SDAYNAME1 + d, s.longDayNames[sunday]);
    }
    return s;
}

std::wstring FormatDateTimePattern(const std::wstring& pattern, const SYSTEMTIME& time,
                                   const DateTimeFormatSettings& settings) {
    std::wstring out;
    Append(out, pattern, time, settings, 0);
    return out;
}
