#include "commander/ContentMatcher.h"

#include <algorithm>
#include <cstring>

TByteFold IdentityFold() {
    TByteFold f{};
    for (int i = 0; i < 256; ++i) f[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return f;
}

TContentMatcher::TContentMatcher(std::string_view pattern, const TByteFold& fold, size_t blockSize)
    : fold_(fold), blockSize_(std::max<size_t>(blockSize, 1)) {
    for (char c : pattern) pattern_.push_back(fold_[static_cast<uint8_t>(c)]);
    keep_ = pattern_.empty() ? 0 : pattern_.size() - 1;
    buffer_.resize(keep_ + blockSize_);
    // Horspool's shifts on folded bytes: a byte of the text is looked up after folding.
    size_t m = pattern_.size();
    skip_.fill(static_cast<uint32_t>(std::max<size_t>(m, 1)));
    for (size_t i = 0; i + 1 < m; ++i) skip_[pattern_[i]] = static_cast<uint32_t>(m - 1 - i);
    Reset();
}

void TContentMatcher::Reset() {
    carried_ = 0;
    state_ = TState::msSearching;
}

namespace {
// Position of the first zero byte, or size; a word at a time where the data allows.
size_t FirstZero(const uint8_t* p, size_t size) {
    size_t i = 0;
    while (i < size && (reinterpret_cast<uintptr_t>(p + i) & 3)) {
        if (!p[i]) return i;
        ++i;
    }
    for (; i + 4 <= size; i += 4) {
        uint32_t v;
        std::memcpy(&v, p + i, 4);
        if ((v - 0x01010101u) & ~v & 0x80808080u) break;
    }
    for (; i < size; ++i)
        if (!p[i]) return i;
    return size;
}
}  // namespace

size_t TContentMatcher::Find(const uint8_t* text, size_t size) const {
    size_t m = pattern_.size();
    if (m > size) return size;
    const uint8_t* f = fold_.data();
    const uint8_t last = pattern_[m - 1];
    size_t i = 0;
    while (i + m <= size) {
        uint8_t c = f[text[i + m - 1]];
        if (c == last) {
            size_t j = 0;
            while (j + 1 < m && f[text[i + j]] == pattern_[j]) ++j;
            if (j + 1 >= m) return i;
        }
        i += skip_[c];
    }
    return size;
}

TContentMatcher::TState TContentMatcher::Feed(size_t count) {
    if (state_ != TState::msSearching) return state_;
    if (pattern_.empty()) return state_ = TState::msNotFound;
    count = std::min(count, blockSize_);
    auto* block = reinterpret_cast<uint8_t*>(Block());
    size_t zero = FirstZero(block, count);
    bool ended = zero < count;
    // The text is the tail kept from before followed by this block up to a zero byte.
    uint8_t* text = block - carried_;
    size_t size = carried_ + zero;
    if (Find(text, size) < size) return state_ = TState::msFound;
    if (ended) return state_ = TState::msNotFound;
    // Keep the last m-1 bytes just before the next block, where a match may begin.
    size_t tail = std::min(keep_, size);
    std::memmove(buffer_.data() + keep_ - tail, text + size - tail, tail);
    carried_ = tail;
    return state_;
}

TContentMatcher::TState TContentMatcher::Finish() {
    if (state_ == TState::msSearching) state_ = TState::msNotFound;
    return state_;
}
