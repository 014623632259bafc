// The pure path, name, path-list and size routines.
#include <gtest/gtest.h>

#include "explorer/PathHelpers.h"

namespace {

struct PathCase {
    std::wstring in;
    std::wstring added;
    std::wstring removed;
};

TEST(PathHelpers, AddAndRemoveBackslash) {
    const PathCase cases[] = {
        {L"", L"", L""},
        {L"C:", L"C:\\", L"C:"},
        {L"C:\\", L"C:\\", L"C:"},
        {L"C:\\a b", L"C:\\a b\\", L"C:\\a b"},
        {L"\\\\server\\share\\", L"\\\\server\\share\\", L"\\\\server\\share"},
        {L"\\", L"\\", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddBackslash(c.in), c.added) << c.in;
        EXPECT_EQ(RemoveBackslash(c.in), c.removed) << c.in;
    }
}

TEST(PathHelpers, JoinPath) {
    const struct {
        std::wstring folder, name, joined;
    } cases[] = {
        {L"C:\\", L"a.txt", L"C:\\a.txt"},
        {L"C:", L"a.txt", L"C:\\a.txt"},
        {L"C:\\dir", L"sub\\b", L"C:\\dir\\sub\\b"},
        {L"", L"a.txt", L""},
        {L"C:\\", L"", L""},
        {L"", L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << L" + " << c.name;
}

TEST(PathHelpers, CollapseBackslashes) {
    const struct {
        std::wstring in, out;
    } cases[] = {
        {L"", L""},
        {L"C:\\\\", L"C:\\"},
        {L"C:\\\\windows\\\\\\system32\\", L"C:\\windows\\system32\\"},
        {L"\\\\server\\\\share", L"\\\\server\\share"},
        {L"\\\\?\\C:\\deep", L"\\\\?\\C:\\deep"},
        {L"My Computer", L"My Computer"},
    };
    for (const auto& c : cases) EXPECT_EQ(CollapseBackslashes(c.in), c.out) << c.in;
}

TEST(PathHelpers, LastCharPos) {
    EXPECT_EQ(LastCharPos(L'\\', L"C:\\a\\b"), 5);
    EXPECT_EQ(LastCharPos(L'\\', L"readme.txt"), 0);
    EXPECT_EQ(LastCharPos(L'\\', L""), 0);
    EXPECT_EQ(LastCharPos(L'\\', L"\\"), 1);
    EXPECT_EQ(LastCharPos(L'.', L"a.b.c"), 4);
}

TEST(PathHelpers, ContainsAnyChar) {
    const std::wstring forbidden = L"\\/:*?\"<>|";
    EXPECT_TRUE(ContainsAnyChar(forbidden, L"a?b"));
    EXPECT_TRUE(ContainsAnyChar(forbidden, L"say \"hi\""));
    EXPECT_FALSE(ContainsAnyChar(forbidden, L"New Folder & more %x% \u00e8\u4e2d"));
    EXPECT_FALSE(ContainsAnyChar(forbidden, L""));
    EXPECT_FALSE(ContainsAnyChar(L"", L"abc"));
}

TEST(PathHelpers, NameWithoutExt) {
    const struct {
        std::wstring path, name;
    } cases[] = {
        {L"C:\\x\\b.txt.txt", L"b.txt"},
        {L"C:\\x\\readme", L"readme"},
        {L"C:\\x.y\\readme", L"readme"},
        {L"plain.doc", L"plain"},
        {L"C:\\x\\.hidden", L""},
        {L"C:\\\u00e8 & 100%\\\u4e2d\u6587 \"q\".txt", L"\u4e2d\u6587 \"q\""},
    };
    for (const auto& c : cases) EXPECT_EQ(NameWithoutExt(c.path), c.name) << c.path;
}

TEST(PathHelpers, LastPathComponentDropsNulAndBackslash) {
    EXPECT_EQ(LastPathComponent(std::wstring(L"C:\\dir\\a.txt\0", 13)), L"a.txt");
    EXPECT_EQ(LastPathComponent(L"C:\\dir\\sub\\"), L"sub");
    EXPECT_EQ(LastPathComponent(L"name"), L"name");
}

TEST(PathHelpers, AppendNulBuildsShellPathLists) {
    EXPECT_EQ(AppendNul(L""), L"");
    EXPECT_EQ(AppendNul(L"C:\\a"), std::wstring(L"C:\\a\0", 5));
    std::wstring once = AppendNul(L"C:\\a");
    EXPECT_EQ(AppendNul(once), once);
    // Two entries, each with its own NUL; the string's terminator is the list's final NUL.
    std::wstring list = AppendNul(L"C:\\a") + AppendNul(L"C:\\b c");
    EXPECT_EQ(AppendNul(list), list);
    EXPECT_EQ(list.size(), 12u);
    EXPECT_EQ(list.c_str()[list.size()], L'\0');
}

TEST(PathHelpers, FormatSizeKB) {
    const struct {
        std::wstring kind;
        int64_t size;
        std::wstring text;
    } cases[] = {
        {L"file", 0, L"0 KB"},
        {L"file", 1, L"1 KB"},
        {L"file", 1023, L"1 KB"},
        {L"file", 1024, L"1 KB"},
        {L"file", 1536, L"1 KB"},
        {L"file", 2047, L"1 KB"},
        {L"file", 2048, L"2 KB"},
        {L"file", 1048576, L"1024 KB"},
        {L"file", 5000000000LL, L"4882812 KB"},
        {L"drv", 1, L"1 KB"},
        {L"dir", 0, L" "},
        {L"DIR", 4096, L" "},
        {L"Dir", 1, L" "},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSizeKB(c.kind, c.size), c.text) << c.kind << L" " << c.size;
}

TEST(PathHelpers, IsWinNT51VersionTestsMajorAndMinorApart) {
    const struct {
        unsigned long platform, major, minor;
        bool result;
    } cases[] = {
        {2, 5, 0, false}, {2, 5, 1, true}, {2, 5, 2, true},  {2, 6, 0, false},
        {2, 6, 1, true},  {2, 10, 0, false}, {1, 5, 1, false}, {2, 4, 10, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWinNT51Version(c.platform, c.major, c.minor), c.result) << c.major << "." << c.minor;
}

}  // namespace
