// Version comparison, address splitting and the name a download is saved under.
#include <gtest/gtest.h>

#include "about/UpdateRules.h"

namespace {

struct VersionCase {
    const wchar_t* inUse;
    const wchar_t* available;
    TVersionFormat format;
    bool newer;
};

class IsNewerVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(IsNewerVersionTest, Compares) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(IsNewerVersion(c.inUse, c.available, c.format), c.newer) << c.inUse << " vs " << c.available;
}

constexpr auto S = TVersionFormat::vfStandard;
constexpr auto T = TVersionFormat::vfString;
constexpr auto N = TVersionFormat::vfNumber;

INSTANTIATE_TEST_SUITE_P(
    Cases, IsNewerVersionTest,
    testing::Values(VersionCase{L"1.0.0.3", L"1.0.0.10", S, true},  // numbers, not text
                    VersionCase{L"1.0.0.10", L"1.0.0.3", S, false}, VersionCase{L"1.0.0.1", L"1.0.0.1", S, false},
                    VersionCase{L"1.2.0", L"1.2", S, false},   // a missing part counts as 0
                    VersionCase{L"1.2", L"1.2.1", S, false},   // only the parts of the version in use count
                    VersionCase{L"1.2.3", L"1.3", S, true},    // the first different part decides
                    VersionCase{L"1.9.9", L"2.0.0", S, true}, VersionCase{L"2.0", L"1.9", S, false},
                    VersionCase{L"1.3a", L"1.1", S, true},     // a part that is not a number is 0
                    VersionCase{L"1.1", L"1.3a", S, false}, VersionCase{L"0.0.0.0", L"1", S, true},
                    VersionCase{L"1.0", L"1.99999999999", S, false},  // out of range counts as 0
                    VersionCase{L"1.0.0.3", L"1.0.0.10", T, false},   // text order
                    VersionCase{L"1.0a", L"1.0b", T, true}, VersionCase{L"abc", L"ABC", T, false},
                    VersionCase{L"1.5", L"1.25", N, false}, VersionCase{L"1.5", L"1.75", N, true},
                    VersionCase{L"1.5", L"2", N, true}, VersionCase{L"1.5", L"x", N, false},
                    VersionCase{L"", L"2", N, false}, VersionCase{L"1.0.1", L"2", N, false}));

struct UrlCase {
    const wchar_t* url;
    TUrlParts parts;
};

class SplitUrlTest : public testing::TestWithParam<UrlCase> {};

TEST_P(SplitUrlTest, SplitsHostAndPath) { EXPECT_EQ(SplitUrlParts(GetParam().url), GetParam().parts); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitUrlTest,
    testing::Values(UrlCase{L"http://www.example.org/update/info.htm", {L"www.example.org", L"/update/info.htm"}},
                    UrlCase{L"HTTP://Host/Path/File.HTM", {L"Host", L"/Path/File.HTM"}},  // the path keeps its case
                    UrlCase{L"example.org/info.htm", {L"example.org", L"/info.htm"}},
                    UrlCase{L"http://example.org/", {L"example.org", L"/"}},
                    UrlCase{L"http://example.org", {L"", L"example.org"}},  // no "/" after the host
                    UrlCase{L"http://", {L"", L""}},
                    UrlCase{L"http://127.0.0.9:8080/x", {L"127.0.0.9:8080", L"/x"}},
                    // Only a scheme in front is dropped, not one further on.
                    UrlCase{L"host/get?from=http://other/", {L"host", L"/get?from=http://other/"}}));

TEST(WithHttpScheme, AddsTheSchemeWhenMissing) {
    EXPECT_EQ(WithHttpScheme(L""), L"http://");
    EXPECT_EQ(WithHttpScheme(L"www.example.org/info.htm"), L"http://www.example.org/info.htm");
    EXPECT_EQ(WithHttpScheme(L"HTTP://Example.org/a"), L"HTTP://Example.org/a");
    EXPECT_EQ(WithHttpScheme(L"https://example.org/a"), L"http://https://example.org/a");
}

TEST(BareFileName, KeepsOnlyTheLastComponent) {
    EXPECT_EQ(BareFileName(L"setup.exe"), L"setup.exe");
    EXPECT_EQ(BareFileName(L"..\\..\\Windows\\system32\\evil.dll"), L"evil.dll");
    EXPECT_EQ(BareFileName(L"../../etc/x.exe"), L"x.exe");
    EXPECT_EQ(BareFileName(L"C:evil.exe"), L"evil.exe");
    EXPECT_EQ(BareFileName(L"\\\\server\\share\\up.msi"), L"up.msi");
    for (const wchar_t* none : {L"", L".", L"..", L"dir\\", L"a/..", L". .", L"CON", L"nul.txt", L"com1", L"LPT9.exe"})
        EXPECT_EQ(BareFileName(none), L"") << none;
    EXPECT_EQ(BareFileName(L"console.exe"), L"console.exe");
}

TEST(ParseContentLength, AcceptsPlainDecimalNumbersOnly) {
    EXPECT_EQ(ParseContentLength(L"0"), 0);
    EXPECT_EQ(ParseContentLength(L"1025"), 1025);
    EXPECT_EQ(ParseContentLength(L"2147483647"), 2147483647);
    for (const wchar_t* bad : {L"", L"abc", L"12a", L"-5", L" 5", L"2147483648", L"99999999999", L"1e3"})
        EXPECT_FALSE(ParseContentLength(bad).has_value()) << bad;
}

}  // namespace
