#include "framework/ImageList.h"

#include <algorithm>

namespace fw {

namespace {
// The format of top-down 32-bit pixels of the given size.
BITMAPINFO TopDownInfo(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// A bitmap resource of the program as a top-down 32-bit premultiplied DIB section, with or
// without an alpha channel of its own.
HBITMAP LoadPremultipliedBitmap(const wchar_t* resourceName) {
    auto loaded = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), resourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!loaded) return nullptr;
    BITMAP info{};
    GetObjectW(loaded, sizeof(info), &info);
    const int width = info.bmWidth, height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    void* bits = nullptr;
    HBITMAP bmp = width > 0 && height > 0 ? CreateDib(width, height, &bits) : nullptr;
    if (bmp) {
        // Read back as top-down 32-bit pixels whatever the resource's own format.
        BITMAPINFO bi = TopDownInfo(width, height);
        HDC screen = GetDC(nullptr);
        int lines = GetDIBits(screen, loaded, 0, static_cast<UINT>(height), bits, &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        auto* px = static_cast<DWORD*>(bits);
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        const bool hasAlpha = info.bmBitsPixel == 32 && std::any_of(px, px + count, [](DWORD p) { return p >> 24; });
        for (size_t i = 0; i < count; ++i) {
            DWORD a = hasAlpha ? px[i] >> 24 : 255;
            DWORD r = ((px[i] >> 16) & 0xFF) * a / 255, g = ((px[i] >> 8) & 0xFF) * a / 255, b = (px[i] & 0xFF) * a / 255;
            px[i] = (a << 24) | (r << 16) | (g << 8) | b;
        }
        if (lines != height) {
            DeleteObject(bmp);
            bmp = nullptr;
        }
    }
    DeleteObject(loaded);
    return bmp;
}

}  // namespace

HBITMAP CreateDib(int width, int height, void** bits) {
    BITMAPINFO bi = TopDownInfo(width, height);
    return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

HBITMAP ResizedDib(HBITMAP source, int width, int height) {
    BITMAP info{};
    if (!source || width <= 0 || height <= 0 || !GetObjectW(source, sizeof(info), &info) || info.bmWidth <= 0 ||
        info.bmHeight <= 0)
        return nullptr;
    const int sw = info.bmWidth, sh = info.bmHeight;
    std::vector<uint32_t> from(static_cast<size_t>(sw) * static_cast<size_t>(sh));
    BITMAPINFO bi = TopDownInfo(sw, sh);
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, source, 0, static_cast<UINT>(sh), from.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    void* bits = nullptr;
    HBITMAP result = lines == sh ? CreateDib(width, height, &bits) : nullptr;
    if (!result) return nullptr;
    auto* to = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = from.data() + static_cast<size_t>(y * sh / height) * static_cast<size_t>(sw);
        for (int x = 0; x < width; ++x) *to++ = row[x * sw / width];
    }
    return result;
}

TImageList::TImageList(int width, int height) : width_(width), height_(height) {
    handle_ = ImageList_Create(width, height, ILC_COLOR32, 0, 8);
}

TImageList::~TImageList() {
    for (auto& [index, bmp] : menuBitmaps_) DeleteObject(bmp);
    for (auto& [index, bmp] : drawnBitmaps_) DeleteObject(bmp);
    if (handle_) ImageList_Destroy(handle_);
}

int TImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

int TImageList::AddBitmapStrip(int resourceId) {
    HBITMAP strip = LoadPremultipliedBitmap(MAKEINTRESOURCEW(resourceId));
    if (!strip) return 0;
    DIBSECTION ds{};
    GetObjectW(strip, sizeof(ds), &ds);
    const int width = ds.dsBm.bmWidth, height = ds.dsBm.bmHeight;
    const int count = height == height_ && width_ > 0 ? width / width_ : 0;
    const int first = Count();
    if (count > 0 && ImageList_Add(handle_, strip, nullptr) == first) {
        auto* bits = static_cast<const DWORD*>(ds.dsBm.bmBits);
        pixels_.resize(static_cast<size_t>(first + count));
        for (int i = 0; i < count; ++i) {
            auto& px = pixels_[static_cast<size_t>(first + i)];
            px.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
            for (int y = 0; y < height_; ++y) {
                const DWORD* row = bits + static_cast<size_t>(y) * static_cast<size_t>(width) + i * width_;
                px.insert(px.end(), row, row + width_);
            }
        }
    }
    DeleteObject(strip);
    return Count() - first;
}

void TImageList::Draw(HDC dc, int x, int y, int index, bool enabled) {
    if (index < 0 || index >= Count()) return;
    // Under Wine each picture the list draws costs a check of the display devices (three requests
    // to the server); the same pixels blended from the picture's own bitmap cost none.
    if (HBITMAP drawn = enabled ? DrawnBitmap(index) : nullptr) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, drawn);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, x, y, width_, height_, source, 0, 0, width_, height_, blend);
        SelectObject(source, old);
        DeleteDC(source);
    } else if (enabled) {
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

HBITMAP TImageList::DrawnBitmap(int index) {
    if (auto it = drawnBitmaps_.find(index); it != drawnBitmaps_.end()) return it->second;
    if (index < 0 || static_cast<size_t>(index) >= pixels_.size() || pixels_[static_cast<size_t>(index)].empty())
        return nullptr;
    void* bits = nullptr;
    HBITMAP bmp = CreateDib(width_, height_, &bits);
    if (!bmp) return nullptr;
    auto* to = static_cast<DWORD*>(bits);
    for (DWORD p : pixels_[static_cast<size_t>(index)]) {
        const DWORD a = p >> 24;
        *to++ = (a << 24) | (((p >> 16) & 0xFF) * a / 255 << 16) | (((p >> 8) & 0xFF) * a / 255 << 8) | ((p & 0xFF) * a / 255);
    }
    drawnBitmaps_[index] = bmp;
    return bmp;
}

HBITMAP LoadMenuBitmap(const wchar_t* resourceName) { return LoadPremultipliedBitmap(resourceName); }

HBITMAP MenuBitmapOfImage(HIMAGELIST list, int index) {
    int cx = 0, cy = 0;
    if (!list || index < 0 || index >= ImageList_GetImageCount(list) || !ImageList_GetIconSize(list, &cx, &cy))
        return nullptr;
    // Drawn once on black and once on white: where the two differ the picture lets the
    // background through, which gives its alpha whether the list keeps alpha or a mask.
    void* onBlack = nullptr;
    void* onWhite = nullptr;
    HBITMAP black = CreateDib(cx, cy, &onBlack), white = CreateDib(cx, cy, &onWhite);
    HBITMAP result = nullptr;
    if (black && white) {
        HDC dc = CreateCompatibleDC(nullptr);
        RECT all{0, 0, cx, cy};
        HGDIOBJ old = SelectObject(dc, black);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ImageList_Draw(list, index, dc, 0, 0, ILD_TRANSPARENT);
        SelectObject(dc, white);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(list, index, dc, 0, 0, ILD_TRANSPARENT);
        SelectObject(dc, old);
        DeleteDC(dc);
        GdiFlush();
        auto* b = static_cast<DWORD*>(onBlack);
        const auto* w = static_cast<const DWORD*>(onWhite);
        for (size_t i = 0; i < static_cast<size_t>(cx) * static_cast<size_t>(cy); ++i) {
            // On black a pixel shows its premultiplied colour; white adds what lets it through.
            int through = static_cast<int>((w[i] >> 8) & 0xFF) - static_cast<int>((b[i] >> 8) & 0xFF);
            DWORD a = static_cast<DWORD>(255 - std::clamp(through, 0, 255));
            DWORD r = std::min<DWORD>((b[i] >> 16) & 0xFF, a), g = std::min<DWORD>((b[i] >> 8) & 0xFF, a),
                  bl = std::min<DWORD>(b[i] & 0xFF, a);
            b[i] = (a << 24) | (r << 16) | (g << 8) | bl;
        }
        result = black;
        black = nullptr;
    }
    if (black) DeleteObject(black);
    if (white) DeleteObject(white);
    return result;
}

std::vector<uint32_t> ImagePixels(HIMAGELIST list, int index) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    std::vector<uint32_t> pixels;
    if (cx <= 0 || cy <= 0) return pixels;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDib(cx, cy, &bits);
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
