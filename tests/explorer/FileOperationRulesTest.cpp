// The pure rules behind the list's file operations.
#include <gtest/gtest.h>

#include <set>

#include "explorer/FileOperationRules.h"

TEST(FileOperationRules, NewFolderTakesTheFirstFreeNumber) {
    std::set<std::wstring> existing;
    auto taken = [&](const std::wstring& p) { return existing.count(p) != 0; };
    EXPECT_EQ(FreeNewFolderPath(L"C:\\w\\", L"New Folder", taken), L"C:\\w\\New Folder");
    existing = {L"C:\\w\\New Folder", L"C:\\w\\New Folder(2)"};
    EXPECT_EQ(FreeNewFolderPath(L"C:\\w\\", L"New Folder", taken), L"C:\\w\\New Folder(3)");
    existing = {L"C:\\w\\Nuova cartella", L"C:\\w\\Nuova cartella(3)"};
    EXPECT_EQ(FreeNewFolderPath(L"C:\\w", L"Nuova cartella", taken), L"C:\\w\\Nuova cartella(2)");
}

TEST(FileOperationRules, ViewerByExtensionGroup) {
    struct Case {
        const wchar_t* ext;
        bool nt51;
        const wchar_t* viewer;
    } cases[] = {
        {L".C", false, L"NotePad.exe"},      {L".TXT", true, L"NotePad.exe"},
        {L".PRG", true, L"NotePad.exe"},     {L".DOC", true, L"Write.exe"},
        {L".WRI", false, L"Write.exe"},      {L".BMP", true, L"SYSTEM32\\MSPaint.exe"},
        {L".ICO", false, L"PBrush.exe"},     {L".HTM", true, L"Explorer.exe"},
        {L".HTML", false, L"Explorer.exe"},  {L".JPEG", true, L""},
        {L".txt", true, L""},  // the table is matched exactly, upper-case
        {L"", true, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(ViewerProgramFor(c.ext, c.nt51), c.viewer) << c.ext;
    EXPECT_EQ(ViewerExtensions.size(), 25u);
    EXPECT_STREQ(ViewerExtensions[22], L".ICO");
}

TEST(FileOperationRules, ExtensionAndFolderOfAPath) {
    EXPECT_EQ(UpperExtension(L"C:\\a.b\\page.Htm"), L".HTM");
    EXPECT_EQ(UpperExtension(L"C:\\a.b\\readme"), L"");
    EXPECT_EQ(UpperExtension(L"C:\\x\\b.txt.txt"), L".TXT");
    EXPECT_EQ(FolderPart(L"C:\\docs\\report.final.doc"), L"C:\\docs\\");
    EXPECT_EQ(FolderPart(L"C:\\"), L"C:\\");
    EXPECT_EQ(FolderPart(L"name"), L"");
}

TEST(FileOperationRules, PermanentDeleteQuestionNamesTheFile) {
    EXPECT_EQ(PermanentDeleteQuestion(L"a b.txt"),
              L"Are you sure you want to permanently delete file\r  \"a b.txt\"?");
}

TEST(FileOperationRules, PathListSplitsAtNuls) {
    EXPECT_EQ(SplitPathList(std::wstring(L"C:\\a\0C:\\b c\0", 12)), (std::vector<std::wstring>{L"C:\\a", L"C:\\b c"}));
    EXPECT_EQ(SplitPathList(L"C:\\single"), (std::vector<std::wstring>{L"C:\\single"}));
    EXPECT_TRUE(SplitPathList(L"").empty());
    EXPECT_EQ(QuotedArgument(L"a b.txt"), L"\"a b.txt\"");
    EXPECT_EQ(QuotedArgument(L"ab.txt"), L"ab.txt");
}
