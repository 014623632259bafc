// The fixed file-version information of a version resource, and the version text made from it.
// Pure data and text, so the record can come from any file.
#pragma once
#include <cstdint>
#include <string>

// The first eleven words of the fixed file-version information, from the signature up to
// and including the file subtype (the file date is not taken).
struct TFileVersionRecord {
    std::uint32_t Signature = 0, StrucVersion = 0, FileVersionMS = 0, FileVersionLS = 0, ProductVersionMS = 0,
                  ProductVersionLS = 0, FileFlagsMask = 0, FileFlags = 0, FileOS = 0, FileType = 0, FileSubtype = 0;
};
static_assert(sizeof(TFileVersionRecord) == 44);

// "major.minor.release.build" of the file version, unsigned decimal numbers.
std::wstring FileVersionText(const TFileVersionRecord& record);
