// Which folders a shell operation changes, and which may be gone after it.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "explorer/FolderChanges.h"

namespace {
bool IsTargetFolder(const std::wstring& path) { return path == L"D:\\Target" || path == L"D:\\Target\\Sub"; }
}  // namespace

TEST(FolderChanges, FoldersOfTheSourcesAndOfTheTarget) {
    struct Case {
        UINT operation;
        std::wstring sources, destination;
        std::vector<std::wstring> changed, gone;
    } cases[] = {
        {FO_COPY, L"C:\\A\\f.txt", L"D:\\Target\\f.txt", {L"C:\\A\\", L"D:\\Target\\"}, {}},
        {FO_MOVE, std::wstring(L"C:\\A\\f.txt\0C:\\B\\Sub\0", 21), L"D:\\Target\\Sub",
         {L"C:\\A\\", L"C:\\B\\", L"D:\\Target\\Sub\\", L"D:\\Target\\"}, {L"C:\\A\\f.txt\\", L"C:\\B\\Sub\\"}},
        {FO_DELETE, std::wstring(L"C:\\A\\x\0C:\\a\\y\0\0", 15), L"", {L"C:\\A\\"}, {L"C:\\A\\x\\", L"C:\\a\\y\\"}},
        {FO_RENAME, L"C:\\A\\old", L"C:\\A\\new", {L"C:\\A\\"}, {L"C:\\A\\old\\"}},
        {FO_COPY, L"C:\\f.txt", L"D:\\Target", {L"C:\\", L"D:\\Target\\", L"D:\\"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoldersChangedBy(c.operation, c.sources, c.destination, IsTargetFolder), c.changed) << c.operation;
        EXPECT_EQ(FoldersGoneBy(c.operation, c.sources), c.gone) << c.operation;
    }
}

TEST(FolderChanges, ListenersHearEveryReport) {
    std::vector<std::wstring> heard;
    AddFoldersChangedListener([&](const std::vector<std::wstring>& changed, const std::vector<std::wstring>& gone) {
        heard.insert(heard.end(), changed.begin(), changed.end());
        heard.insert(heard.end(), gone.begin(), gone.end());
    });
    ReportFoldersChanged({L"C:\\A\\"}, {L"C:\\A\\B\\"});
    ReportFoldersChanged({}, {});
    EXPECT_EQ(heard, (std::vector<std::wstring>{L"C:\\A\\", L"C:\\A\\B\\"}));
}
