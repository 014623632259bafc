// Pure rules of the checked file work: which new names are refused, which targets lie inside
// their source, what the shell's result codes mean, and whether a target holds everything its
// source held. No window code here.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Why a new name for a file or folder is refused.
enum TNameProblem {
    npNone,
    npEmpty,
    npInvalidCharacter,   // \ / : * ? " < > | or a control character
    npReservedName,       // CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension
    npTrailingDotOrSpace,
};

TNameProblem NewNameProblem(const std::wstring& name);

// True when path is folder itself or lies somewhere inside it (letter case and trailing
// backslashes do not count).
bool SameOrInsideFolder(const std::wstring& folder, const std::wstring& path);

// Case-insensitive equality of two paths, trailing backslashes aside.
bool SamePath(const std::wstring& a, const std::wstring& b);

// The text of a result code of SHFileOperation that is not a system error code (the shell's
// own codes from 0x71 on); empty for any other code.
std::wstring ShellResultText(int code);

// One entry of what a copy or move has to bring over: a path relative to the item's top
// ("" is the item itself), whether it is a folder, and a file's size.
struct TManifestEntry {
    std::wstring relativePath;
    bool folder = false;
    int64_t size = 0;
};
using TManifest = std::vector<TManifestEntry>;

// What the disk holds at a path: nothing, a folder, or a file of a size.
struct TDiskEntry {
    bool folder = false;
    int64_t size = 0;
};
using TDiskLookup = std::function<std::optional<TDiskEntry>(const std::wstring& path)>;

// The path under top of a manifest entry.
std::wstring ManifestPath(const std::wstring& top, const TManifestEntry& entry);

// The first entry of the manifest that the disk under top lacks, or holds as the other kind or
// with another size; nothing when the disk holds all of it. Extra entries under top do not count.
std::optional<TManifestEntry> FirstMissing(const TManifest& manifest, const std::wstring& top,
                                           const TDiskLookup& lookup);

// The sum of the file sizes of a manifest.
int64_t ManifestBytes(const TManifest& manifest);
