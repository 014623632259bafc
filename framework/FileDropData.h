// The contents of a file-drop block (the clipboard's CF_HDROP format and a shell drop) and of
// the "Preferred DropEffect" format, read from raw bytes. Another program writes these blocks,
// so nothing outside the block's size is read, whatever its header says.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// The header of a file-drop block: offset of the name list, drop point, non-client flag and
// whether the names are wide (UTF-16) or in the ANSI code page; 20 bytes.
constexpr std::size_t kFileDropHeaderSize = 20;

struct TFileDropData {
    std::vector<std::wstring> Files;
    std::int32_t X = 0, Y = 0;
    bool NonClient = false;
};

// Turns one ANSI name into text; the caller brings the code-page conversion.
using TAnsiNameDecoder = std::function<std::wstring(const std::string& name)>;

// The names of the block in order. The list ends at an empty name (its double NUL) or at the
// block's end; a name the block cuts off before its NUL is dropped, since the part that is there
// may name another file. A block shorter than its header, or whose list lies outside it, has no
// names.
TFileDropData ParseFileDropBlock(const void* block, std::size_t size, const TAnsiNameDecoder& decodeAnsi);

// The drop effect of a "Preferred DropEffect" block: its first four bytes; none when shorter.
std::optional<std::uint32_t> ParseDropEffect(const void* block, std::size_t size);

}  // namespace fw
