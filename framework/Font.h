// Fonts as the design data names them (face, points, style, colour), made into GDI fonts once.
#pragma once
#include <windows.h>

#include <string>

namespace fw {

// Colour words as the design data gives them; clDefault leaves the window class's own.
constexpr COLORREF clDefault = 0xFF000000;

struct TFont {
    std::wstring name = L"MS Sans Serif";
    int size = 8;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    COLORREF color = clDefault;  // the window-text colour unless set

    bool operator==(const TFont& o) const {
        return name == o.name && size == o.size && bold == o.bold && italic == o.italic &&
               underline == o.underline && color == o.color;
    }

    // A GDI font for this face, size and style; shared and kept for the life of the program.
    HFONT Handle() const;
};

}  // namespace fw
