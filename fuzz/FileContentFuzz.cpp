// The search window's content test on file bytes as they come from disk, fed in blocks of any
// size, against a plain search of the same bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>

#include "commander/ContentMatcher.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    bool foldCase = input.ConsumeBool();
    size_t blockSize = input.ConsumeIntegralInRange<size_t>(1, 64);
    std::string pattern = input.ConsumeRandomLengthString(40);
    std::vector<uint8_t> pieces = input.ConsumeBytes<uint8_t>(16);
    std::string content = input.ConsumeRemainingBytesAsString();

    TByteFold fold = IdentityFold();
    if (foldCase)
        for (int c = 'a'; c <= 'z'; ++c) fold[static_cast<size_t>(c)] = static_cast<uint8_t>(c - 'a' + 'A');
    auto folded = [&](std::string s) {
        for (char& c : s) c = static_cast<char>(fold[static_cast<uint8_t>(c)]);
        return s;
    };
    std::string text = folded(content.substr(0, content.find('\0')));
    bool expected = !pattern.empty() && text.find(folded(pattern)) != std::string::npos;

    TContentMatcher matcher(pattern, fold, blockSize);
    for (int round = 0; round < 2; ++round) {
        matcher.Reset();
        TContentMatcher::TState state = TContentMatcher::TState::msSearching;
        size_t at = 0, piece = 0;
        while (state == TContentMatcher::TState::msSearching && at < content.size()) {
            size_t n = pieces.empty() ? blockSize : 1 + pieces[piece++ % pieces.size()] % matcher.BlockSize();
            n = std::min(n, content.size() - at);
            std::memcpy(matcher.Block(), content.data() + at, n);
            state = matcher.Feed(n);
            at += n;
        }
        state = matcher.Finish();
        FUZZ_CHECK((state == TContentMatcher::TState::msFound) == expected);
    }
    return 0;
}
