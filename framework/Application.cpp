#include "framework/Application.h"

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>

#include "framework/Control.h"
#include "framework/Form.h"

namespace fw {

TApplication& TApplication::Instance() {
    static TApplication app;
    return app;
}

HINSTANCE TApplication::Instance_() const { return GetModuleHandleW(nullptr); }

void TApplication::Initialize() {
    if (initialized_) return;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                              ICC_COOL_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                              ICC_PROGRESS_CLASS | ICC_LINK_CLASS | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
    // The shell's drag and drop, clipboard and link objects need an OLE apartment.
    OleInitialize(nullptr);
    RegisterFrameworkClasses();
    initialized_ = true;
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    // A hidden window carries the title, as the task list and other programs see it.
    static HWND titleWindow = nullptr;
    if (!titleWindow) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TApplication";
        RegisterClassW(&wc);
        titleWindow = CreateWindowExW(WS_EX_TOOLWINDOW, L"TApplication", title.c_str(), WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, wc.hInstance, nullptr);
    } else {
        SetWindowTextW(titleWindow, title.c_str());
    }
}

void TApplication::RegisterForm(TForm* form) {
    forms_.push_back(form);
    if (!mainForm_) mainForm_ = form;
}

void TApplication::UnregisterForm(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (activeForm_ == form) activeForm_ = nullptr;
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    while (HandleMessage()) {
    }
    idleSteps_.clear();
}

void TApplication::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    PostQuitMessage(0);
}

void TApplication::Dispatch(MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return;
    }
    HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    TForm* form = top ? dynamic_cast<TForm*>(TControl::FromHandle(top)) : nullptr;
    if (form && form->PreTranslateMessage(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

bool TApplication::PollHandles(DWORD timeout) {
    // One wait takes at most 63 handles besides the message queue. The handles beyond those are
    // polled in groups first, and while there are any the wait below ends now and then to poll
    // them again: four panes deep in folders watch more than one wait can hold.
    constexpr size_t kDirect = MAXIMUM_WAIT_OBJECTS - 1;
    constexpr DWORD kOverflowPollMs = 100;
    std::vector<HANDLE> handles;
    for (auto& w : waits_) handles.push_back(w.handle);
    auto run = [this](size_t index) {
        // Copy the callback: it may remove or re-add its own handle.
        auto cb = waits_[index].callback;
        (*cb)();
    };
    for (size_t first = kDirect; first < handles.size(); first += MAXIMUM_WAIT_OBJECTS) {
        DWORD n = static_cast<DWORD>(std::min<size_t>(handles.size() - first, MAXIMUM_WAIT_OBJECTS));
        DWORD r = WaitForMultipleObjects(n, handles.data() + first, FALSE, 0);
        if (r < WAIT_OBJECT_0 + n) {
            run(first + (r - WAIT_OBJECT_0));
            return true;
        }
    }
    DWORD n = static_cast<DWORD>(std::min(handles.size(), kDirect));
    DWORD wait = handles.size() > kDirect ? std::min(timeout, kOverflowPollMs) : timeout;
    DWORD r = MsgWaitForMultipleObjectsEx(n, handles.data(), wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (r < WAIT_OBJECT_0 + n) {
        run(r - WAIT_OBJECT_0);
        return true;
    }
    return false;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        Dispatch(msg);
        if (terminated_) return;
    }
    if (!waits_.empty()) PollHandles(0);
}

bool TApplication::HandleMessage() {
    if (terminated_) return false;
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        Dispatch(msg);
        return !terminated_;
    }
    // Nothing waits, not even a window to paint.
    if (!idleSteps_.empty()) {
        auto step = std::move(idleSteps_.front());
        idleSteps_.erase(idleSteps_.begin());
        step();
        return !terminated_;
    }
    PollHandles(INFINITE);
    return !terminated_;
}

void TApplication::WhenIdle(std::function<void()> step) { idleSteps_.push_back(std::move(step)); }

void TApplication::AddWaitHandle(HANDLE handle, std::function<void()> onSignalled) {
    RemoveWaitHandle(handle);
    waits_.push_back({handle, std::make_shared<std::function<void()>>(std::move(onSignalled))});
}

void TApplication::RemoveWaitHandle(HANDLE handle) {
    waits_.erase(std::remove_if(waits_.begin(), waits_.end(), [&](const WaitEntry& w) { return w.handle == handle; }),
                 waits_.end());
}

void TApplication::SetScreenCursor(HCURSOR cursor) {
    screenCursor_ = cursor;
    SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
}

THourGlass::THourGlass() : previous_(Application().ScreenCursor()) {
    Application().SetScreenCursor(LoadCursorW(nullptr, IDC_WAIT));
}

THourGlass::~THourGlass() { Application().SetScreenCursor(previous_); }

}  // namespace fw
