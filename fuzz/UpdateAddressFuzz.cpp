// What the update check takes from its settings and from the server: the page address and its
// split into host and path, the Content-Length header, the file name a download is saved under.
#include <cwctype>

#include "about/UpdateRules.h"
#include "fuzz/FuzzInput.h"

namespace {

bool HasHttpScheme(const std::wstring& url) {
    static const wchar_t kScheme[] = L"http://";
    if (url.size() < 7) return false;
    for (size_t i = 0; i < 7; ++i)
        if (std::towlower(url[i]) != kScheme[i] || url[i] > 0x7F) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring text = fuzz::Text(data, size);

    TUrlParts parts = SplitUrlParts(text);
    FUZZ_CHECK(parts.Host.find(L'/') == std::wstring::npos);
    std::wstring rest = HasHttpScheme(text) ? text.substr(7) : text;
    FUZZ_CHECK(parts.Host + parts.Path == rest);
    if (!parts.Host.empty()) FUZZ_CHECK(!parts.Path.empty() && parts.Path[0] == L'/');

    std::wstring url = WithHttpScheme(text);
    FUZZ_CHECK(HasHttpScheme(url));
    FUZZ_CHECK(WithHttpScheme(url) == url);
    FUZZ_CHECK(url == text || url == L"http://" + text);

    std::wstring bare = BareFileName(text);
    FUZZ_CHECK(bare.find_first_of(L"\\/:") == std::wstring::npos);
    FUZZ_CHECK(bare.empty() || bare.find_first_not_of(L". ") != std::wstring::npos);
    FUZZ_CHECK(BareFileName(bare) == bare);

    if (std::optional<int> length = ParseContentLength(text)) {
        FUZZ_CHECK(*length >= 0);
        std::wstring digits = text.substr(std::min(text.find_first_not_of(L'0'), text.size() - 1));
        FUZZ_CHECK(std::to_wstring(*length) == digits);
    }
    return 0;
}
