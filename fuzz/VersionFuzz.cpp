// Version texts from the update page against the version in use, and the version text made
// from any fixed file-version record.
#include <fuzzer/FuzzedDataProvider.h>

#include "about/FileVersionRecord.h"
#include "about/UpdateRules.h"
#include "fuzz/FuzzInput.h"

namespace {

constexpr TVersionFormat kFormats[] = {TVersionFormat::vfStandard, TVersionFormat::vfString,
                                       TVersionFormat::vfNumber};

// The four numbers of a version text, which must be plain unsigned decimals of 16 bits.
void CheckVersionText(const std::wstring& text, uint32_t ms, uint32_t ls) {
    const uint32_t expected[] = {ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        size_t end = i < 3 ? text.find(L'.', at) : text.size();
        FUZZ_CHECK(end != std::wstring::npos && end > at && end - at <= 5);
        uint32_t v = 0;
        for (size_t k = at; k < end; ++k) {
            FUZZ_CHECK(text[k] >= L'0' && text[k] <= L'9');
            v = v * 10 + static_cast<uint32_t>(text[k] - L'0');
        }
        FUZZ_CHECK(v == expected[i]);
        FUZZ_CHECK(end - at == 1 || text[at] != L'0');
        at = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    TFileVersionRecord record;
    record.FileVersionMS = input.ConsumeIntegral<uint32_t>();
    record.FileVersionLS = input.ConsumeIntegral<uint32_t>();
    std::wstring inUse = fuzz::Text(input.ConsumeRandomLengthString(256));
    std::wstring available = fuzz::Text(input.ConsumeRemainingBytesAsString());

    for (TVersionFormat format : kFormats) {
        FUZZ_CHECK(!IsNewerVersion(inUse, inUse, format));
        FUZZ_CHECK(!IsNewerVersion(available, available, format));
        FUZZ_CHECK(!(IsNewerVersion(inUse, available, format) && IsNewerVersion(available, inUse, format)));
    }

    std::wstring text = FileVersionText(record);
    CheckVersionText(text, record.FileVersionMS, record.FileVersionLS);
    FUZZ_CHECK(!IsNewerVersion(text, text, TVersionFormat::vfStandard));
    if ((record.FileVersionLS & 0xFFFF) != 0xFFFF) {
        TFileVersionRecord next = record;
        ++next.FileVersionLS;
        FUZZ_CHECK(IsNewerVersion(text, FileVersionText(next), TVersionFormat::vfStandard));
        FUZZ_CHECK(!IsNewerVersion(FileVersionText(next), text, TVersionFormat::vfStandard));
    }
    IsNewerVersion(text, available, TVersionFormat::vfStandard);
    return 0;
}
