// Reading the fixed file version of an executable's version resource. No windows.
#pragma once
#include <windows.h>

#include <string>

// The first eleven words of the fixed file-version information, from the signature up to
// and including the file subtype (the file date is not taken).
struct TFileVersionRecord {
    DWORD Signature = 0, StrucVersion = 0, FileVersionMS = 0, FileVersionLS = 0, ProductVersionMS = 0,
          ProductVersionLS = 0, FileFlagsMask = 0, FileFlags = 0, FileOS = 0, FileType = 0, FileSubtype = 0;
};
static_assert(sizeof(TFileVersionRecord) == 44);

// Fills the record from the file's version resource; leaves it as it is when the file has
// none, does not exist or is a folder.
void ProbeFileVersion(const std::wstring& path, TFileVersionRecord& record);

// "major.minor.release.build" of the file version, unsigned decimal numbers.
std::wstring FileVersionText(const TFileVersionRecord& record);
