#include "framework/IniFile.h"

#include <windows.h>

#include <vector>

namespace fw {

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& fallback) const {
    // A missing key is told apart from an empty one by a default no value can have.
    static const wchar_t kMissing[] = L"\x01\x02missing";
    std::vector<wchar_t> buf(1024);
    for (;;) {
        DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), kMissing, buf.data(),
                                           static_cast<DWORD>(buf.size()), fileName_.c_str());
        if (n + 1 < buf.size() || buf.size() >= (1u << 20)) {
            std::wstring v(buf.data(), n);
            return v == kMissing ? fallback : v;
        }
        buf.resize(buf.size() * 4);
    }
}

}  // namespace fw
