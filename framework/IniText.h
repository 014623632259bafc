// Profile (.ini) text read and written in memory, without the system's profile functions:
// sections of "key=value" lines. Files are read as UTF-8 (with or without its byte-order mark)
// or as UTF-16 with its mark, and written as UTF-8 with the mark. Section and key names
// compare without regard to ASCII case; surrounding spaces and one pair of double quotes
// around a value are not part of it. Any bytes at all read into some text without failing.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

class TIniText {
public:
    static TIniText Parse(std::string_view bytes);
    std::string Format() const;

    std::optional<std::wstring> Value(std::wstring_view section, std::wstring_view key) const;
    // The keys of a section with their values, in file order.
    std::vector<std::pair<std::wstring, std::wstring>> Section(std::wstring_view section) const;
    // Replaces the value, or adds the key (and the section) at its end. Line breaks in the
    // value become spaces.
    void Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);

private:
    struct Section_ {
        std::wstring name;
        std::vector<std::pair<std::wstring, std::wstring>> keys;
    };
    const Section_* Find(std::wstring_view section) const;
    std::vector<Section_> sections_;
};

// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view bytes);
std::string WideToUtf8(std::wstring_view text);

}  // namespace fw
