// The search window's options as text: what is read back, and what damaged text gives.
#include <gtest/gtest.h>

#include "commander/SearchOptions.h"

TEST(SearchOptions, EveryOptionSurvivesWritingAndReading) {
    TSearchOptions o;
    o.hasPlacement = true;
    o.left = -8;
    o.top = 40;
    o.width = 500;
    o.height = 420;
    o.windowState = 2;
    o.fileMask = L"*.txt;*.doc";
    o.recursive = false;
    o.directory = L"D:\\Документы\\名前";
    o.history = {L"abc", L" spaced ", L"\"quoted\"", L"città"};
    o.containText = L" spaced ";
    o.clearList = false;
    o.noDupes = false;
    o.include = false;
    o.exclude = true;
    TSearchOptions r = ReadSearchOptions(WriteSearchOptions(o));
    EXPECT_TRUE(r.hasPlacement);
    EXPECT_EQ(r.left, -8);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.width, 500);
    EXPECT_EQ(r.height, 420);
    EXPECT_EQ(r.windowState, 2);
    EXPECT_EQ(r.fileMask, o.fileMask);
    EXPECT_FALSE(r.recursive);
    EXPECT_EQ(r.directory, o.directory);
    EXPECT_EQ(r.history, o.history);
    EXPECT_EQ(r.containText, o.containText);
    EXPECT_FALSE(r.clearList);
    EXPECT_FALSE(r.noDupes);
    EXPECT_FALSE(r.include);
    EXPECT_TRUE(r.exclude);
}

TEST(SearchOptions, ReadsTheTrueAndFalseWordsInAnyCase) {
    const struct {
        const wchar_t* text;
        bool fallback, value;
    } cases[] = {
        {L"TRUE", false, true}, {L"yes", false, true},    {L"Y", false, true},  {L"false", true, false},
        {L"No", true, false},   {L"n", true, false},      {L"1", false, false}, {L"", true, true},
        {L"maybe", true, true}, {L"TRUEX", false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIniBool(c.text, c.fallback), c.value) << c.text;
}

TEST(SearchOptions, MissingOrDamagedTextGivesTheDefaults) {
    const std::string inputs[] = {
        "",
        "\xFF\xFE",
        std::string("\0\0\0garbage\xC3(\x80[", 14),
        "[SearchFileMainForm]\nLeft=abc\nTop=1e9\nWidth=-5\nHeight=\nWindowState=7\nrbInclude.Checked=FALSE\n"
        "rbExclude.Checked=FALSE\nchkRecursive.Checked=perhaps\n[SearchFileMainForm.cbContainText.Items]\n"
        "Count=99999999999\nItem-1=x\nItemX=y\nItem=z\n",
        "[SearchFileMainForm\nedFileMask.Text",
    };
    for (const auto& bytes : inputs) {
        TSearchOptions o = ReadSearchOptions(bytes);
        EXPECT_FALSE(o.hasPlacement);
        EXPECT_EQ(o.windowState, 0);
        EXPECT_EQ(o.fileMask, L"*.*");
        EXPECT_TRUE(o.recursive);
        EXPECT_EQ(o.directory, L"C:\\");
        EXPECT_TRUE(o.history.empty());
        EXPECT_TRUE(o.include);
        EXPECT_FALSE(o.exclude);
        EXPECT_TRUE(o.noDupes);
    }
}

TEST(SearchOptions, HistoryItemsFollowTheirNumbersUpToTheCount) {
    std::string text =
        "[searchfilemainform.cbcontaintext.items]\r\nItem2=third\r\nItem0=first\r\nItem1=second\r\nItem3=past the "
        "count\r\nCount=3\r\n";
    EXPECT_EQ(ReadSearchOptions(text).history, (std::vector<std::wstring>{L"first", L"second", L"third"}));
    // Written by an editor as UTF-16 with its mark.
    std::wstring wide = L"[SearchFileMainForm]\r\nDirectoryBox1.Text=E:\\Città\r\n";
    std::string utf16 = "\xFF\xFE";
    for (wchar_t c : wide) utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    EXPECT_EQ(ReadSearchOptions(utf16).directory, L"E:\\Città");
}
