#include "framework/ProgressBar.h"

#include <commctrl.h>

namespace fw {

TProgressBar::TProgressBar(TControl* parent, int left, int top, int width, int height) : TControl(parent) {
    SetBounds(left, top, width, height);
    CreateParams p;
    p.className = PROGRESS_CLASSW;
    p.style = PBS_SMOOTH;
    CreateHandle(p);
    SendMessageW(Handle(), PBM_SETRANGE32, 0, 100);
}

int TProgressBar::Max() const { return static_cast<int>(SendMessageW(Handle(), PBM_GETRANGE, FALSE, 0)); }
void TProgressBar::SetMax(int max) { SendMessageW(Handle(), PBM_SETRANGE32, 0, max); }
int TProgressBar::Position() const { return static_cast<int>(SendMessageW(Handle(), PBM_GETPOS, 0, 0)); }
void TProgressBar::SetPosition(int position) { SendMessageW(Handle(), PBM_SETPOS, position, 0); }

}  // namespace fw
