#include "explorer/FileWorkRules.h"

#include <cwctype>

#include "explorer/PathHelpers.h"

namespace {

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

std::wstring WithoutTrailingBackslashes(std::wstring path) {
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

}  // namespace

TNameProblem NewNameProblem(const std::wstring& name) {
    if (name.empty()) return npEmpty;
    for (wchar_t c : name)
        if (c < 32 || std::wstring(L"\\/:*?\"<>|").find(c) != std::wstring::npos) return npInvalidCharacter;
    if (name.back() == L'.' || name.back() == L' ') return npTrailingDotOrSpace;
    // The device names are reserved with any extension too ("con.txt"), and before trailing spaces.
    std::wstring stem = Upper(name.substr(0, name.find(L'.')));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL"})
        if (stem == device) return npReservedName;
    if (stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
        stem[3] >= L'1' && stem[3] <= L'9')
        return npReservedName;
    return npNone;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return Upper(WithoutTrailingBackslashes(a)) == Upper(WithoutTrailingBackslashes(b));
}

bool SameOrInsideFolder(const std::wstring& folder, const std::wstring& path) {
    const std::wstring f = Upper(WithoutTrailingBackslashes(folder));
    const std::wstring p = Upper(WithoutTrailingBackslashes(path));
    if (f.empty()) return false;
    if (p == f) return true;
    const std::wstring prefix = f.back() == L'\\' ? f : f + L"\\";
    return p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0;
}

std::wstring ShellResultText(int code) {
    switch (code) {
        case 0x71: return L"The source and the destination are the same file.";
        case 0x72: return L"Several sources were given for one destination file.";
        case 0x73: return L"The source and the destination are in different folders.";
        case 0x74: return L"The destination is a root folder, which cannot be renamed.";
        case 0x75: return L"The operation was cancelled.";
        case 0x76: return L"The destination folder is a subfolder of the source folder.";
        case 0x78: return L"Access to the source was denied.";
        case 0x79: return L"The path is too deep.";
        case 0x7A: return L"Several destinations were given.";
        case 0x7C: return L"The source or the destination path is not valid.";
        case 0x7D: return L"The source and the destination are the same folder.";
        case 0x7E: return L"A file stands where the destination folder should be.";
        case 0x80: return L"A folder stands where the destination file should be.";
        case 0x81: return L"The name is too long.";
        case 0x82: return L"The destination is a CD-ROM.";
        case 0x83: return L"The destination is a DVD.";
        case 0x84: return L"The destination is a CD-R or CD-RW.";
        case 0x85: return L"The file is too large for the destination.";
        case 0x86: return L"The source is a CD-ROM.";
        case 0x87: return L"The source is a DVD.";
        case 0x88: return L"The source is a CD-R or CD-RW.";
        case 0xB7: return L"The path is longer than the system allows.";
        case 0x402: return L"The source could not be found or read.";
        case 0x10000: return L"An error occurred at the destination.";
        default: return std::wstring();
    }
}

std::wstring ManifestPath(const std::wstring& top, const TManifestEntry& entry) {
    return entry.relativePath.empty() ? top : AddBackslash(top) + entry.relativePath;
}

std::optional<TManifestEntry> FirstMissing(const TManifest& manifest, const std::wstring& top,
                                           const TDiskLookup& lookup) {
    for (const TManifestEntry& entry : manifest) {
        std::optional<TDiskEntry> found = lookup(ManifestPath(top, entry));
        if (!found || found->folder != entry.folder || (!entry.folder && found->size != entry.size)) return entry;
    }
    return std::nullopt;
}

int64_t ManifestBytes(const TManifest& manifest) {
    int64_t sum = 0;
    for (const TManifestEntry& entry : manifest)
        if (!entry.folder) sum += entry.size;
    return sum;
}
