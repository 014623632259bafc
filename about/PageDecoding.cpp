#include "about/PageDecoding.h"

#include <windows.h>

std::wstring DecodePage(const std::string& bytes) {
    if (bytes.empty()) return {};
    int n = static_cast<int>(bytes.size());
    UINT codePage = CP_UTF8;
    int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), n, nullptr, 0);
    if (wide == 0) {
        codePage = CP_ACP;
        wide = MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, nullptr, 0);
    }
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(codePage, codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, bytes.data(), n, text.data(), wide);
    return text;
}
