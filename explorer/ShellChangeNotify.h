// The shell's change notifications for a tree: a hidden window registered (through the
// shell's export ordinal 2, recursively for the whole namespace) for a mask of events, which
// calls back with each event code it receives; deregistered (ordinal 4) when it goes. Notifiers
// of the same mask share the window and the registration, and each hears every event once.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// The file-system paths a notice names: its item and, for a rename, the item's new path. Empty
// when the notice names none (or an item outside the file system).
struct TShellChangePaths {
    std::wstring item;
    std::wstring renamedTo;
};

class TShellChangeNotify {
public:
    // The message the shell posts to the hidden window, the event code in its second parameter.
    static constexpr UINT Message = WM_USER + 2;  // 0x402

    // Throws std::runtime_error ("Unable to load Shell32.dll", "Unable to link to function
    // SHChangeNotifyRegister", "Unable to register SHChangeNotify") when it cannot register.
    TShellChangeNotify(LONG eventMask, std::function<void(LONG event, const TShellChangePaths& paths)> onEvent);
    TShellChangeNotify(LONG eventMask, std::function<void(LONG event)> onEvent);
    ~TShellChangeNotify();
    TShellChangeNotify(const TShellChangeNotify&) = delete;
    TShellChangeNotify& operator=(const TShellChangeNotify&) = delete;

    // The hidden window the shell posts to, shared with the other notifiers of the same mask.
    HWND Window() const;

    struct Shared;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    std::function<void(LONG, const TShellChangePaths&)> onEvent_;
    Shared* shared_ = nullptr;
};
