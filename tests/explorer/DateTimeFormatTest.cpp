// Date-time patterns with fixed settings, so the results do not depend on the machine's locale.
#include <gtest/gtest.h>

#include "explorer/DateTimeFormat.h"

namespace {

DateTimeFormatSettings Italian() {
    DateTimeFormatSettings s;
    s.dateSeparator = L"/";
    s.timeSeparator = L".";
    s.shortDateFormat = L"dd/mm/yyyy";
    s.longTimeFormat = L"hh:nn:ss";
    s.shortTimeFormat = L"hh:nn";
    s.longMonthNames[11] = L"dicembre";
    s.shortDayNames[1] = L"lun";
    return s;
}

// Monday 24 December 2007, 21:05:07.042
constexpr SYSTEMTIME kEvening{2007, 12, 1, 24, 21, 5, 7, 42};
constexpr SYSTEMTIME kMorning{1979, 3, 0, 4, 0, 7, 9, 5};

TEST(DateTimeFormat, Patterns) {
    const DateTimeFormatSettings english;
    const struct {
        std::wstring pattern;
        SYSTEMTIME time;
        std::wstring text;
    } cases[] = {
        {L"MM/dd/yyyy", kEvening, L"12/24/2007"},
        {L"dd.MM.yy", kEvening, L"24.12.07"},
        {L"dd-MM-yy", kMorning, L"04-03-79"},
        {L"yyyy-MM-dd", kMorning, L"1979-03-04"},
        {L"d/M/yy", kMorning, L"4/3/79"},
        {L"HH:mm:ss", kEvening, L"21:05:07"},
        {L"h:mm", kEvening, L"21:05"},
        {L"h:mm:ss  AM/PM", kEvening, L"9:05:07  PM"},
        {L"hh:mm am/pm", kMorning, L"12:07 am"},
        {L"h:nn a/p", kEvening, L"9:05 p"},
        {L"h:nn AMPM", kMorning, L"12:07 AM"},
        {L"hh:nn:ss.zzz", kEvening, L"21:05:07.042"},
        {L"ddd dd mmm yyyy", kEvening, L"Mon 24 Dec 2007"},
        {L"dddd, mmmm d", kEvening, L"Monday, December 24"},
        {L"'at' hh \"o'clock\"", kEvening, L"at 21 o'clock"},
        {L"ddddd t", kEvening, L"12/24/2007 9:05 PM"},
        {L"c", kMorning, L"3/4/1979 12:07:09 AM"},
        {L"", kEvening, L""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTimePattern(c.pattern, c.time, english), c.text) << c.pattern;
}

TEST(DateTimeFormat, SeparatorsAndNamesComeFromTheSettings) {
    const DateTimeFormatSettings it = Italian();
    EXPECT_EQ(FormatDateTimePattern(L"dd/MM/yyyy hh:mm:ss", kEvening, it), L"24/12/2007 21.05.07");
    EXPECT_EQ(FormatDateTimePattern(L"dd-MM-yy h:mm", kEvening, it), L"24-12-07 21.05");
    EXPECT_EQ(FormatDateTimePattern(L"ddd d mmmm", kEvening, it), L"lun 24 dicembre");
    EXPECT_EQ(FormatDateTimePattern(L"c", kEvening, it), L"24/12/2007 21.05.07");
}

TEST(DateTimeFormat, SelfReferringLocaleFormatsEnd) {
    DateTimeFormatSettings loop;
    loop.shortDateFormat = L"ddddd";
    loop.shortTimeFormat = L"t";
    EXPECT_EQ(FormatDateTimePattern(L"ddddd|t", kEvening, loop), L"|");
}

TEST(DateTimeFormat, LocaleSettingsAreComplete) {
    const DateTimeFormatSettings s = LocaleDateTimeSettings();
    EXPECT_FALSE(s.dateSeparator.empty());
    EXPECT_FALSE(s.timeSeparator.empty());
    EXPECT_FALSE(s.shortDateFormat.empty());
    EXPECT_FALSE(s.longTimeFormat.empty());
    for (const auto& m : s.longMonthNames) EXPECT_FALSE(m.empty());
    // Locale pictures use "mm" for minutes; ours must not read them as a month.
    const std::wstring time = FormatDateTimePattern(s.longTimeFormat, kEvening, s);
    EXPECT_NE(time.find(L"05"), std::wstring::npos) << time;
    EXPECT_EQ(time.find(L"12"), std::wstring::npos) << time;
}

}  // namespace
