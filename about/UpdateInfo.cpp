#include "about/UpdateInfo.h"

namespace {

// The text after an opening quote that starts at `from`, up to the first double quote
// among the next kTagTextWindow characters.
std::wstring QuotedText(const std::wstring& line, size_t from) {
    if (from > line.size()) return {};
    std::wstring window = line.substr(from, kTagTextWindow);
    size_t quote = window.find(L'"');
    return quote == std::wstring::npos ? std::wstring() : window.substr(0, quote);
}

std::wstring AsciiUpper(std::wstring s) {
    for (wchar_t& c : s)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return s;
}

}  // namespace

std::wstring ExtractContent(const std::wstring& line) {
    static const std::wstring kContent = L"CONTENT=\"";
    // Search the upper-cased copy but take the value from the line itself. Only ASCII letters
    // are folded, so both have the same length and positions.
    size_t at = AsciiUpper(line).find(L"CONTENT=");
    if (at == std::wstring::npos || line.compare(at + 8, 1, L"\"") != 0) return {};
    return QuotedText(line, at + kContent.size());
}

std::wstring ExtractTagName(const std::wstring& line) {
    static const std::wstring kMetaName = L"META NAME";
    size_t at = line.find(kMetaName);
    if (at == std::wstring::npos || line.compare(at + kMetaName.size(), 2, L"=\"") != 0) return {};
    return QuotedText(line, at + kMetaName.size() + 2);
}

TUpdateInfoValues ParseInfoLines(const std::vector<std::wstring>& lines, const TTagInfo& tags) {
    TUpdateInfoValues v;
    const std::pair<const std::wstring*, std::wstring*> fields[] = {
        {&tags.ProductName, &v.Product},       {&tags.Version, &v.Version},
        {&tags.Author, &v.Author},             {&tags.Email, &v.Email},
        {&tags.Download, &v.Download},         {&tags.ClientFileName, &v.ClientFileName},
        {&tags.Redirection, &v.Redirection},   {&tags.RunParameters, &v.RunParameters},
    };
    for (const std::wstring& line : lines) {
        std::wstring name = ExtractTagName(line);
        if (name.empty()) continue;
        for (auto& [tag, field] : fields)
            if (*tag == name) *field = ExtractContent(line);
    }
    return v;
}

std::vector<std::wstring> SplitLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}
