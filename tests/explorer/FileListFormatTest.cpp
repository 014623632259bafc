// Texts, patterns, masks and the sort order of the file list, without any window.
#include <gtest/gtest.h>

#include "explorer/FileListFormat.h"

namespace {

FILETIME FileTimeOf(int64_t value) {
    return {static_cast<DWORD>(value), static_cast<DWORD>(static_cast<uint64_t>(value) >> 32)};
}

TFileInfo Entry(const std::wstring& name, const std::wstring& kind, int64_t size = 0, const std::wstring& type = L"",
                int64_t lastWrite = 0, const std::wstring& attr = L"") {
    TFileInfo e;
    e.Name = name;
    e.Kind = kind;
    e.Size = size;
    e.TypeName = type;
    e.LastWrite = FileTimeOf(lastWrite);
    e.TimeKey = TimeKeyText(lastWrite, L'.');
    e.AttrText = attr;
    return e;
}

std::vector<std::wstring> Names(const TFlieInfoArr& v) {
    std::vector<std::wstring> out;
    for (const auto& e : v) out.push_back(e.Name);
    return out;
}

constexpr LCID kEnglishUS = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
constexpr LCID kGerman = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
constexpr LCID kKorean = MAKELCID(MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), SORT_DEFAULT);

}  // namespace

TEST(AttributeLetters, FollowTheFixedOrder) {
    EXPECT_EQ(AttributeLetters(FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY |
                               FILE_ATTRIBUTE_ARCHIVE),
              L"ARHS");
    EXPECT_EQ(AttributeLetters(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), L"RH");
    EXPECT_EQ(AttributeLetters(FILE_ATTRIBUTE_DIRECTORY), L"");
}

