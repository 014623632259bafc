// Small painting helpers shared by the framework's own drawn controls.
#pragma once
#include <windows.h>

namespace fw {

// Fills the rectangle with a gradient from one colour to the other, top to bottom or left to right.
void FillGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to, bool vertical);
// The colour percent of the way from a to b.
COLORREF BlendColor(COLORREF a, COLORREF b, int percentOfB);

}  // namespace fw
