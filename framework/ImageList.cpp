#include "framework/ImageList.h"

#include <wincodec.h>

#include <algorithm>

namespace fw {

namespace {
template <class T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// A top-down 32-bit DIB section of the given size; bits receives its pixels.
HBITMAP CreateDib(int width, int height, void** bits) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}
}  // namespace

TImageList::TImageList(int width, int height) : width_(width), height_(height) {
    handle_ = ImageList_Create(width, height, ILC_COLOR32, 0, 8);
}

TImageList::~TImageList() {
    for (auto& [index, bmp] : menuBitmaps_) DeleteObject(bmp);
    if (handle_) ImageList_Destroy(handle_);
}

int TImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

HBITMAP TImageList::BitmapFromPng(const void* data, DWORD size) const {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
        return nullptr;
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), size)))
        return nullptr;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    UINT w = 0, h = 0;
    converter->GetSize(&w, &h);
    if (static_cast<int>(w) != width_ || static_cast<int>(h) != height_) return nullptr;
    void* bits = nullptr;
    HBITMAP bmp = CreateDib(width_, height_, &bits);
    if (!bmp) return nullptr;
    if (FAILED(converter->CopyPixels(nullptr, w * 4, w * h * 4, static_cast<BYTE*>(bits)))) {
        DeleteObject(bmp);
        return nullptr;
    }
    return bmp;
}

int TImageList::AddPngResource(int resourceId) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    HRSRC res = FindResourceW(inst, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!res) return -1;
    HGLOBAL mem = LoadResource(inst, res);
    const void* data = mem ? LockResource(mem) : nullptr;
    if (!data) return -1;
    HBITMAP bmp = BitmapFromPng(data, SizeofResource(inst, res));
    if (!bmp) return -1;
    int index = ImageList_Add(handle_, bmp, nullptr);
    if (index >= 0) {
        DIBSECTION ds{};
        GetObjectW(bmp, sizeof(ds), &ds);
        auto* bits = static_cast<const DWORD*>(ds.dsBm.bmBits);
        pixels_.resize(static_cast<size_t>(index) + 1);
        pixels_[static_cast<size_t>(index)].assign(bits, bits + width_ * height_);
    }
    DeleteObject(bmp);
    return index;
}

int TImageList::AddPngResources(int firstId, int count) {
    int added = 0;
    for (int i = 0; i < count; ++i)
        if (AddPngResource(firstId + i) >= 0) ++added;
    return added;
}

void TImageList::Draw(HDC dc, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count()) return;
    if (enabled) {
        ImageList_Draw(handle_, index, dc, x, y, ILD_TRANSPARENT);
    } else {
        IMAGELISTDRAWPARAMS p{};
        p.cbSize = sizeof(p);
        p.himl = handle_;
        p.i = index;
        p.hdcDst = dc;
        p.x = x;
        p.y = y;
        p.fStyle = ILD_TRANSPARENT;
        p.fState = ILS_SATURATE;
        ImageList_DrawIndirect(&p);
    }
}

HBITMAP TImageList::MenuBitmap(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    if (auto it = menuBitmaps_.find(index); it != menuBitmaps_.end()) return it->second;
    if (static_cast<size_t>(index) >= pixels_.size() || pixels_[static_cast<size_t>(index)].empty()) return nullptr;
    void* bits = nullptr;
    HBITMAP bmp = CreateDib(width_, height_, &bits);
    if (!bmp) return nullptr;
    const auto& px = pixels_[static_cast<size_t>(index)];
    std::copy(px.begin(), px.end(), static_cast<DWORD*>(bits));
    menuBitmaps_[index] = bmp;
    return bmp;
}

std::vector<uint32_t> ImagePixels(HIMAGELIST list, int index) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    std::vector<uint32_t> pixels;
    if (cx <= 0 || cy <= 0) return pixels;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        HGDIOBJ old = SelectObject(dc, dib);
        RECT r{0, 0, cx, cy};
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL);
        GdiFlush();
        auto* p = static_cast<uint32_t*>(bits);
        pixels.assign(p, p + static_cast<size_t>(cx) * static_cast<size_t>(cy));
        SelectObject(dc, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(dc);
    return pixels;
}

}  // namespace fw
