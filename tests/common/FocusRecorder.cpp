#include "tests/common/FocusRecorder.h"

#include <commctrl.h>

namespace testing_support {

static constexpr UINT_PTR kSubclassId = 0x7F0C;

FocusRecorder::FocusRecorder(std::initializer_list<HWND> windows) : windows_(windows) {
    for (HWND h : windows_) SetWindowSubclass(h, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // A window that has the focus already counts as the last one to get it.
    HWND focus = GetFocus();
    for (HWND h : windows_)
        if (h == focus) last_ = h;
}

FocusRecorder::~FocusRecorder() {
    for (HWND h : windows_)
        if (IsWindow(h)) RemoveWindowSubclass(h, Proc, kSubclassId);
}

LRESULT CALLBACK FocusRecorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (msg == WM_SETFOCUS) reinterpret_cast<FocusRecorder*>(data)->last_ = hwnd;
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace testing_support
