// Reading the fixed file version of an executable's version resource. No windows.
#pragma once
#include <string>

#include "about/FileVersionRecord.h"

// Fills the record from the file's version resource; leaves it as it is when the file has
// none, does not exist or is a folder.
void ProbeFileVersion(const std::wstring& path, TFileVersionRecord& record);
