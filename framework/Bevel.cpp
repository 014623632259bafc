#include "framework/Bevel.h"

namespace fw {

TBevel::TBevel(TControl* parent, int left, int top, int width, int height) : TControl(parent) {
    SetBounds(left, top, width, height);
    CreateParams p;
    p.className = L"STATIC";
    p.style = width >= height ? SS_ETCHEDHORZ : SS_ETCHEDVERT;
    CreateHandle(p);
    SetBounds(left, top, width, height);
}

}  // namespace fw
