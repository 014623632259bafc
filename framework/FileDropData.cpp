#include "framework/FileDropData.h"

#include <cstring>

namespace fw {

namespace {

std::uint32_t ReadWord(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

TFileDropData ParseFileDropBlock(const void* block, std::size_t size, const TAnsiNameDecoder& decodeAnsi) {
    TFileDropData data;
    if (!block || size < kFileDropHeaderSize) return data;
    const auto* bytes = static_cast<const unsigned char*>(block);
    std::uint32_t offset = ReadWord(bytes);
    data.X = static_cast<std::int32_t>(ReadWord(bytes + 4));
    data.Y = static_cast<std::int32_t>(ReadWord(bytes + 8));
    data.NonClient = ReadWord(bytes + 12) != 0;
    bool wide = ReadWord(bytes + 16) != 0;
    if (offset < kFileDropHeaderSize || offset >= size) return data;
    std::size_t at = offset;
    if (wide) {
        std::wstring name;
        for (; at + 2 <= size; at += 2) {
            wchar_t unit = static_cast<wchar_t>(bytes[at] | bytes[at + 1] << 8);
            if (unit != L'\0') {
                name += unit;
                continue;
            }
            if (name.empty()) break;
            data.Files.push_back(std::move(name));
            name.clear();
        }
    } else {
        for (;;) {
            const void* nul = std::memchr(bytes + at, 0, size - at);
            if (!nul) break;
            std::size_t end = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes);
            if (end == at) break;
            std::wstring name = decodeAnsi(std::string(reinterpret_cast<const char*>(bytes + at), end - at));
            if (!name.empty()) data.Files.push_back(std::move(name));
            at = end + 1;
            if (at >= size) break;
        }
    }
    return data;
}

std::optional<std::uint32_t> ParseDropEffect(const void* block, std::size_t size) {
    if (!block || size < 4) return std::nullopt;
    return ReadWord(static_cast<const unsigned char*>(block));
}

}  // namespace fw
