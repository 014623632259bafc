// Profile text read and written in memory.
#include <gtest/gtest.h>

#include "framework/IniText.h"

using fw::TIniText;

TEST(IniText, ReadsSectionsKeysAndValuesAsProfilesDo) {
    TIniText ini = TIniText::Parse(
        "\xEF\xBB\xBF; comment\r\n[One]\r\n  Key = value with spaces  \r\nQuoted=\" kept \"\r\nEmpty=\r\n"
        "key=second of a doubled key\r\nno equals sign\r\n[two]\nA=1\n[ONE]\nLater=yes\n");
    EXPECT_EQ(ini.Value(L"one", L"KEY"), L"value with spaces");
    EXPECT_EQ(ini.Value(L"One", L"Quoted"), L" kept ");
    EXPECT_EQ(ini.Value(L"One", L"Empty"), L"");
    EXPECT_EQ(ini.Value(L"One", L"Later"), L"yes");
    EXPECT_EQ(ini.Value(L"Two", L"a"), L"1");
    EXPECT_FALSE(ini.Value(L"One", L"Missing").has_value());
    EXPECT_FALSE(ini.Value(L"Three", L"A").has_value());
    EXPECT_EQ(ini.Section(L"one").size(), 4u);
}

TEST(IniText, WrittenTextReadsBackTheSameValues) {
    TIniText ini;
    const std::wstring values[] = {
        L"plain", L" leading", L"trailing ", L"\"in quotes\"", L"\"", L"", L"Ünïcødé 名前 Документ", L"a=b;c[d]"};
    for (size_t i = 0; i < std::size(values); ++i) ini.Set(L"S", L"K" + std::to_wstring(i), values[i]);
    ini.Set(L"S", L"k0", L"replaced");
    ini.Set(L"S", L"Broken", L"line\r\nbreak");
    TIniText back = TIniText::Parse(ini.Format());
    EXPECT_EQ(back.Value(L"S", L"K0"), L"replaced");
    for (size_t i = 1; i < std::size(values); ++i) EXPECT_EQ(back.Value(L"S", L"K" + std::to_wstring(i)), values[i]);
    EXPECT_EQ(back.Value(L"S", L"Broken"), L"line  break");
}

TEST(IniText, Utf8DecodingReplacesWhatIsNoCharacter) {
    EXPECT_EQ(fw::Utf8ToWide("a\xC3\xA9z"), L"a\u00E9z");
    EXPECT_EQ(fw::Utf8ToWide("\xF0\x9F\x98\x80"), L"\U0001F600");
    EXPECT_EQ(fw::Utf8ToWide("\xC0\xAF"), L"\uFFFD\uFFFD");            // overlong
    EXPECT_EQ(fw::Utf8ToWide("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");  // a surrogate
    EXPECT_EQ(fw::Utf8ToWide("\xE2\x82"), L"\uFFFD\uFFFD");            // cut short
    EXPECT_EQ(fw::WideToUtf8(L"\U0001F600\u00E9"), "\xF0\x9F\x98\x80\xC3\xA9");
}
