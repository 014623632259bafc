// Search masks as typed into the search window or kept in its options file, against names as
// they come from disk.
#include <fuzzer/FuzzedDataProvider.h>

#include "commander/FileMask.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::wstring name = fuzz::Text(input.ConsumeRandomLengthString(300));
    std::wstring text = fuzz::Text(input.ConsumeRemainingBytesAsString());

    for (const std::wstring& mask : SplitMasks(text)) {
        FUZZ_CHECK(!mask.empty());
        FUZZ_CHECK(mask.find_first_of(L";\r\n") == std::wstring::npos);
        FUZZ_CHECK(mask.front() != L' ' && mask.back() != L' ' && mask.front() != L'\t' && mask.back() != L'\t');
        bool matches = MatchesMask(name, mask);
        if (MatchesEverything(mask)) FUZZ_CHECK(matches);
        if (mask.find_first_of(L"*?") == std::wstring::npos) FUZZ_CHECK(matches == (name == mask));
        // A star more in front never loses a match.
        if (matches) FUZZ_CHECK(MatchesMask(name, L"*" + mask));
    }
    FUZZ_CHECK(MatchesMask(name, L"*"));
    FUZZ_CHECK(MatchesMask(name, name) || name.find_first_of(L"*?") != std::wstring::npos);
    std::wstring any(name.size(), L'?');
    FUZZ_CHECK(MatchesMask(name, any));
    return 0;
}
