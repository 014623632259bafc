#include "tests/common/GuiHelpers.h"

#include <commctrl.h>
#include <wincodec.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/Application.h"

namespace testing_support {

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        fw::Application().ProcessMessages();
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

namespace {
struct FindData {
    std::wstring cls, text;
    HWND found = nullptr;
};

BOOL CALLBACK FindChildProc(HWND hwnd, LPARAM lp) {
    auto* d = reinterpret_cast<FindData*>(lp);
    wchar_t cls[256];
    GetClassNameW(hwnd, cls, 256);
    if ((d->cls.empty() || _wcsicmp(cls, d->cls.c_str()) == 0) && (d->text.empty() || WindowText(hwnd) == d->text)) {
        d->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindTopProc(HWND hwnd, LPARAM lp) {
    auto* d = reinterpret_cast<FindData*>(lp);
    if (IsWindowVisible(hwnd) && WindowText(hwnd) == d->text) {
        d->found = hwnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

std::wstring WindowText(HWND hwnd) {
    int n = GetWindowTextLengthW(hwnd);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n > 0 ? n : 0));
    return s;
}

HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text) {
    FindData d{className, text};
    EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&d));
    return d.found;
}

HWND FindTopWindow(const std::wstring& caption) {
    FindData d{L"", caption};
    EnumThreadWindows(GetCurrentThreadId(), FindTopProc, reinterpret_cast<LPARAM>(&d));
    return d.found;
}

void ClickAt(HWND hwnd, int x, int y, bool dbl) {
    LPARAM pos = MAKELPARAM(x, y);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, pos);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, pos);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, pos);
    if (dbl) {
        SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, pos);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, pos);
    }
}

void RightClickAt(HWND hwnd, int x, int y) {
    LPARAM pos = MAKELPARAM(x, y);
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, pos);
    SendMessageW(hwnd, WM_RBUTTONUP, 0, pos);
}

void RealClickAt(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    SetCursorPos(p.x, p.y);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

namespace {
void SendMouse(DWORD flags, POINT at) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = at.x * 65536 / GetSystemMetrics(SM_CXSCREEN);
    in.mi.dy = at.y * 65536 / GetSystemMetrics(SM_CYSCREEN);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(in));
}
}  // namespace

void RealMouseMove(POINT screen) {
    SendMouse(0, screen);
    PumpFor(30);
}

