// Reading the update information page: meta lines, their limits, and the values they fill.
#include <gtest/gtest.h>

#include "about/PageDecoding.h"
#include "about/UpdateInfo.h"

namespace {

struct ContentCase {
    const wchar_t* line;
    std::wstring expected;
};

class ExtractContentTest : public testing::TestWithParam<ContentCase> {};

TEST_P(ExtractContentTest, TakesTheFirstQuotedValue) {
    EXPECT_EQ(ExtractContent(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExtractContentTest,
    testing::Values(ContentCase{L"<META NAME=\"updVersion\" CONTENT=\"1.2.3\">", L"1.2.3"},
                    // The attribute name in any case; the value keeps its own case.
                    ContentCase{L"<meta NAME=\"x\" content=\"MiXeD Case\">", L"MiXeD Case"},
                    ContentCase{L"<META NAME=\"x\" Content=\"  spaced  \">", L"  spaced  "},
                    ContentCase{L"<META NAME=\"x\" CONTENT=\"\">", L""},
                    ContentCase{L"CONTENT=\"first\" CONTENT=\"second\"", L"first"},
                    ContentCase{L"<META NAME=\"x\" CONTENT='single'>", L""},
                    ContentCase{L"<META NAME=\"x\" CONTENT = \"spaced\">", L""},
                    ContentCase{L"<META NAME=\"x\" CONTENT=\"unterminated", L""},
                    // No CONTENT= at all gives nothing rather than some part of the line.
                    ContentCase{L"<META NAME=\"updVersion\" VALUE=\"1.0\">", L""},
                    ContentCase{L"", L""}));

TEST(ExtractContent, ValueLimitIs254Characters) {
    std::wstring v254(254, L'a'), v255(255, L'b'), v300(300, L'c');
    EXPECT_EQ(ExtractContent(L"CONTENT=\"" + v254 + L"\""), v254);
    EXPECT_EQ(ExtractContent(L"CONTENT=\"" + v255 + L"\""), L"");
    EXPECT_EQ(ExtractContent(L"CONTENT=\"" + v300 + L"\">"), L"");
}

struct ParseCase {
    const char* what;
    std::vector<std::wstring> lines;
    TUpdateInfoValues expected;
};

class ParseInfoTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseInfoTest, FillsTheValues) {
    EXPECT_EQ(ParseInfoLines(GetParam().lines, TTagInfo{}), GetParam().expected) << GetParam().what;
}

TUpdateInfoValues Values(std::wstring product, std::wstring version) {
    TUpdateInfoValues v;
    v.Product = std::move(product);
    v.Version = std::move(version);
    return v;
}

TUpdateInfoValues AllEight() {
    TUpdateInfoValues v;
    v.Product = L"TARVO Commander";
    v.Version = L"1.0.0.2";
    v.Author = L"Morvath";
    v.Email = L"info@example.org";
    v.Download = L"http://example.org/setup.exe";
    v.ClientFileName = L"setup.exe";
    v.Redirection = L"http://example.org/other.htm";
    v.RunParameters = L"/silent";
    return v;
}

const std::wstring kTail = L"\">";

INSTANTIATE_TEST_SUITE_P(
    Pages, ParseInfoTest,
    testing::Values(
        ParseCase{"version and product on separate lines, in any order",
                  {L"<html>", L"<META NAME=\"updVersion\" CONTENT=\"2.0\">", L"<body>",
                   L"<META NAME=\"updProduct\" CONTENT=\"TARVO\">"},
                  Values(L"TARVO", L"2.0")},
        ParseCase{"all eight tags",
                  {L"<META NAME=\"updProduct\" CONTENT=\"TARVO Commander\">",
                   L"<META NAME=\"updVersion\" CONTENT=\"1.0.0.2\">", L"<META NAME=\"updAuthor\" CONTENT=\"Morvath\">",
                   L"<META NAME=\"updEmail\" CONTENT=\"info@example.org\">",
                   L"<META NAME=\"updDownload\" CONTENT=\"http://example.org/setup.exe\">",
                   L"<META NAME=\"updClientSideName\" CONTENT=\"setup.exe\">",
                   L"<META NAME=\"updRedirection\" CONTENT=\"http://example.org/other.htm\">",
                   L"<META NAME=\"updRunParameters\" CONTENT=\"/silent\">"},
                  AllEight()},
        ParseCase{"two meta elements on one line: the first name with the first content",
                  {L"<META NAME=\"updVersion\" CONTENT=\"3.0\"><META NAME=\"updProduct\" CONTENT=\"P\">"},
                  Values(L"", L"3.0")},
        ParseCase{"the same tag twice: the later line wins",
                  {L"<META NAME=\"updVersion\" CONTENT=\"1.0\">", L"<META NAME=\"updVersion\" CONTENT=\"1.1\">"},
                  Values(L"", L"1.1")},
        ParseCase{"tag names match in their own case only",
                  {L"<META NAME=\"UPDVERSION\" CONTENT=\"9.9\">", L"<META NAME=\"updproduct\" CONTENT=\"P\">"},
                  Values(L"", L"")},
        ParseCase{"malformed elements are ignored",
                  {L"<meta name=\"updVersion\" content=\"1.0\">", L"<META NAME = \"updVersion\" CONTENT=\"1.0\">",
                   L"<META NAME='updVersion' CONTENT='1.0'>", L"<META NAME=\"updProduct\" CONTENT=\"P\">"},
                  Values(L"P", L"")},
        ParseCase{"CR, LF and CR LF all end lines",
                  SplitLines(L"<META NAME=\"updVersion\" CONTENT=\"1\">\r<META NAME=\"updProduct\" "
                             L"CONTENT=\"A\">\n<META NAME=\"updAuthor\" CONTENT=\"B\">\r\nx"),
                  [] {
                      TUpdateInfoValues v = Values(L"A", L"1");
                      v.Author = L"B";
                      return v;
                  }()},
        ParseCase{"a tag name of 255 characters names nothing",
                  {L"<META NAME=\"" + std::wstring(255, L'n') + L"\" CONTENT=\"x\">"}, Values(L"", L"")},
        ParseCase{"a value far past the limit is empty; the short one beside it survives",
                  {L"<META NAME=\"updVersion\" CONTENT=\"" + std::wstring(5000, L'9') + kTail,
                   L"<META NAME=\"updProduct\" CONTENT=\"" + std::wstring(254, L'p') + kTail},
                  Values(std::wstring(254, L'p'), L"")}));

TEST(ParseInfo, ConfiguredTagNamesReplaceTheDefaults) {
    TTagInfo tags;
    tags.Version = L"ver";
    std::vector<std::wstring> lines = {L"<META NAME=\"ver\" CONTENT=\"5\">", L"<META NAME=\"updVersion\" CONTENT=\"6\">"};
    EXPECT_EQ(ParseInfoLines(lines, tags).Version, L"5");
}

TEST(SplitLines, KeepsEmptyLinesBetweenBreaks) {
    EXPECT_EQ(SplitLines(L"a\r\n\r\nb\n"), (std::vector<std::wstring>{L"a", L"", L"b"}));
    EXPECT_EQ(SplitLines(L""), std::vector<std::wstring>{});
    EXPECT_EQ(SplitLines(L"\n\r"), (std::vector<std::wstring>{L"", L""}));
}

TEST(DecodePage, ReadsUtf8AndFallsBackToTheAnsiCodePage) {
    EXPECT_EQ(DecodePage("Citt\xC3\xA0"), L"Citt\u00E0");
    // Not valid UTF-8: taken byte by byte in the ANSI code page, nothing is lost.
    EXPECT_EQ(DecodePage("Citt\xE0").size(), 5u);
    EXPECT_EQ(DecodePage(""), L"");
}

}  // namespace
