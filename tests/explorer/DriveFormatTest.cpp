// Texts of the drives view: row names and sizes in Mb.
#include <gtest/gtest.h>

#include "explorer/DriveFormat.h"
#include "tests/common/ThreadLocale.h"

using testing_support::kEnglishUSLocale;
using testing_support::kItalianLocale;
using testing_support::ThreadLocale;

TEST(DriveRowName, LetterThenDisplayNameBeforeItsParenthesis) {
    struct Case {
        wchar_t letter;
        const wchar_t* displayName;
        const wchar_t* expected;
    } cases[] = {
        {L'C', L"Disco locale (C:)", L" (C:)  Disco locale "},
        {L'T', L" (T:)", L" (T:)   "},            // Wine's name for a drive without a label
        {L'A', L"Floppy", L" (A:)  "},            // no parenthesis: nothing of the name
        {L'Z', L"docs (srv) (Z:)", L" (Z:)  docs "},  // only up to the first one
        {L'D', L"", L" (D:)  "},
    };
    for (const Case& c : cases) EXPECT_EQ(DriveRowName(c.letter, c.displayName), c.expected) << c.displayName;
}

TEST(FormatDriveMb, RoundsToWholeMegabytesAndGroupsThousands) {
    struct Case {
        int64_t kb;
        const wchar_t* expected;
    } cases[] = {
        {0, L"0 Mb"},
        {511, L"0 Mb"},
        {512, L"1 Mb"},  // half a megabyte rounds up
        {1023, L"1 Mb"},
        {999 * 1024, L"999 Mb"},
        {1000 * 1024, L"1,000 Mb"},
        {80000000, L"78,125 Mb"},
        {1234567LL * 1024 + 600, L"1,234,568 Mb"},
        {4LL * 1024 * 1024 * 1024 * 1024, L"4,294,967,296 Mb"},  // 4 PB: past 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDriveMb(c.kb, L","), c.expected) << c.kb;
}

TEST(FormatDriveMb, ItalianSeparatorFromTheLocale) {
    EXPECT_EQ(LocaleThousandSeparator(kItalianLocale), L".");
    EXPECT_EQ(FormatDriveMb(80000000, LocaleThousandSeparator(kItalianLocale)), L"78.125 Mb");
}

TEST(FormatDriveMb, FollowsTheThreadLocale) {
    {
        ThreadLocale italian(kItalianLocale);
        EXPECT_EQ(FormatDriveMb(80000000), L"78.125 Mb");
    }
    {
        ThreadLocale english(kEnglishUSLocale);
        EXPECT_EQ(FormatDriveMb(80000000), L"78,125 Mb");
    }
}

TEST(DriveSubItems, TypeSizesAndASpace) {
    ThreadLocale italian(kItalianLocale);
    std::vector<std::wstring> expected = {L"Disco locale", L"78.125 Mb", L"1.000 Mb", L" "};
    EXPECT_EQ(DriveSubItems(L"Disco locale", 80000000, 1024000), expected);
    expected = {L"Disco CD-ROM", L"0 Mb", L"0 Mb", L" "};
    EXPECT_EQ(DriveSubItems(L"Disco CD-ROM", 0, 0), expected);
}
