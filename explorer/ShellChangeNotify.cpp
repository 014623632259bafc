#include "explorer/ShellChangeNotify.h"

#include <shlobj.h>

#include <stdexcept>

namespace {

constexpr int kShellSources = 3;  // interrupt level and shell level
const wchar_t* const kWindowClass = L"TarvoShellChangeNotify";

struct ShellChangeEntry {
    LPCITEMIDLIST pidl;
    BOOL recursive;
};
using RegisterFn = ULONG(WINAPI*)(HWND, int, LONG, UINT, int, const ShellChangeEntry*);
using DeregisterFn = BOOL(WINAPI*)(ULONG);

std::wstring PathOfIdList(LPCITEMIDLIST pidl) {
    wchar_t path[MAX_PATH] = L"";
    if (!pidl || !SHGetPathFromIDListW(pidl, path)) return L"";
    return path;
}

// The shell's notice carries its two item id lists in the first parameter; a notice posted by
// hand may carry none.
TShellChangePaths PathsOf(WPARAM wParam) {
    TShellChangePaths paths;
    if (!wParam) return paths;
    auto* lists = reinterpret_cast<const LPCITEMIDLIST*>(wParam);
    paths.item = PathOfIdList(lists[0]);
    paths.renamedTo = PathOfIdList(lists[1]);
    return paths;
}

}  // namespace

TShellChangeNotify::TShellChangeNotify(LONG eventMask, std::function<void(LONG event)> onEvent)
    : TShellChangeNotify(eventMask, [onEvent = std::move(onEvent)](LONG event, const TShellChangePaths&) {
          if (onEvent) onEvent(event);
      }) {}

TShellChangeNotify::TShellChangeNotify(LONG eventMask,
                                       std::function<void(LONG event, const TShellChangePaths& paths)> onEvent)
    : onEvent_(std::move(onEvent)) {
    static bool classRegistered = false;
    if (!classRegistered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kWindowClass;
        RegisterClassW(&wc);
        classRegistered = true;
    }
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    auto fail = [this](const char* text) {
        Release();
        throw std::runtime_error(text);
    };
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (!shell) fail("Unable to load Shell32.dll");
    auto reg = reinterpret_cast<RegisterFn>(reinterpret_cast<void*>(GetProcAddress(shell, MAKEINTRESOURCEA(2))));
    if (!reg) {
        FreeLibrary(shell);
        fail("Unable to link to function SHChangeNotifyRegister");
    }
    ShellChangeEntry entry{nullptr, TRUE};
    handle_ = reg(window_, kShellSources, eventMask, Message, 1, &entry);
    FreeLibrary(shell);
    if (!handle_) fail("Unable to register SHChangeNotify");
}

TShellChangeNotify::~TShellChangeNotify() { Release(); }

void TShellChangeNotify::Release() {
    if (window_) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!handle_) return;
    if (HMODULE shell = LoadLibraryW(L"shell32.dll")) {
        auto dereg =
            reinterpret_cast<DeregisterFn>(reinterpret_cast<void*>(GetProcAddress(shell, MAKEINTRESOURCEA(4))));
        if (dereg) dereg(handle_);
        FreeLibrary(shell);
    }
    handle_ = 0;
}

LRESULT CALLBACK TShellChangeNotify::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == Message) {
        auto* self = reinterpret_cast<TShellChangeNotify*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && self->onEvent_) self->onEvent_(static_cast<LONG>(lParam), PathsOf(wParam));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
