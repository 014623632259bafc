#include "framework/Image.h"

#include <commctrl.h>
#include <wincodec.h>

#include <vector>

#include "framework/ImageList.h"

namespace fw {

namespace {

template <typename T>
struct TComPtr {
    T* p = nullptr;
    ~TComPtr() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

std::string Narrow(const std::wstring& s) {
    int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

TPicture::~TPicture() { Clear(); }

void TPicture::Clear() {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    width_ = height_ = 0;
}

void TPicture::LoadFromFile(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        wchar_t* text = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::wstring reason = text ? text : L"";
        if (text) LocalFree(text);
        while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r')) reason.pop_back();
        throw EPictureError("Cannot open file \"" + Narrow(path) + "\". " + Narrow(reason));
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(f, &size);
    std::vector<char> bytes(size.QuadPart > 0 && size.QuadPart < (64 << 20) ? static_cast<size_t>(size.QuadPart) : 0);
    DWORD read = 0;
    bool ok = !bytes.empty() && ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
              read == bytes.size();
    CloseHandle(f);
    if (!ok) throw EPictureError("Cannot read file \"" + Narrow(path) + "\"");
    LoadFromMemory(bytes.data(), read, path);
}

void TPicture::LoadFromResource(HINSTANCE instance, const wchar_t* name) {
    HRSRC res = FindResourceW(instance, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL data = res ? LoadResource(instance, res) : nullptr;
    if (!data) throw EPictureError("Picture resource not found");
    LoadFromMemory(LockResource(data), SizeofResource(instance, res), L"resource");
}

void TPicture::LoadFromMemory(const void* data, DWORD size, const std::wstring& what) {
    bool comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    HBITMAP result = nullptr;
    UINT w = 0, h = 0;
    {
        TComPtr<IWICImagingFactory> factory;
        TComPtr<IWICStream> stream;
        TComPtr<IWICBitmapDecoder> decoder;
        TComPtr<IWICBitmapFrameDecode> frame;
        TComPtr<IWICFormatConverter> converter;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), size)) &&
            SUCCEEDED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
            SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
            SUCCEEDED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                            0.0, WICBitmapPaletteTypeCustom)) &&
            SUCCEEDED(converter->GetSize(&w, &h)) && w > 0 && h > 0 && w < 8192 && h < 8192) {
            void* bits = nullptr;
            HBITMAP dib = CreateDib(static_cast<int>(w), static_cast<int>(h), &bits);
            if (dib && SUCCEEDED(converter->CopyPixels(nullptr, w * 4, w * h * 4, static_cast<BYTE*>(bits))))
                result = dib;
            else if (dib)
                DeleteObject(dib);
        }
    }
    if (comStarted) CoUninitialize();
    if (!result) throw EPictureError("\"" + Narrow(what) + "\" is not a picture that can be read");
    Clear();
    bitmap_ = result;
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
}

void TPicture::Draw(HDC dc, int x, int y) const {
    if (!bitmap_) return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap_);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, width_, height_, mem, 0, 0, width_, height_, blend);
    SelectObject(mem, old);
    DeleteDC(mem);
}

TImage::TImage(TControl* parent, int left, int top, int width, int height) : TControl(parent) {
    SetBounds(left, top, width, height);
    CreateParams p;
    p.className = kPanelClass;
    CreateHandle(p);
}

void TImage::SetCenter(bool on) {
    if (center_ == on) return;
    center_ = on;
    Invalidate();
}

void TImage::SetHint(const std::wstring& hint) {
    hint_ = hint;
    if (!tooltip_) {
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    }
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(Handle());
    ti.lpszText = hint_.data();
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    if (!hint_.empty()) SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

LRESULT TImage::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SETCURSOR:
            if (cursor_) {
                ::SetCursor(cursor_);
                return TRUE;
            }
            break;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Handle(), &ps);
            RECT r = ClientRect();
            // The parent's background shows through the picture's transparent parts.
            TControl* p = Parent();
            while (p && p->Color() == clDefault && p->Parent()) p = p->Parent();
            HBRUSH bg = (p && p->Color() != clDefault) ? CreateSolidBrush(p->Color()) : nullptr;
            FillRect(dc, &r, bg ? bg : GetSysColorBrush(COLOR_BTNFACE));
            if (bg) DeleteObject(bg);
            int x = center_ ? (r.right - picture_.Width()) / 2 : 0;
            int y = center_ ? (r.bottom - picture_.Height()) / 2 : 0;
            picture_.Draw(dc, x, y);
            EndPaint(Handle(), &ps);
            return 0;
        }
        case WM_LBUTTONUP:
            if (OnClick) OnClick(this);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (OnDblClick) OnDblClick(this);
            return 0;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace fw