TEST(SizeText, KilobytesAndBytes) {
    struct Case {
        std::wstring kind;
        int64_t size;
        TFileSize format;
        std::wstring text;
    } cases[] = {
        {L"file", 0, fsKB, L"0 KB"},          {L"file", 1, fsKB, L"1 KB"},
        {L"file", 1536, fsKB, L"1 KB"},       {L"file", 1048576, fsKB, L"1024 KB"},
        {L"file", 5368709120LL, fsKB, L"5242880 KB"},
        {L"dir", 4096, fsKB, L" "},           {L"file", 1536, fsByte, L"1536"},
        {L"file", 5368709120LL, fsByte, L"5368709120"}, {L"dir", 4096, fsByte, L" "},
        {L"DIR", 4096, fsByte, L" "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeText(Entry(L"x", c.kind, c.size), c.format), c.text) << c.kind << " " << c.size;
}

TEST(TimeKeyText, FifteenDigitsInENotationWithTheLocaleSeparator) {
    EXPECT_EQ(TimeKeyText(128429607000000000LL, L'.'), L"1.28429607E17");
    EXPECT_EQ(TimeKeyText(134425519971234560LL, L','), L"1,34425519971235E17");
    EXPECT_EQ(TimeKeyText(999999999999999999LL, L'.'), L"1E18");
    // Below 10^15 the number is written out.
    EXPECT_EQ(TimeKeyText(0, L'.'), L"0");
    EXPECT_EQ(TimeKeyText(123456789012345LL, L'.'), L"123456789012345");
    EXPECT_EQ(TimeKeyText(-128429607000000000LL, L'.'), L"-1.28429607E17");
}

TEST(TimeKeyText, SortsLikeTheTimeItCameFrom) {
    // 1985, 2007 and 2150 (all E17): the text order is the time order.
    std::wstring a = TimeKeyText(121000000000000000LL, L'.');
    std::wstring b = TimeKeyText(128429607000000000LL, L'.');
    std::wstring c = TimeKeyText(172000000000000000LL, L'.');
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

TEST(DatePatterns, TableAndLocale) {
    EXPECT_EQ(DatePatternOf(df_MMddyyyy, kEnglishUS), L"MM/dd/yyyy");
    EXPECT_EQ(DatePatternOf(df_ddMMyy_DE, kEnglishUS), L"dd.MM.yy");
    EXPECT_EQ(DatePatternOf(df_ddMMyy_IT, kEnglishUS), L"dd-MM-yy");
    EXPECT_EQ(DatePatternOf(df_yyMMdd, kEnglishUS), L"yy-MM-dd");
    wchar_t shortDate[80];
    GetLocaleInfoW(kGerman, LOCALE_SSHORTDATE, shortDate, 80);
    EXPECT_EQ(DatePatternOf(df_Customize, kGerman), shortDate);
}

TEST(TimePatterns, CustomizeCutsAtTheMarkerOnTwelveAndTwentyFourHourLocales) {
    wchar_t us[80], de[80];
    GetLocaleInfoW(kEnglishUS, LOCALE_STIMEFORMAT, us, 80);
    GetLocaleInfoW(kGerman, LOCALE_STIMEFORMAT, de, 80);
    ASSERT_EQ(std::wstring(us), L"h:mm:ss tt");
    ASSERT_EQ(std::wstring(de), L"HH:mm:ss");
    DateTimeFormatSettings settings;
    settings.longTimeFormat = L"hh:nn:ss";
    settings.shortTimeFormat = L"hh:nn";
    EXPECT_EQ(TimePatternOf(tfCustomize, kEnglishUS, settings), L"h:mm:ss  AM/PM");
    EXPECT_EQ(TimePatternOf(tfCustomize, kGerman, settings), L"HH:mm:ss AM/PM");
    // A locale whose format starts with the marker.
    wchar_t ko[80];
    GetLocaleInfoW(kKorean, LOCALE_STIMEFORMAT, ko, 80);
    ASSERT_EQ(std::wstring(ko), L"tt h:mm:ss");
    EXPECT_EQ(TimePatternOf(tfCustomize, kKorean, settings), L"h:mm:ss AM/PM");
    EXPECT_EQ(TimePatternOf(tfLongFormat, kGerman, settings), L"hh:nn:ss");
    EXPECT_EQ(TimePatternOf(tfShortFormat, kEnglishUS, settings), L"hh:nn");
}

TEST(MaskPatterns, PartsKeepTheirSpaces) {
    EXPECT_EQ(MaskPatterns(L"*.txt; *.doc"), (std::vector<std::wstring>{L"*.txt", L" *.doc"}));
    EXPECT_EQ(MaskPatterns(L"   "), (std::vector<std::wstring>{L"*.*"}));
    EXPECT_EQ(MaskPatterns(L""), (std::vector<std::wstring>{L"*.*"}));
    EXPECT_EQ(MaskPatterns(L"  a*;b* "), (std::vector<std::wstring>{L"a*", L"b*"}));
    EXPECT_EQ(MaskPatterns(L"*.txt;"), (std::vector<std::wstring>{L"*.txt"}));
    EXPECT_EQ(MaskPatterns(L"*.txt;*.txt"), (std::vector<std::wstring>{L"*.txt", L"*.txt"}));
}

TEST(ParentDirCaption, TrimmedWithOneLeadingSpaceAndIgnoringCase) {
    EXPECT_EQ(NewParentDirCaption(L" Up one level", L"   Cartella superiore  "), L" Cartella superiore");
    EXPECT_EQ(NewParentDirCaption(L" Cartella superiore", L"CARTELLA SUPERIORE "), L" Cartella superiore");
    EXPECT_EQ(NewParentDirCaption(L"", L" Up one level"), L" Up one level");
}

TEST(CaptionWithoutExtension, CutsAtTheLastDot) {
    EXPECT_EQ(CaptionWithoutExtension(L"report.txt"), L"report");
    EXPECT_EQ(CaptionWithoutExtension(L".profile"), L"");
    EXPECT_EQ(CaptionWithoutExtension(L"a.b"), L"a");
    EXPECT_EQ(CaptionWithoutExtension(L"archive.tar.gz"), L"archive.tar");
    EXPECT_EQ(CaptionWithoutExtension(L"README"), L"README");
}

TEST(CompareFileInfo, FoldersFirstAndParentNeverNegated) {
    TFileInfo parent = Entry(L"..", L"dir"), dir = Entry(L"alpha", L"dir"), file = Entry(L"beta", L"file");
    EXPECT_LT(CompareFileInfo(dir, file, 0, false), 0);
    EXPECT_GT(CompareFileInfo(dir, file, 0, true), 0);  // descending: files first
    EXPECT_LT(CompareFileInfo(parent, dir, 0, false), 0);
    EXPECT_LT(CompareFileInfo(parent, dir, 0, true), 0);  // ".." stays ahead of the folders
    EXPECT_EQ(CompareFileInfo(Entry(L"ABC", L"file"), Entry(L"abc", L"file"), 0, false), 0);
}

TEST(CompareFileInfo, TypeColumnPutsEntriesWithoutATypeFirst) {
    TFileInfo none = Entry(L"a", L"file", 0, L""), text = Entry(L"b", L"file", 0, L"Text Document"),
              other = Entry(L"c", L"file", 0, L"text document");
    EXPECT_LT(CompareFileInfo(none, text, 2, false), 0);
    EXPECT_GT(CompareFileInfo(text, none, 2, false), 0);
    EXPECT_EQ(CompareFileInfo(text, other, 2, false), 0);
}

TEST(CompareFileInfo, ModifiedComparesTheTimesNotTheirKeyTexts) {
    // One second apart: the earlier key text "1.334200001E17" is greater than "1.3342000011E17".
    TFileInfo earlier = Entry(L"a", L"file", 0, L"", 133420000100000000LL);
    TFileInfo later = Entry(L"b", L"file", 0, L"", 133420000110000000LL);
    ASSERT_EQ(earlier.TimeKey, L"1.334200001E17");
    ASSERT_EQ(later.TimeKey, L"1.3342000011E17");
    ASSERT_GT(earlier.TimeKey.compare(later.TimeKey), 0);
    EXPECT_LT(CompareFileInfo(earlier, later, 3, false), 0);
    EXPECT_GT(CompareFileInfo(earlier, later, 3, true), 0);
    EXPECT_EQ(CompareFileInfo(earlier, Entry(L"c", L"file", 0, L"", 133420000100000000LL), 3, false), 0);
    TFlieInfoArr v = {later, earlier};
    SortFileInfos(v, 0, 1, 3, false);
    EXPECT_EQ(Names(v), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(SortFileInfos, EachColumnBothWays) {
    TFlieInfoArr v = {
        Entry(L"b.txt", L"file", 300, L"Text", 130000000000000000LL, L"A"),
        Entry(L"Sub", L"dir", 0, L"Folder", 110000000000000000LL, L""),
        Entry(L"..", L"dir", 0, L"", 100000000000000000LL, L""),
        Entry(L"a.doc", L"file", 5000000000LL, L"Document", 120000000000000000LL, L"AR"),
        Entry(L"c.bin", L"file", 10, L"", 140000000000000000LL, L"AH"),
    };
    SortFileInfos(v, 0, 4, 0, false);
    EXPECT_EQ(Names(v), (std::vector<std::wstring>{L"..", L"Sub", L"a.doc", L"b.txt", L"c.bin"}));
    SortFileInfos(v, 0, 4, 0, true);
    EXPECT_EQ(Names(v), (std::vector<std::wstring>{L"..", L"c.bin", L"b.txt", L"a.doc", L"Sub"}));
    SortFileInfos(v, 0, 4, 1, true);
    EXPECT_EQ(Names(v), (std::vector<std::wstring>{L"..", L"a.doc", L"b.txt", L"c.bin", L"Sub"}));
    SortFileInfos(v, 0, 4, 1, false);
    EXPECT_EQ(Names(v)[2], L"c.bin");
    EXPECT_EQ(Names(v)[4], L"a.doc");
    SortFileInfos(v, 0, 4, 2, false);
    EXPECT_EQ(Names(v)[2], L"c.bin");  // no type name sorts first among the files
    SortFileInfos(v, 0, 4, 3, false);
    EXPECT_EQ(Names(v), (std::vector<std::wstring>{L"..", L"Sub", L"a.doc", L"b.txt", L"c.bin"}));
    SortFileInfos(v, 0, 4, 4, false);
    EXPECT_EQ(Names(v)[2], L"b.txt");
}

TEST(SortFileInfos, ParentEntryStaysFirstInEveryColumnAndDirection) {
    // Names that sort before "." by name, sizes below and attribute letters around the parent's.
    TFlieInfoArr v = {
        Entry(L"!bang", L"dir", 0, L"Folder", 110000000000000000LL, L""),
        Entry(L"#hash", L"file", 0, L"", 90000000000000000LL, L""),
        Entry(L"(paren", L"dir", 0, L"", 120000000000000000LL, L"A"),
        Entry(L"..", L"dir", 0, L"", 100000000000000000LL, L""),
        Entry(L"$dollar", L"file", 20, L"Text", 130000000000000000LL, L"AR"),
        Entry(L"&amp", L"dir", 0, L"Folder", 80000000000000000LL, L"H"),
    };
    for (bool byComparison : {false, true})
        for (int column = 0; column < 5; ++column)
            for (bool descending : {false, true}) {
                (byComparison ? SortFileInfosByComparison : SortFileInfos)(v, 0, 5, column, descending);
                EXPECT_EQ(v[0].Name, L"..") << column << descending << byComparison;
                EXPECT_EQ(CompareFileInfo(v[0], v[0], column, descending), 0);
            }
}

TEST(SortFileInfos, LargeArrayEndsInOrder) {
    TFlieInfoArr v;
    for (int i = 0; i < 5000; ++i) v.push_back(Entry(L"f" + std::to_wstring((i * 7919) % 5000), L"file", i));
    SortFileInfos(v, 0, 4999, 1, false);
    for (size_t i = 1; i < v.size(); ++i) ASSERT_LE(v[i - 1].Size, v[i].Size);
}

TEST(SortFileInfos, KeysGiveTheOrderOfTheLocaleComparison) {
    // Names where a locale comparison differs from a plain one: case, accents, hyphens, digits.
    const wchar_t* names[] = {L"co-op", L"coop", L"Coop", L"cote", L"c\u00F4te", L"co\u0302te", L"file10",
                              L"file2", L"File1", L"\u00C4rger", L"Zebra", L"apple", L"_under", L"~tilde",
                              L"a b", L"ab", L"it's", L"its", L"\u00E9t\u00E9", L"ete", L"\u4E2D\u6587", L""};
    const wchar_t* types[] = {L"", L"Text Document", L"text document", L"TEXT", L"\u00C9tude", L"Folder", L"zip"};
    const wchar_t* attrs[] = {L"", L"A", L"AR", L"ARH", L"AS", L"H", L"a"};
    TFlieInfoArr v;
    int n = 0;
    for (const wchar_t* name : names) {
        // Whole seconds apart, so some key texts end early ("1.334200001E17") and sort unlike their times.
        TFileInfo e = Entry(name, n % 5 == 0 ? L"dir" : L"file", (n * 37) % 11, types[n % 7],
                            133420000000000000LL + (n * 7919 % 13) * 10000000LL, attrs[(n * 3) % 7]);
        v.push_back(e);
        ++n;
    }
    v.push_back(Entry(L"..", L"dir"));
    for (int column = 0; column < 5; ++column) {
        for (bool descending : {false, true}) {
            TFlieInfoArr fast = v, reference = v;
            SortFileInfos(fast, 0, static_cast<int>(v.size()) - 1, column, descending);
            SortFileInfosByComparison(reference, 0, static_cast<int>(v.size()) - 1, column, descending);
            EXPECT_EQ(Names(fast), Names(reference)) << "column " << column << (descending ? " descending" : "");
        }
    }
}
