#include "about/FileVersionProbe.h"

#include <windows.h>

#include <cstring>
#include <vector>

void ProbeFileVersion(const std::wstring& path, TFileVersionRecord& record) {
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) return;
    std::vector<BYTE> buffer(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data())) return;
    void* fixed = nullptr;
    UINT fixedSize = 0;
    if (VerQueryValueW(buffer.data(), L"\\", &fixed, &fixedSize) && fixed && fixedSize >= sizeof(record))
        std::memcpy(&record, fixed, sizeof(record));
}
