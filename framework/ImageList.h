// Image lists of equal-sized pictures with alpha, filled from bitmap resources of the program.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <map>
#include <vector>

namespace fw {

// A top-down 32-bit DIB section of the given size; bits receives its pixels.
HBITMAP CreateDib(int width, int height, void** bits);
// A copy of a bitmap at another size as such a DIB section, each pixel taken from the nearest
// one of the source, alpha channel and all; nullptr when the source cannot be read.
HBITMAP ResizedDib(HBITMAP source, int width, int height);

// The pixels of one image of any image list (the shell's too), drawn on a fixed background:
// two pictures are the same when these are equal.
std::vector<uint32_t> ImagePixels(HIMAGELIST list, int index);

// Pictures for menu items (32-bit premultiplied bitmaps, owned by the caller): a bitmap
// resource of the program with or without an alpha channel, and one image of any image list
// (the system's icons too) with its transparency.
HBITMAP LoadMenuBitmap(const wchar_t* resourceName);
HBITMAP MenuBitmapOfImage(HIMAGELIST list, int index);

class TImageList {
public:
    TImageList(int width, int height);
    ~TImageList();
    TImageList(const TImageList&) = delete;
    TImageList& operator=(const TImageList&) = delete;

    HIMAGELIST Handle() const { return handle_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const;

    // Adds the pictures of a bitmap resource of the program: a row of pictures of the list's
    // size side by side, 32 bits with alpha. Returns how many were added (0 when the resource
    // is missing or its height is not the list's). Made at build time, one strip loads at once
    // where decoding a picture file each costs a tenth of a second at start-up.
    int AddBitmapStrip(int resourceId);

    void Draw(HDC dc, int x, int y, int index, bool enabled = true);
    // A 32-bit premultiplied bitmap of one picture, as menus take them; owned by the list.
    HBITMAP MenuBitmap(int index);
    // The picture as the image list draws it, ready for AlphaBlend with its alpha: the list takes
    // the pixels it was given as not yet premultiplied and multiplies them by their alpha once
    // more. Owned by the list; nullptr for a picture not added from a bitmap resource.
    HBITMAP DrawnBitmap(int index);

private:
    HIMAGELIST handle_ = nullptr;
    int width_, height_;
    std::map<int, HBITMAP> menuBitmaps_, drawnBitmaps_;
    // The premultiplied pixels of each picture, for the menu bitmaps.
    std::vector<std::vector<DWORD>> pixels_;
};

}  // namespace fw
