// Reading file-drop blocks that another program wrote: well-formed ones, and ones whose header
// or name list lies about the block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/FileDropData.h"

namespace {

std::wstring Latin1(const std::string& name) {
    std::wstring wide;
    for (unsigned char c : name) wide += static_cast<wchar_t>(c);
    return wide;
}

std::string Word(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
            static_cast<char>(v >> 24)};
}

std::string Header(std::uint32_t offset, bool wide, std::int32_t x = 0, std::int32_t y = 0) {
    return Word(offset) + Word(static_cast<std::uint32_t>(x)) + Word(static_cast<std::uint32_t>(y)) + Word(0) +
           Word(wide ? 1 : 0);
}

std::string Utf16(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}

std::vector<std::wstring> Names(const std::string& block) {
    return fw::ParseFileDropBlock(block.data(), block.size(), Latin1).Files;
}

struct BlockCase {
    const char* what;
    std::string block;
    std::vector<std::wstring> expected;
};

class FileDropBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(FileDropBlockTest, ReadsOnlyWhatTheBlockHolds) {
    EXPECT_EQ(Names(GetParam().block), GetParam().expected) << GetParam().what;
}

using std::string_literals::operator""s;

INSTANTIATE_TEST_SUITE_P(
    Blocks, FileDropBlockTest,
    testing::Values(
        BlockCase{"wide names", Header(20, true) + Utf16(u"C:\\a.txt\0D:\\\u00e8 b\0\0"s), {L"C:\\a.txt", L"D:\\\u00e8 b"}},
        BlockCase{"ANSI names", Header(20, false) + "C:\\one\0C:\\two\0\0"s, {L"C:\\one", L"C:\\two"}},
        BlockCase{"names further on", Header(24, false) + "junk"s + "C:\\x\0\0"s, {L"C:\\x"}},
        BlockCase{"the list ends at its empty name", Header(20, false) + "C:\\x\0\0C:\\never\0\0"s, {L"C:\\x"}},
        BlockCase{"no closing empty name", Header(20, false) + "C:\\x\0"s, {L"C:\\x"}},
        BlockCase{"a last name cut off", Header(20, false) + "C:\\x\0C:\\data\\imp"s, {L"C:\\x"}},
        BlockCase{"a wide name cut off", Header(20, true) + Utf16(u"C:\\x\0C:\\dat"s), {L"C:\\x"}},
        BlockCase{"an odd byte after wide names", Header(20, true) + Utf16(u"C:\\x\0"s) + "\x41"s, {L"C:\\x"}},
        BlockCase{"list offset far outside", Header(0x7FFFFFF0, false) + "C:\\x\0\0"s, {}},
        BlockCase{"list offset at the end", Header(25, false) + "C:\\x\0"s, {}},
        BlockCase{"list offset inside the header", Header(4, false) + "C:\\x\0\0"s, {}},
        BlockCase{"header cut short", Header(20, false).substr(0, 19), {}},
        BlockCase{"empty list", Header(20, true) + "\0\0"s, {}}));

TEST(FileDropBlock, ReadsTheDropPoint) {
    std::string block = Header(20, false, -5, 70000) + "C:\\x\0\0"s;
    fw::TFileDropData data = fw::ParseFileDropBlock(block.data(), block.size(), Latin1);
    EXPECT_EQ(data.X, -5);
    EXPECT_EQ(data.Y, 70000);
    EXPECT_FALSE(data.NonClient);
}

TEST(FileDropBlock, NoBlockHasNoNames) {
    EXPECT_TRUE(fw::ParseFileDropBlock(nullptr, 100, Latin1).Files.empty());
}

TEST(DropEffect, IsTheFirstFourBytes) {
    std::string move = Word(2) + "tail"s;
    EXPECT_EQ(fw::ParseDropEffect(move.data(), move.size()), 2u);
    EXPECT_EQ(fw::ParseDropEffect(move.data(), 4), 2u);
    EXPECT_EQ(fw::ParseDropEffect(move.data(), 3), std::nullopt);
    EXPECT_EQ(fw::ParseDropEffect(nullptr, 4), std::nullopt);
}

}  // namespace
