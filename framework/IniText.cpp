#include "framework/IniText.h"

#include <cstdint>

namespace fw {

namespace {
bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'a' && x <= L'z') x = static_cast<wchar_t>(x - 32);
        if (y >= L'a' && y <= L'z') y = static_cast<wchar_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::wstring_view Trim(std::wstring_view s) {
    while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == L' ' || s.back() == L'\t')) s.remove_suffix(1);
    return s;
}

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendWide(std::wstring& out, uint32_t c) {
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
}
}  // namespace

std::wstring Utf8ToWide(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<uint8_t>(bytes[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < bytes.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto t = static_cast<uint8_t>(bytes[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out += L'\xFFFD';
            ++i;
            continue;
        }
        AppendWide(out, c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = static_cast<uint16_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint16_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

TIniText TIniText::Parse(std::string_view bytes) {
    std::wstring text;
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    } else {
        if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        text = Utf8ToWide(bytes);
    }
    TIniText ini;
    Section_* current = nullptr;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring_view line = Trim(std::wstring_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == L';') continue;
        if (line.front() == L'[') {
            size_t close = line.find(L']');
            std::wstring name(Trim(line.substr(1, close == std::wstring_view::npos ? line.npos : close - 1)));
            current = nullptr;
            for (auto& s : ini.sections_)
                if (SameName(s.name, name)) current = &s;
            if (!current) {
                ini.sections_.push_back({name, {}});
                current = &ini.sections_.back();
            }
            continue;
        }
        size_t eq = line.find(L'=');
        if (!current || eq == std::wstring_view::npos) continue;
        std::wstring key(Trim(line.substr(0, eq)));
        std::wstring_view value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
            value = value.substr(1, value.size() - 2);
        bool known = false;
        for (auto& kv : current->keys)
            if (SameName(kv.first, key)) known = true;  // the first of a doubled key holds
        if (!known && !key.empty()) current->keys.emplace_back(std::move(key), std::wstring(value));
    }
    return ini;
}

const TIniText::Section_* TIniText::Find(std::wstring_view section) const {
    for (const auto& s : sections_)
        if (SameName(s.name, section)) return &s;
    return nullptr;
}

std::optional<std::wstring> TIniText::Value(std::wstring_view section, std::wstring_view key) const {
    if (const Section_* s = Find(section))
        for (const auto& kv : s->keys)
            if (SameName(kv.first, key)) return kv.second;
    return std::nullopt;
}

std::vector<std::pair<std::wstring, std::wstring>> TIniText::Section(std::wstring_view section) const {
    const Section_* s = Find(section);
    return s ? s->keys : std::vector<std::pair<std::wstring, std::wstring>>{};
}

void TIniText::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    std::wstring v = value;
    for (auto& c : v)
        if (c == L'\r' || c == L'\n') c = L' ';
    Section_* s = const_cast<Section_*>(Find(section));
    if (!s) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (auto& kv : s->keys)
        if (SameName(kv.first, key)) {
            kv.second = v;
            return;
        }
    s->keys.emplace_back(key, v);
}

std::string TIniText::Format() const {
    std::wstring text;
    for (const auto& s : sections_) {
        if (!text.empty()) text += L"\r\n";
        text += L"[" + s.name + L"]\r\n";
        for (const auto& [key, value] : s.keys) {
            // Quotes keep spaces at the ends, and quotes the value itself has at its ends.
            bool quote = !value.empty() && (value.front() == L' ' || value.back() == L' ' || value.front() == L'\t' ||
                                            value.back() == L'\t' || (value.front() == L'"' && value.back() == L'"'));
            text += key + L"=" + (quote ? L"\"" + value + L"\"" : value) + L"\r\n";
        }
    }
    return "\xEF\xBB\xBF" + WideToUtf8(text);
}

}  // namespace fw