void RealDrag(POINT from, POINT to, int steps) {
    RealMouseMove(from);
    SendMouse(MOUSEEVENTF_LEFTDOWN, from);
    std::atomic<bool> done = false;
    std::thread mover([&] {
        Sleep(60);
        for (int i = 1; i <= steps; ++i) {
            SendMouse(0, POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            Sleep(40);
        }
        SendMouse(MOUSEEVENTF_LEFTUP, to);
        Sleep(40);
        done = true;
    });
    PumpUntil([&] { return done.load(); });
    mover.join();
    PumpFor(50);
}

void RealKey(WORD vk, bool ctrl, bool shift, bool alt) {
    std::vector<INPUT> in;
    auto key = [&](WORD k, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    if (ctrl) key(VK_CONTROL, false);
    if (shift) key(VK_SHIFT, false);
    if (alt) key(VK_MENU, false);
    key(vk, false);
    key(vk, true);
    if (alt) key(VK_MENU, true);
    if (shift) key(VK_SHIFT, true);
    if (ctrl) key(VK_CONTROL, true);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

namespace {

struct FoundWindow {
    std::wstring part;
    HWND hwnd = nullptr;
};

BOOL CALLBACK FindByTitlePart(HWND hwnd, LPARAM param) {
    auto* f = reinterpret_cast<FoundWindow*>(param);
    wchar_t title[512] = {};
    GetWindowTextW(hwnd, title, 512);
    if (IsWindowVisible(hwnd) && std::wstring(title).find(f->part) != std::wstring::npos) {
        f->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

namespace {

std::function<bool()> pendingStep;

void CALLBACK RunPendingStep(HWND, UINT, UINT_PTR id, DWORD) {
    // The step may pump messages itself (a screenshot does); it must not run inside itself.
    std::function<bool()> step = std::move(pendingStep);
    pendingStep = nullptr;
    if (!step) return;
    if (step())
        KillTimer(nullptr, id);
    else
        pendingStep = std::move(step);
}

}  // namespace

void WhileModal(std::function<bool()> step) {
    pendingStep = std::move(step);
    SetTimer(nullptr, 0, 20, RunPendingStep);
}

HWND OtherProgramWindow(const std::wstring& titlePart) {
    FoundWindow f{titlePart};
    EnumWindows(FindByTitlePart, reinterpret_cast<LPARAM>(&f));
    return f.hwnd;
}

void EndProgramOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (!pid || pid == GetCurrentProcessId()) return;
    if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
        TerminateProcess(p, 0);
        WaitForSingleObject(p, 5000);
        CloseHandle(p);
    }
}

void PostKey(HWND hwnd, WORD vk) {
    UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    PostMessageW(hwnd, WM_KEYDOWN, vk, 1 | (scan << 16));
    PostMessageW(hwnd, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
}

std::wstring EnvVar(const wchar_t* name) {
    wchar_t buf[4096];
    DWORD n = GetEnvironmentVariableW(name, buf, 4096);
    return n && n < 4096 ? std::wstring(buf, n) : std::wstring();
}

std::string UnixPathOf(const std::wstring& path) {
    using Fn = char*(CDECL*)(LPCWSTR);
    auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!fn) return {};
    char* p = fn(path.c_str());
    if (!p) return {};
    std::string s = p;
    HeapFree(GetProcessHeap(), 0, p);
    return s;
}

std::wstring DosPathOf(const std::string& unixPath) {
    using Fn = WCHAR*(CDECL*)(LPCSTR);
    auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!fn) return std::wstring(unixPath.begin(), unixPath.end());
    WCHAR* p = fn(unixPath.c_str());
    if (!p) return {};
    std::wstring s = p;
    HeapFree(GetProcessHeap(), 0, p);
    return s;
}

static bool SavePng(HBITMAP bmp, const std::wstring& path) {
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
        return false;
    bool ok = false;
    IWICBitmap* wb = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* enc = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    if (SUCCEEDED(factory->CreateBitmapFromHBITMAP(bmp, nullptr, WICBitmapIgnoreAlpha, &wb)) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &enc)) &&
        SUCCEEDED(enc->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(enc->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr))) {
        UINT w = 0, h = 0;
        wb->GetSize(&w, &h);
        WICPixelFormatGUID fmt = GUID_WICPixelFormat24bppBGR;
        frame->SetSize(w, h);
        frame->SetPixelFormat(&fmt);
        ok = SUCCEEDED(frame->WriteSource(wb, nullptr)) && SUCCEEDED(frame->Commit()) && SUCCEEDED(enc->Commit());
    }
    if (frame) frame->Release();
    if (enc) enc->Release();
    if (stream) stream->Release();
    if (wb) wb->Release();
    factory->Release();
    return ok;
}

std::wstring ListViewText(HWND list, int row, int column) {
    wchar_t buf[512] = {};
    LVITEMW it{};
    it.iSubItem = column;
    it.pszText = buf;
    it.cchTextMax = 512;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
    return buf;
}

std::wstring SaveScreenshot(HWND hwnd, const std::wstring& name) {
    std::wstring dir = EnvVar(L"TARVO_SCREENSHOT_DIR");
    if (dir.empty()) return {};
    if (dir[0] == L'/') dir = DosPathOf(std::string(dir.begin(), dir.end()));
    CreateDirectoryW(dir.c_str(), nullptr);
    std::wstring path = dir + L"\\" + name + L".png";
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpFor(100);
    RECT r;
    GetWindowRect(hwnd, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC src = GetWindowDC(hwnd);
    HDC mem = CreateCompatibleDC(src);
    HBITMAP bmp = CreateCompatibleBitmap(src, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, src, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    bool ok = SavePng(bmp, path);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(hwnd, src);
    return ok ? path : std::wstring();
}

std::vector<DWORD> WindowPixels(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<DWORD> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    HDC src = GetWindowDC(hwnd);
    HDC mem = CreateCompatibleDC(src);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(src, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, src, 0, 0, SRCCOPY);
    GdiFlush();
    // Only the colour: the fourth byte is whatever the copy left there.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<const DWORD*>(bits)[i] & 0xFFFFFF;
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(hwnd, src);
    return pixels;
}

std::vector<DWORD> ClientDrawing(HWND hwnd, const std::function<void(HDC dc)>& draw) {
    RECT r;
    GetClientRect(hwnd, &r);
    std::vector<DWORD> pixels(static_cast<size_t>(r.right) * static_cast<size_t>(r.bottom));
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    draw(dc);
    GdiFlush();
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<const DWORD*>(bits)[i] & 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return pixels;
}

std::vector<DWORD> RepaintedPixels(HWND hwnd) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(50);
    return WindowPixels(hwnd);
}

namespace {
BOOL CALLBACK CollectMenu(HWND hwnd, LPARAM param) {
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    auto* menus = reinterpret_cast<std::vector<HWND>*>(param);
    if (IsWindowVisible(hwnd) && std::wstring(cls) == L"#32768") menus->insert(menus->begin(), hwnd);
    return TRUE;
}
}  // namespace

std::vector<HWND> OpenMenus() {
    std::vector<HWND> menus;
    EnumThreadWindows(GetCurrentThreadId(), CollectMenu, reinterpret_cast<LPARAM>(&menus));
    return menus;
}

void PostRightClick(HWND hwnd, POINT at) {
    POINT screen = at;
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

}  // namespace testing_support
