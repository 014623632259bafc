// Keys sent straight to a window with the modifiers the receiver reads through GetKeyState
// held down for the moment (the thread's keyboard state), without real input.
#pragma once
#include <windows.h>

namespace testing_support {

// Sends WM_KEYDOWN and WM_KEYUP of vk to hwnd while Ctrl, Shift and Alt read as requested.
void SendKeyWithModifiers(HWND hwnd, WORD vk, bool ctrl = false, bool shift = false, bool alt = false);

}  // namespace testing_support
