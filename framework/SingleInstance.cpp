#include "framework/SingleInstance.h"

namespace fw {

namespace {

const wchar_t kReceiverClass[] = L"TarvoInstanceReceiver";
constexpr ULONG_PTR kCommandLineData = 0x54415256;  // "TARV"

// What the first instance publishes in shared memory.
struct SharedInfo {
    HWND window;    // the window to bring to the front
    HWND receiver;  // the hidden window that takes command lines
};

}  // namespace

TSingleInstance::TSingleInstance(std::wstring name) : name_(std::move(name)) {}

TSingleInstance::~TSingleInstance() {
    if (receiver_) DestroyWindow(receiver_);
    if (mapping_) CloseHandle(mapping_);
    if (mutex_) CloseHandle(mutex_);
}

LRESULT CALLBACK TSingleInstance::ReceiverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        auto* self = reinterpret_cast<TSingleInstance*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        if (self && cds && cds->dwData == kCommandLineData) {
            std::wstring line(static_cast<const wchar_t*>(cds->lpData), cds->cbData / sizeof(wchar_t));
            if (self->OnCmdLineReceived) self->OnCmdLineReceived(line);
            return TRUE;
        }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool TSingleInstance::Claim(HWND window, const std::wstring& commandLine) {
    std::wstring base = L"Local\\" + name_;
    mutex_ = CreateMutexW(nullptr, TRUE, (base + L".Instance").c_str());
    bool running = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedInfo),
                                  (base + L".Window").c_str());
    auto* shared = mapping_ ? static_cast<SharedInfo*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0))
                            : nullptr;
    if (!running) {
        first_ = true;
        WNDCLASSW wc{};
        wc.lpfnWndProc = ReceiverProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kReceiverClass;
        RegisterClassW(&wc);
        receiver_ = CreateWindowExW(0, kReceiverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(receiver_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        if (shared) *shared = {window, receiver_};
    } else if (shared) {
        SharedInfo info = *shared;
        if (info.receiver && IsWindow(info.receiver)) {
            COPYDATASTRUCT cds{kCommandLineData, static_cast<DWORD>(commandLine.size() * sizeof(wchar_t)),
                               const_cast<wchar_t*>(commandLine.c_str())};
            DWORD_PTR result = 0;
            SendMessageTimeoutW(info.receiver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, 2000,
                                &result);
        }
        if (info.window && IsWindow(info.window)) {
            if (IsIconic(info.window)) ShowWindow(info.window, SW_RESTORE);
            SetForegroundWindow(info.window);
        }
    }
    if (shared) UnmapViewOfFile(shared);
    return first_;
}

}  // namespace fw

