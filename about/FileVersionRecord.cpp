#include "about/FileVersionRecord.h"

std::wstring FileVersionText(const TFileVersionRecord& record) {
    auto high = [](std::uint32_t v) { return std::to_wstring(v >> 16); };
    auto low = [](std::uint32_t v) { return std::to_wstring(v & 0xFFFFu); };
    return high(record.FileVersionMS) + L"." + low(record.FileVersionMS) + L"." + high(record.FileVersionLS) + L"." +
           low(record.FileVersionLS);
}
