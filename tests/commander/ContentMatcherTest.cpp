// The block-by-block text matcher of the content search, with folding tables of its own.
#include <gtest/gtest.h>

#include <string>

#include "commander/ContentMatcher.h"

namespace {

TByteFold AsciiLowerFold() {
    TByteFold f = IdentityFold();
    for (int c = 'A'; c <= 'Z'; ++c) f[static_cast<size_t>(c)] = static_cast<uint8_t>(c + 32);
    return f;
}

// Feeds the text in blocks of the matcher's size, as the file reader does.
TContentMatcher::TState FeedAll(TContentMatcher& m, const std::string& text) {
    m.Reset();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t n = std::min(m.BlockSize(), text.size() - pos);
        std::copy_n(text.data() + pos, n, m.Block());
        pos += n;
        if (auto s = m.Feed(n); s != TContentMatcher::TState::msSearching) return s;
    }
    return m.Finish();
}

bool Contains(const std::string& pattern, const std::string& text, size_t block) {
    TContentMatcher m(pattern, AsciiLowerFold(), block);
    return FeedAll(m, text) == TContentMatcher::TState::msFound;
}

}  // namespace

TEST(ContentMatcher, FindsTheTextWithoutRegardToCase) {
    const struct {
        std::string pattern, text;
        bool found;
    } cases[] = {
        {"abc", "xx ABC yy", true},
        {"ABC", "xx abc yy", true},
        {"abc", "xx ab c", false},
        {"abc", "", false},
        {"abc", "ab", false},
        {"a", "A", true},
        {"needle", "haystack with a needl", false},
        {"needle", "needle at the start", true},
        {"needle", "at the end: NEEDLE", true},
        {"aab", "aaaaaaab", true},
        {"abab", "abaabab", true},
    };
    for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{4096}})
        for (const auto& c : cases)
            EXPECT_EQ(Contains(c.pattern, c.text, block), c.found)
                << c.pattern << " in " << c.text << " block " << block;
}

TEST(ContentMatcher, FindsAMatchAcrossEveryBlockBoundary) {
    std::string text(100, '.');
    for (size_t at = 0; at + 6 <= text.size(); ++at) {
        std::string t = text;
        t.replace(at, 6, "NeEdLe");
        for (size_t block : {size_t{4}, size_t{5}, size_t{16}, size_t{64}})
            EXPECT_TRUE(Contains("needle", t, block)) << "at " << at << " block " << block;
    }
}

TEST(ContentMatcher, TheTextEndsAtTheFirstZeroByte) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        bool found;
    } cases[] = {
        {"\0abc"s, false},
        {"abc\0"s, true},
        {"ab\0c abc"s, false},
        {"x abc\0 abc"s, true},
        {"xx\0"s + std::string(5000, 'a') + "abc"s, false},
    };
    for (size_t block : {size_t{2}, size_t{3}, size_t{1024}})
        for (const auto& c : cases) EXPECT_EQ(Contains("abc", c.text, block), c.found) << block;
}

TEST(ContentMatcher, StopsAskingForBlocksOnceDecided) {
    TContentMatcher m("abc", AsciiLowerFold(), 4);
    std::copy_n("zabc", 4, m.Block());
    EXPECT_EQ(m.Feed(4), TContentMatcher::TState::msFound);
    EXPECT_EQ(m.Feed(4), TContentMatcher::TState::msFound);
    m.Reset();
    std::copy_n("z\0bc", 4, m.Block());
    EXPECT_EQ(m.Feed(4), TContentMatcher::TState::msNotFound);
    m.Reset();
    std::copy_n("zzzz", 4, m.Block());
    EXPECT_EQ(m.Feed(4), TContentMatcher::TState::msSearching);
    EXPECT_EQ(m.Finish(), TContentMatcher::TState::msNotFound);
}

TEST(ContentMatcher, FoldsEveryByteThroughItsTable) {
    // Bytes above 127 fold only as the table says: here 0xC0 and 0xE0 are one letter.
    TByteFold fold = AsciiLowerFold();
    fold[0xC0] = 0xE0;
    TContentMatcher m("citt\xE0", fold, 8);
    EXPECT_EQ(FeedAll(m, "CITT\xC0 vecchia"), TContentMatcher::TState::msFound);
    EXPECT_EQ(FeedAll(m, "citt\xE1"), TContentMatcher::TState::msNotFound);
    TContentMatcher exact("abc", IdentityFold(), 8);
    EXPECT_EQ(FeedAll(exact, "ABC"), TContentMatcher::TState::msNotFound);
    EXPECT_EQ(FeedAll(exact, "abc"), TContentMatcher::TState::msFound);
}
