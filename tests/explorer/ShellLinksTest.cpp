// Shortcut files written and read through the shell link object.
#include <gtest/gtest.h>

#include "explorer/ShellLinks.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

TEST(ShellLinks, DesktopShortcutIsNamedWithoutTheLastExtension) {
    EXPECT_EQ(DesktopShortcutPath(L"C:\\Desk\\", L"C:\\docs\\report.final.doc"), L"C:\\Desk\\report.final.lnk");
    EXPECT_EQ(DesktopShortcutPath(L"C:\\Desk", L"C:\\docs\\readme"), L"C:\\Desk\\readme.lnk");
    EXPECT_EQ(DesktopShortcutPath(L"C:\\Desk\\", L"C:\\docs\\folder.v2"), L"C:\\Desk\\folder.lnk");
}

TEST(ShellLinks, DesktopShortcutNeverReplacesItsOwnTarget) {
    auto takenUpTo = [](int last) {
        return [last](const std::wstring& path) {
            for (int n = 2; n <= last; ++n)
                if (path == L"C:\\Desk\\link (" + std::to_wstring(n) + L").lnk") return true;
            return false;
        };
    };
    EXPECT_EQ(DesktopShortcutPath(L"C:\\Desk", L"C:\\docs\\link.lnk", takenUpTo(0)), L"C:\\Desk\\link.lnk");
    EXPECT_EQ(DesktopShortcutPath(L"C:\\Desk", L"C:\\Desk\\link.lnk", takenUpTo(0)), L"C:\\Desk\\link (2).lnk");
    EXPECT_EQ(DesktopShortcutPath(L"C:\\Desk\\", L"c:\\desk\\link.LNK", takenUpTo(3)), L"C:\\Desk\\link (4).lnk");
    // Another file of the shortcut's name is overwritten, as before.
    EXPECT_EQ(DesktopShortcutPath(L"C:\\Desk", L"C:\\Desk\\link.txt", takenUpTo(5)), L"C:\\Desk\\link.lnk");
}

class ShellLinkNames : public testing::TestWithParam<const wchar_t*> {};

TEST_P(ShellLinkNames, ShortcutIsWrittenAndReadBack) {
    TempFolder tmp;
    std::wstring folder = tmp.MakeFolder(GetParam());
    std::wstring target = tmp.WriteFile(std::wstring(GetParam()) + L"\\report.final.doc", "text");
    std::wstring desktop = tmp.MakeFolder(L"Desktop");
    std::wstring link = DesktopShortcutPath(desktop, target);
    EXPECT_EQ(link, desktop + L"\\report.final.lnk");

    ASSERT_TRUE(SaveShortcut(link, target, folder + L"\\", L"report.final"));
    ASSERT_TRUE(FileExists(link));
    TShellLinkInfo info = ReadShortcut(link);
    EXPECT_EQ(info.target, target);
    EXPECT_EQ(info.workingDirectory, folder + L"\\");
    EXPECT_EQ(info.description, L"report.final");
    EXPECT_EQ(ResolveShortcut(link, nullptr), target);

    // An existing shortcut is overwritten.
    std::wstring other = tmp.WriteFile(L"other.txt", "x");
    ASSERT_TRUE(SaveShortcut(link, other, tmp.Path() + L"\\", L"other"));
    EXPECT_EQ(ResolveShortcut(link, nullptr), other);
}

INSTANTIATE_TEST_SUITE_P(Names, ShellLinkNames,
                         testing::Values(L"docs", L"my docs", L"it's & 100%", L".hidden dots",
                                         L"\u00e8\u00e0 \u4e2d\u6587 \u0444\u0430\u0439\u043b"));

TEST(ShellLinks, UnreadableShortcutGivesEmptyTarget) {
    TempFolder tmp;
    EXPECT_EQ(ResolveShortcut(tmp / L"missing.lnk", nullptr), L"");
    std::wstring notALink = tmp.WriteFile(L"plain.lnk", "this is not a shell link");
    EXPECT_EQ(ResolveShortcut(notALink, nullptr), L"");
    EXPECT_EQ(ReadShortcut(notALink).target, L"");
}

TEST(ShellLinks, SavingIntoAMissingFolderFails) {
    TempFolder tmp;
    std::wstring target = tmp.WriteFile(L"a.txt", "x");
    EXPECT_FALSE(SaveShortcut(tmp / L"no such folder\\a.lnk", target, tmp.Path() + L"\\", L"a"));
}
