// "SearchFilesProj.ini" in any state a disk or another program may leave it: read, written back
// and read again.
#include "commander/SearchOptions.h"
#include "framework/IniText.h"
#include "fuzz/FuzzInput.h"

namespace {

bool SameOptions(const TSearchOptions& a, const TSearchOptions& b) {
    return a.hasPlacement == b.hasPlacement && (!a.hasPlacement || (a.left == b.left && a.top == b.top &&
                                                                     a.width == b.width && a.height == b.height)) &&
           a.windowState == b.windowState && a.fileMask == b.fileMask && a.recursive == b.recursive &&
           a.directory == b.directory && a.history == b.history && a.containText == b.containText &&
           a.clearList == b.clearList && a.noDupes == b.noDupes && a.include == b.include && a.exclude == b.exclude;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    TSearchOptions options = ReadSearchOptions(bytes);
    FUZZ_CHECK(options.include != options.exclude);
    FUZZ_CHECK(options.windowState == 0 || options.windowState == 2);
    // What the window keeps comes back as it was. The first writing may change what no text
    // can hold (a lone UTF-16 surrogate becomes U+FFFD); from then on nothing changes.
    TSearchOptions once = ReadSearchOptions(WriteSearchOptions(options));
    FUZZ_CHECK(once.history.size() == options.history.size());
    std::string written = WriteSearchOptions(once);
    TSearchOptions again = ReadSearchOptions(written);
    FUZZ_CHECK(SameOptions(once, again));
    FUZZ_CHECK(WriteSearchOptions(again) == written);

    fw::TIniText ini = fw::TIniText::Parse(bytes);
    std::string formatted = ini.Format();
    FUZZ_CHECK(fw::TIniText::Parse(formatted).Format() == formatted);

    std::wstring wide = fw::Utf8ToWide(bytes);
    FUZZ_CHECK(fw::Utf8ToWide(fw::WideToUtf8(wide)) == wide);
    return 0;
}
