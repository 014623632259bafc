// Theme detection: the theme library's references, the theme state asked anew, file versions.
#include <gtest/gtest.h>
#include <windows.h>
#include <uxtheme.h>

#include "explorer/ThemeSupport.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

TEST(ThemeSupport, FileVersions) {
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const int32_t kernel = GetFileVersionMS(std::wstring(system) + L"\\kernel32.dll");
    EXPECT_GT(kernel, 0);
    EXPECT_GE(kernel >> 16, 5);
    TempFolder tmp;
    EXPECT_EQ(GetFileVersionMS(tmp.WriteFile(L"plain.txt", "no version here")), -1);
    EXPECT_EQ(GetFileVersionMS(tmp / L"missing.dll"), -1);
    EXPECT_EQ(GetFileVersionMS(L""), -1);
}

TEST(ThemeSupport, ComCtlVersionIsReadOnceAndKept) {
    const int32_t version = ComCtlVersion();
    EXPECT_NE(version, 0);
    EXPECT_EQ(ComCtlVersion(), version);
    if (version != -1) {
        EXPECT_GE(version >> 16, 4);
    }
}

TEST(ThemeSupport, ThemedControlsNeedThemesAndCommonControls6) {
    // Start-up took one reference; the answer follows the theme state of the moment.
    ASSERT_TRUE(LoadThemeLibrary());
    FreeThemeLibrary();
    EXPECT_EQ(ThemedControlsInUse(), ThemesAvailable() && ComCtlVersion() >= 0x60000);
    EXPECT_EQ(ThemesAvailable(), IsAppThemed() && IsThemeActive());
}

TEST(ThemeSupport, ThemesSwitchedOffAndOnWhileRunning) {
    const DWORD before = GetThemeAppProperties();
    if (!ThemesAvailable()) GTEST_SKIP() << "themes are off on this system";
    SetThemeAppProperties(0);
    if (IsAppThemed()) {
        SetThemeAppProperties(before);
        GTEST_SKIP() << "this platform keeps the program themed (Wine)";
    }
    EXPECT_FALSE(ThemesAvailable());
    EXPECT_FALSE(ThemedControlsInUse());
    SetThemeAppProperties(before);
    EXPECT_TRUE(ThemesAvailable());
    EXPECT_EQ(ThemedControlsInUse(), ComCtlVersion() >= 0x60000);
}

TEST(ThemeSupport, WithoutTheLibraryNothingIsThemedAndNothingFails) {
    // Start-up holds the one reference; giving it back releases the library.
    ASSERT_TRUE(ThemesAvailable()) << "themes are off on this system";
    FreeThemeLibrary();
    EXPECT_FALSE(ThemesAvailable());
    EXPECT_FALSE(ThemedControlsInUse());
    // More frees than loads do not run the count below zero: one load and one free release it.
    FreeThemeLibrary();
    FreeThemeLibrary();
    EXPECT_TRUE(LoadThemeLibrary());
    EXPECT_TRUE(ThemesAvailable());
    FreeThemeLibrary();
    EXPECT_FALSE(ThemesAvailable());
    // Each load takes a reference; the library stays until the last one goes.
    EXPECT_TRUE(LoadThemeLibrary());
    EXPECT_TRUE(LoadThemeLibrary());
    FreeThemeLibrary();
    EXPECT_TRUE(ThemesAvailable());
    // As the program had it: one reference from start.
}

}  // namespace
