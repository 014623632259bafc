// Records which of some windows last received the keyboard focus. Under parallel tests another
// program may own the foreground at any moment, so GetFocus() alone cannot tell where a window
// put its focus; the WM_SETFOCUS each window receives can.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <vector>

namespace testing_support {

class FocusRecorder {
public:
    explicit FocusRecorder(std::initializer_list<HWND> windows);
    ~FocusRecorder();
    FocusRecorder(const FocusRecorder&) = delete;
    FocusRecorder& operator=(const FocusRecorder&) = delete;

    // The watched window that got the focus last, or nullptr.
    HWND Last() const { return last_; }
    void Clear() { last_ = nullptr; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
    std::vector<HWND> windows_;
    HWND last_ = nullptr;
};

}  // namespace testing_support
