// The pure rules of the checked file work: refused names, targets inside their source, the
// shell's own result codes, and the check that a target holds what its source held.
#include <gtest/gtest.h>

#include <map>

#include "explorer/FileWorkRules.h"

TEST(FileWorkRules, NewNamesThatAreRefused) {
    struct Case {
        const wchar_t* name;
        TNameProblem problem;
    } cases[] = {
        {L"report 2026.txt", npNone},
        {L"\u00e8 \u4e2d\u6587.doc", npNone},
        {L".profile", npNone},
        {L"console.txt", npNone},
        {L"COM10", npNone},
        {L"", npEmpty},
        {L"r*.txt", npInvalidCharacter},
        {L"a?b", npInvalidCharacter},
        {L"x:y", npInvalidCharacter},
        {L"a\\b", npInvalidCharacter},
        {L"a/b", npInvalidCharacter},
        {L"say \"hi\"", npInvalidCharacter},
        {L"<a>", npInvalidCharacter},
        {L"a|b", npInvalidCharacter},
        {L"tab\there", npInvalidCharacter},
        {L"con", npReservedName},
        {L"CON", npReservedName},
        {L"nul.txt", npReservedName},
        {L"Lpt1", npReservedName},
        {L"com9.tar.gz", npReservedName},
        {L"aux .txt", npReservedName},
        {L"name.", npTrailingDotOrSpace},
        {L"name ", npTrailingDotOrSpace},
        {L"..", npTrailingDotOrSpace},
    };
    for (const Case& c : cases) EXPECT_EQ(NewNameProblem(c.name), c.problem) << testing::PrintToString(std::wstring(c.name));
}

TEST(FileWorkRules, TargetInsideItsSource) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* path;
        bool inside;
    } cases[] = {
        {L"C:\\a", L"C:\\a", true},
        {L"C:\\a\\", L"c:\\A", true},
        {L"C:\\a", L"C:\\a\\b\\c\\", true},
        {L"C:\\a", L"C:\\ab", false},
        {L"C:\\a b", L"C:\\a", false},
        {L"C:\\a\\b", L"C:\\a", false},
        {L"C:\\", L"C:\\x", true},
        {L"", L"C:\\x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameOrInsideFolder(c.folder, c.path), c.inside)
            << testing::PrintToString(std::wstring(c.folder)) << " " << testing::PrintToString(std::wstring(c.path));
    EXPECT_TRUE(SamePath(L"C:\\A\\b.TXT", L"c:\\a\\B.txt"));
    EXPECT_FALSE(SamePath(L"C:\\a\\b.txt", L"C:\\a\\b.txt2"));
}

TEST(FileWorkRules, ShellCodesHaveTextsOthersAreLeftToTheSystem) {
    EXPECT_EQ(ShellResultText(0x76), L"The destination folder is a subfolder of the source folder.");
    EXPECT_FALSE(ShellResultText(0x402).empty());
    EXPECT_TRUE(ShellResultText(0).empty());
    EXPECT_TRUE(ShellResultText(5).empty());  // a system code: its text is the system's
}

TEST(FileWorkRules, TargetMustHoldEverythingOfItsSource) {
    const TManifest manifest = {
        {L"", true, 0}, {L"a.txt", false, 5}, {L"sub", true, 0}, {L"sub\\b.bin", false, 70000}};
    std::map<std::wstring, TDiskEntry> disk = {
        {L"T:\\f", {true, 0}}, {L"T:\\f\\a.txt", {false, 5}}, {L"T:\\f\\sub", {true, 0}},
        {L"T:\\f\\sub\\b.bin", {false, 70000}}, {L"T:\\f\\extra.txt", {false, 1}}};
    auto lookup = [&](const std::wstring& p) -> std::optional<TDiskEntry> {
        auto it = disk.find(p);
        return it == disk.end() ? std::nullopt : std::optional<TDiskEntry>(it->second);
    };
    EXPECT_FALSE(FirstMissing(manifest, L"T:\\f", lookup));
    EXPECT_EQ(ManifestBytes(manifest), 70005);

    disk[L"T:\\f\\sub\\b.bin"].size = 65536;  // truncated
    ASSERT_TRUE(FirstMissing(manifest, L"T:\\f", lookup));
    EXPECT_EQ(FirstMissing(manifest, L"T:\\f", lookup)->relativePath, L"sub\\b.bin");

    disk[L"T:\\f\\sub\\b.bin"].size = 70000;
    disk[L"T:\\f\\a.txt"].folder = true;  // another kind under the name
    EXPECT_EQ(FirstMissing(manifest, L"T:\\f", lookup)->relativePath, L"a.txt");

    disk.erase(L"T:\\f");
    EXPECT_EQ(FirstMissing(manifest, L"T:\\f", lookup)->relativePath, L"");
    EXPECT_EQ(ManifestPath(L"T:\\f\\", {L"sub\\b.bin", false, 0}), L"T:\\f\\sub\\b.bin");
}
