// The update page as any server may send it: split into lines and read for its tags.
#include <algorithm>

#include "about/UpdateInfo.h"
#include "fuzz/FuzzInput.h"

namespace {

void CheckValue(const std::wstring& value) {
    FUZZ_CHECK(value.size() < kTagTextWindow);
    FUZZ_CHECK(value.find(L'"') == std::wstring::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring page = fuzz::Text(data, size);
    std::vector<std::wstring> lines = SplitLines(page);
    size_t chars = 0;
    for (const std::wstring& line : lines) {
        FUZZ_CHECK(line.find_first_of(L"\r\n") == std::wstring::npos);
        chars += line.size();
        CheckValue(ExtractContent(line));
        CheckValue(ExtractTagName(line));
    }
    FUZZ_CHECK(chars <= page.size());

    TUpdateInfoValues values = ParseInfoLines(lines, TTagInfo{});
    for (const std::wstring* v : {&values.Product, &values.Version, &values.Author, &values.Email, &values.Download,
                                  &values.ClientFileName, &values.Redirection, &values.RunParameters})
        CheckValue(*v);
    // A value comes only from a line that carries the tag.
    if (!values.Version.empty())
        FUZZ_CHECK(std::any_of(lines.begin(), lines.end(), [](const std::wstring& l) {
            return ExtractTagName(l) == L"updVersion";
        }));

    // Tag names taken from the page itself, as a configured component might use.
    TTagInfo own;
    if (!lines.empty()) own.Version = own.ProductName = ExtractTagName(lines.front());
    TUpdateInfoValues mixed = ParseInfoLines(lines, own);
    CheckValue(mixed.Version);
    FUZZ_CHECK(mixed.Version == mixed.Product);
    return 0;
}
