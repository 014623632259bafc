// Pictures (GIF, PNG, BMP, ICO through WIC, kept as 32-bit premultiplied bitmaps) and the
// image control that shows one, centred and drawn over its parent's background.
#pragma once
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/Control.h"

namespace fw {

// Raised when a picture file cannot be read or decoded.
class EPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TPicture {
public:
    TPicture() = default;
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Throws EPictureError when the file is missing or no picture.
    void LoadFromFile(const std::wstring& path);
    // A picture kept as an RCDATA resource of the program.
    void LoadFromResource(HINSTANCE instance, const wchar_t* name);
    void Clear();
    bool Empty() const { return bitmap_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws the picture with its transparency at x, y in its own size.
    void Draw(HDC dc, int x, int y) const;

private:
    void LoadFromMemory(const void* data, DWORD size, const std::wstring& what);
    HBITMAP bitmap_ = nullptr;
    int width_ = 0, height_ = 0;
};

class TImage : public TControl {
public:
    TImage(TControl* parent, int left, int top, int width, int height);
    TPicture& Picture() { return picture_; }
    // Call after loading a new picture.
    void PictureChanged() { Invalidate(); }
    bool Center() const { return center_; }
    void SetCenter(bool on);
    HCURSOR Cursor() const { return cursor_; }
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
    // A tooltip shown when the mouse rests on the picture.
    void SetHint(const std::wstring& hint);
    const std::wstring& Hint() const { return hint_; }

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    TPicture picture_;
    bool center_ = true;
    HCURSOR cursor_ = nullptr;
    std::wstring hint_;
    HWND tooltip_ = nullptr;
};

}  // namespace fw
