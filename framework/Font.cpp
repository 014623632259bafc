#include "framework/Font.h"

#include <map>
#include <tuple>

namespace fw {

HFONT TFont::Handle() const {
    using Key = std::tuple<std::wstring, int, bool, bool, bool>;
    static std::map<Key, HFONT> cache;
    Key key{name, size, bold, italic, underline};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    HDC dc = GetDC(nullptr);
    int height = -MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(nullptr, dc);
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, name.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    cache[key] = font;
    return font;
}

}  // namespace fw
