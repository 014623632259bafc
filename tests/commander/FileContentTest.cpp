// The content test on real files: streamed in blocks, up to the first zero byte, by the
// locale's case rules; files that cannot be read are told apart.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include "commander/FileContent.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

TContentResult ContentOf(const std::wstring& path, const std::wstring& text) {
    auto ansi = AnsiSearchText(text);
    EXPECT_TRUE(ansi.has_value());
    TContentMatcher matcher(*ansi, LocaleLowerCaseFold());
    return FileContainsText(path, matcher, [] { return true; });
}

// Committed private memory (Wine keeps it in PagefileUsage and leaves PrivateUsage at 0).
SIZE_T CommittedBytes() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof(pmc);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc));
    return pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
}

}  // namespace

TEST(FileContent, FindsTextByTheLocaleCaseRules) {
    ASSERT_EQ(GetACP(), 1252u) << "the cases below are Windows-1252 text";
    TempFolder t;
    using enum TContentResult;
    const struct {
        std::string content;
        std::wstring text;
        TContentResult result;
    } cases[] = {
        {"one ABC two", L"abc", crContains},
        {"one abc two", L"ABC", crContains},
        {"one ab c two", L"abc", crMissing},
        {"", L"abc", crMissing},
        {std::string("\0abc", 4), L"abc", crMissing},
        {std::string("abc\0", 4), L"abc", crContains},
        {"LA CITT\xC0 VECCHIA", L"città", crContains},
        {"\xC9T\xC9", L"été", crContains},
        {"citta", L"città", crMissing},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::wstring path = t.WriteFile(L"f" + std::to_wstring(i++) + L".txt", c.content);
        EXPECT_EQ(ContentOf(path, c.text), c.result) << c.content;
    }
}

TEST(FileContent, AMatchAcrossTheReadBlocksOfALargeFileIsFound) {
    TempFolder t;
    TContentMatcher probe("x", IdentityFold());
    size_t block = probe.BlockSize();
    for (size_t at : {block - 3, block - 1, block, 2 * block - 5}) {
        std::string content(3 * block, 'z');
        content.replace(at, 6, "NEEDLE");
        EXPECT_EQ(ContentOf(t.WriteFile(L"big.txt", content), L"needle"), TContentResult::crContains) << at;
    }
}

TEST(FileContent, TheLastBytesOfFilesAroundTheBlockSizeAreRead) {
    TempFolder t;
    TContentMatcher probe("x", IdentityFold());
    size_t block = probe.BlockSize();
    int i = 0;
    for (size_t size : {size_t{6}, block - 1, block, block + 1, 2 * block, 2 * block + 5}) {
        std::string content(size, 'z');
        content.replace(size - 6, 6, "needle");
        std::wstring path = t.WriteFile(L"f" + std::to_wstring(i++) + L".txt", content);
        EXPECT_EQ(ContentOf(path, L"NEEDLE"), TContentResult::crContains) << size;
        content.back() = 'z';
        path = t.WriteFile(L"f" + std::to_wstring(i++) + L".txt", content);
        EXPECT_EQ(ContentOf(path, L"NEEDLE"), TContentResult::crMissing) << size;
    }
}

TEST(FileContent, AFileThatGrowsWhileItIsReadIsReadToItsNewEnd) {
    TempFolder t;
    TContentMatcher probe("x", IdentityFold());
    size_t block = probe.BlockSize();
    std::wstring path = t.WriteFile(L"growing.txt", std::string(block + 10, 'z'));
    HANDLE writer = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    TContentMatcher matcher("needle", IdentityFold());
    // After the first block is read, more comes, among it the text.
    std::string more = std::string(block, 'y') + "needle";
    bool appended = false;
    EXPECT_EQ(FileContainsText(path, matcher,
                               [&] {
                                   if (!appended) {
                                       DWORD w = 0;
                                       appended = WriteFile(writer, more.data(), static_cast<DWORD>(more.size()),
                                                            &w, nullptr) && w == more.size();
                                   }
                                   return true;
                               }),
              TContentResult::crContains);
    EXPECT_TRUE(appended);
    CloseHandle(writer);
}

TEST(FileContent, FilesThatCannotBeReadAreToldApart) {
    TempFolder t;
    std::wstring locked = t.WriteFile(L"locked.txt", "abc");
    HANDLE h = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ContentOf(locked, L"abc"), TContentResult::crUnreadable);
    CloseHandle(h);
    EXPECT_EQ(ContentOf(locked, L"abc"), TContentResult::crContains);
    EXPECT_EQ(ContentOf(t / L"missing.txt", L"abc"), TContentResult::crUnreadable);
    EXPECT_EQ(ContentOf(t.Path(), L"abc"), TContentResult::crUnreadable);
}

TEST(FileContent, ALargeFileIsStreamedWithFlatMemoryAndCanBeStopped) {
    TempFolder t;
    std::wstring path = t / L"large.txt";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::string chunk(1 << 20, 'q');
    for (int i = 0; i < 96; ++i) {
        DWORD w = 0;
        ASSERT_TRUE(WriteFile(h, chunk.data(), static_cast<DWORD>(chunk.size()), &w, nullptr));
    }
    CloseHandle(h);
    chunk = {};
    TContentMatcher matcher("needle", LocaleLowerCaseFold());
    SIZE_T before = CommittedBytes();
    ASSERT_GT(before, 0u);
    SIZE_T most = before;
    int blocks = 0;
    EXPECT_EQ(FileContainsText(path, matcher,
                               [&] {
                                   ++blocks;
                                   most = std::max(most, CommittedBytes());
                                   return true;
                               }),
              TContentResult::crMissing);
    EXPECT_GT(blocks, 96);
    EXPECT_LT(most - before, SIZE_T{4} << 20) << "bytes committed while reading 96 MB";
    // A stop asked for after the first block ends the reading.
    blocks = 0;
    EXPECT_EQ(FileContainsText(path, matcher, [&] { return ++blocks < 1; }), TContentResult::crStopped);
    EXPECT_EQ(blocks, 1);
}

TEST(FileContent, SearchTextsTheCodePageCannotWriteAreNoAnsiText) {
    EXPECT_EQ(AnsiSearchText(L"città"), std::string("citt\xE0"));
    EXPECT_EQ(AnsiSearchText(L""), std::string());
    EXPECT_FALSE(AnsiSearchText(L"Документ").has_value());
    EXPECT_FALSE(AnsiSearchText(L"名前").has_value());
}
