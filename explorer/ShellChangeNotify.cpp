#include "explorer/ShellChangeNotify.h"

#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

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

// One hidden window and one registration serve every notifier of the same mask on a thread: under
// Wine each window costs a millisecond or more to make, and the main window's four trees ask for
// the same.
struct TShellChangeNotify::Shared {
    LONG eventMask = 0;
    DWORD thread = 0;
    HWND window = nullptr;
    ULONG handle = 0;
    std::vector<TShellChangeNotify*> listeners;
};

namespace {

std::vector<TShellChangeNotify::Shared*>& SharedRegistrations() {
    static auto* all = new std::vector<TShellChangeNotify::Shared*>;
    return *all;
}

TShellChangeNotify::Shared* SharedOf(HWND window) {
    for (TShellChangeNotify::Shared* s : SharedRegistrations())
        if (s->window == window) return s;
    return nullptr;
}

void Deregister(ULONG handle) {
    if (HMODULE shell = LoadLibraryW(L"shell32.dll")) {
        auto dereg =
            reinterpret_cast<DeregisterFn>(reinterpret_cast<void*>(GetProcAddress(shell, MAKEINTRESOURCEA(4))));
        if (dereg) dereg(handle);
        FreeLibrary(shell);
    }
}

}  // namespace

TShellChangeNotify::TShellChangeNotify(LONG eventMask,
                                       std::function<void(LONG event, const TShellChangePaths& paths)> onEvent)
    : onEvent_(std::move(onEvent)) {
    for (Shared* s : SharedRegistrations()) {
        if (s->eventMask != eventMask || s->thread != GetCurrentThreadId()) continue;
        shared_ = s;
        s->listeners.push_back(this);
        return;
    }
    static bool classRegistered = false;
    if (!classRegistered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kWindowClass;
        RegisterClassW(&wc);
        classRegistered = true;
    }
    auto shared = std::make_unique<Shared>();
    shared->eventMask = eventMask;
    shared->thread = GetCurrentThreadId();
    shared->window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    auto fail = [&shared](const char* text) {
        if (shared->window) DestroyWindow(shared->window);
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
    shared->handle = reg(shared->window, kShellSources, eventMask, Message, 1, &entry);
    FreeLibrary(shell);
    if (!shared->handle) fail("Unable to register SHChangeNotify");
    shared->listeners.push_back(this);
    shared_ = shared.release();
    SharedRegistrations().push_back(shared_);
}

TShellChangeNotify::~TShellChangeNotify() {
    std::erase(shared_->listeners, this);
    if (!shared_->listeners.empty()) return;
    std::erase(SharedRegistrations(), shared_);
    if (shared_->window) DestroyWindow(shared_->window);
    Deregister(shared_->handle);
    delete shared_;
}

HWND TShellChangeNotify::Window() const { return shared_->window; }

LRESULT CALLBACK TShellChangeNotify::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == Message) {
        Shared* shared = SharedOf(hwnd);
        if (!shared) return 0;
        TShellChangePaths paths = PathsOf(wParam);
        // A listener may end others, or as the last one the registration itself, while it
        // handles the event.
        std::vector<TShellChangeNotify*> listeners = shared->listeners;
        for (TShellChangeNotify* listener : listeners) {
            if (SharedOf(hwnd) != shared) break;
            auto& now = shared->listeners;
            if (std::find(now.begin(), now.end(), listener) == now.end()) continue;
            if (listener->onEvent_) listener->onEvent_(static_cast<LONG>(lParam), paths);
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
