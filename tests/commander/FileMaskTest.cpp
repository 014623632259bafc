// Name masks of the search window: splitting the mask text and matching folded names.
#include <gtest/gtest.h>

#include "commander/FileMask.h"

TEST(FileMask, SplitsLinesAndSemicolonsAndDropsEmptyMasks) {
    const struct {
        std::wstring text;
        std::vector<std::wstring> masks;
    } cases[] = {
        {L"*.*", {L"*.*"}},
        {L"*.txt\r\n*.doc", {L"*.txt", L"*.doc"}},
        {L"*.txt;*.doc; *.pdf ", {L"*.txt", L"*.doc", L"*.pdf"}},
        {L"\n\n  ;\r\n", {}},
        {L"", {}},
        {L"my file?.txt", {L"my file?.txt"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitMasks(c.text), c.masks) << c.text;
}

TEST(FileMask, MatchesStarsQuestionMarksAndNamesWithoutExtension) {
    const struct {
        std::wstring name, mask;
        bool matches;
    } cases[] = {
        {L"REPORT.TXT", L"*.TXT", true},
        {L"REPORT.TXT.BAK", L"*.TXT", false},
        {L"A.TXT", L"?.TXT", true},
        {L"AB.TXT", L"?.TXT", false},
        {L"NOEXT", L"*.*", true},
        {L".HIDDEN", L"*.*", true},
        {L"A.B.C", L"*.*", true},
        {L"REPORT", L"REPORT.*", true},
        {L"REPORTS", L"REPORT.*", false},
        {L"NOEXT", L"*.TXT", false},
        {L"DATA2024.CSV", L"DATA*.CSV", true},
        {L"DATA.CSV", L"DATA*.CSV", true},
        {L"XDATA.CSV", L"DATA*.CSV", false},
        {L"AAAB", L"*A*B", true},
        {L"AAAC", L"*A*B", false},
        {L"ÀÉÎ.TXT", L"À*.TXT", true},
        {L"名前.TXT", L"??.TXT", true},
        {L"ANY", L"*", true},
        {L"", L"*", true},
        // A name that holds a star itself (only a broken disk or share gives one): the mask's
        // star still stands for anything.
        {L"A*B", L"*", true},
        {L"*B.TXT", L"*.TXT", true},
        {L"X", L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << L" ~ " << c.mask;
}

TEST(FileMask, KnowsTheMasksEveryNameMatches) {
    EXPECT_TRUE(MatchesEverything(L"*"));
    EXPECT_TRUE(MatchesEverything(L"**"));
    EXPECT_TRUE(MatchesEverything(L"*.*"));
    EXPECT_FALSE(MatchesEverything(L"*.txt"));
    EXPECT_FALSE(MatchesEverything(L""));
}
