#include "tests/common/KeyboardState.h"

namespace testing_support {

void SendKeyWithModifiers(HWND hwnd, WORD vk, bool ctrl, bool shift, bool alt) {
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE state[256];
    for (int i = 0; i < 256; ++i) state[i] = saved[i];
    auto hold = [&](int key, bool down) { state[key] = down ? 0x80 : 0; };
    hold(VK_CONTROL, ctrl);
    hold(VK_LCONTROL, ctrl);
    hold(VK_SHIFT, shift);
    hold(VK_LSHIFT, shift);
    hold(VK_MENU, alt);
    hold(VK_LMENU, alt);
    SetKeyboardState(state);
    UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    SendMessageW(hwnd, WM_KEYDOWN, vk, 1 | (scan << 16));
    SendMessageW(hwnd, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
    SetKeyboardState(saved);
}

}  // namespace testing_support
