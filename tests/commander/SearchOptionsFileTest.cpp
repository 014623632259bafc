// Where the search options are written and read: the program's folder while it can be
// written, the user's application-data folder otherwise; bad files give the defaults.
#include <gtest/gtest.h>
#include <windows.h>

#include "commander/SearchOptionsFile.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {
TSearchOptions Changed(const wchar_t* directory) {
    TSearchOptions o;
    o.directory = directory;
    o.history = {L"first", L"second"};
    o.noDupes = false;
    return o;
}
}  // namespace

TEST(SearchOptionsFile, TheProgramsFolderWhileItCanBeWritten) {
    TempFolder program, appData;
    TSearchOptionsFile file(program / L"SearchFilesProj.ini", appData / L"TARVO Commander\\SearchFilesProj.ini");
    EXPECT_EQ(file.Load().directory, L"C:\\");
    ASSERT_TRUE(file.Save(Changed(L"D:\\one")));
    EXPECT_TRUE(FileExists(program / L"SearchFilesProj.ini"));
    EXPECT_FALSE(FolderExists(appData / L"TARVO Commander"));
    EXPECT_FALSE(FileExists(program / L"SearchFilesProj.ini.new"));
    TSearchOptions back = file.Load();
    EXPECT_EQ(back.directory, L"D:\\one");
    EXPECT_EQ(back.history, (std::vector<std::wstring>{L"first", L"second"}));
    EXPECT_FALSE(back.noDupes);
}

TEST(SearchOptionsFile, AReadOnlyFileSendsTheOptionsToTheApplicationDataFolder) {
    TempFolder program, appData;
    std::wstring ini = program / L"SearchFilesProj.ini";
    TSearchOptionsFile file(ini, appData / L"TARVO Commander\\SearchFilesProj.ini");
    ASSERT_TRUE(file.Save(Changed(L"D:\\shipped")));
    std::string shipped = ReadFileBytes(ini);
    ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));
    // Until options of the user's own exist, the shipped ones are read.
    EXPECT_EQ(file.Load().directory, L"D:\\shipped");
    ASSERT_TRUE(file.Save(Changed(L"D:\\mine")));
    EXPECT_EQ(ReadFileBytes(ini), shipped);
    EXPECT_TRUE(FileExists(appData / L"TARVO Commander\\SearchFilesProj.ini"));
    EXPECT_EQ(file.Load().directory, L"D:\\mine");
    SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SearchOptionsFile, AFolderThatCannotTakeTheFileSendsThemThereToo) {
    TempFolder appData, program;
    TSearchOptionsFile file(program / L"no such folder\\SearchFilesProj.ini",
                            appData / L"TARVO Commander\\SearchFilesProj.ini");
    ASSERT_TRUE(file.Save(Changed(L"E:\\x")));
    EXPECT_EQ(file.Load().directory, L"E:\\x");
    // Nowhere to write: no options kept, and nothing breaks.
    TSearchOptionsFile nowhere(program / L"none\\SearchFilesProj.ini", program / L"none\\either\\SearchFilesProj.ini");
    std::wstring blocker = program.WriteFile(L"none", "a file where the folder would be");
    EXPECT_FALSE(nowhere.Save(Changed(L"F:\\y")));
    EXPECT_EQ(nowhere.Load().directory, L"C:\\");
    EXPECT_TRUE(FileExists(blocker));
}

TEST(SearchOptionsFile, EmptyOrDamagedFilesGiveTheDefaults) {
    TempFolder program, appData;
    std::wstring ini = program / L"SearchFilesProj.ini";
    TSearchOptionsFile file(ini, appData / L"SearchFilesProj.ini");
    for (const std::string& bytes : {std::string(), std::string(5000, '\0'), std::string("\xFF\xFE\x00", 3),
                                     std::string("[SearchFileMainForm]\nchkNoDupes.Checked=\xFF\xFF\n")}) {
        program.WriteFile(L"SearchFilesProj.ini", bytes);
        TSearchOptions o = file.Load();
        EXPECT_EQ(o.directory, L"C:\\");
        EXPECT_TRUE(o.noDupes);
    }
    // A folder in the file's place.
    DeleteFileW(ini.c_str());
    program.MakeFolder(L"SearchFilesProj.ini");
    EXPECT_EQ(file.Load().fileMask, L"*.*");
}
