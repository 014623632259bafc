// Whether a file's text contains a search text, fed block by block: the text is the file's
// bytes up to its first zero byte, compared through a table that folds each byte to one case.
// A match that spans two blocks is found as well.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TByteFold = std::array<uint8_t, 256>;

// The table that changes nothing: comparisons with it are exact.
TByteFold IdentityFold();

class TContentMatcher {
public:
    enum class TState { msSearching, msFound, msNotFound };

    TContentMatcher(std::string_view pattern, const TByteFold& fold, size_t blockSize = 256 * 1024);

    // Begins a new file.
    void Reset();
    // Where the next block is to be read, and how many bytes fit there.
    char* Block() { return buffer_.data() + keep_; }
    size_t BlockSize() const { return blockSize_; }
    // The next `count` bytes of the file are in Block(). msSearching asks for more.
    TState Feed(size_t count);
    // The file has no more bytes.
    TState Finish();
    TState State() const { return state_; }

private:
    size_t Find(const uint8_t* text, size_t size) const;

    std::vector<uint8_t> pattern_;  // folded
    TByteFold fold_;
    std::array<uint32_t, 256> skip_{};
    size_t blockSize_;
    size_t keep_;         // room before the block for the tail of the previous one
    size_t carried_ = 0;  // bytes of that tail there now
    std::vector<char> buffer_;
    TState state_ = TState::msSearching;
};
