// File-drop blocks and drop effects as another program may put them on the clipboard.
#include "framework/FileDropData.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto latin1 = [](const std::string& name) { return fuzz::Text(name); };
    fw::TFileDropData drop = fw::ParseFileDropBlock(data, size, latin1);
    size_t bytes = 0;
    for (const std::wstring& name : drop.Files) {
        FUZZ_CHECK(!name.empty());
        FUZZ_CHECK(name.find(L'\0') == std::wstring::npos);
        bytes += name.size() + 1;
    }
    FUZZ_CHECK(drop.Files.empty() || bytes + fw::kFileDropHeaderSize <= size);
    std::optional<uint32_t> effect = fw::ParseDropEffect(data, size);
    FUZZ_CHECK(effect.has_value() == (size >= 4));
    return 0;
}
