// Pictures from files and resources, and the image control that shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/ImageList.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {
std::wstring ShippedLogo() {
    std::wstring bin = EnvVar(L"TARVO_BIN_DIR");
    return DosPathOf(std::string(bin.begin(), bin.end())) + L"\\logo.gif";
}
}  // namespace

TEST(Picture, LoadsAGifWithItsTransparency) {
    fw::TPicture p;
    p.LoadFromFile(ShippedLogo());
    EXPECT_EQ(p.Width(), 153);
    EXPECT_EQ(p.Height(), 65);
    // Drawn over red, the transparent corner shows the red.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 153, 65);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT r{0, 0, 153, 65};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    p.Draw(dc, 0, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(dc, 40, 32), RGB(255, 0, 0));  // the cabinet in the middle of the icon
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST(Picture, MissingOrBrokenFilesRaiseAnError) {
    TempFolder tmp;
    std::wstring broken = tmp.WriteFile(L"broken.gif", "GIF89a but not really");
    fw::TPicture p;
    EXPECT_THROW(p.LoadFromFile(tmp / L"missing.gif"), fw::EPictureError);
    EXPECT_THROW(p.LoadFromFile(broken), fw::EPictureError);
    EXPECT_THROW(p.LoadFromFile(tmp.WriteFile(L"empty.gif")), fw::EPictureError);
    EXPECT_TRUE(p.Empty());
    try {
        p.LoadFromFile(tmp / L"missing.gif");
    } catch (const fw::EPictureError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.gif"), std::string::npos);
    }
}

TEST(Image, ClickAndCursor) {
    fw::TForm form;
    fw::TImage image(&form, 8, 8, 100, 50);
    int clicks = 0;
    image.OnClick = [&](fw::TControl*) { ++clicks; };
    image.SetCursor(LoadCursorW(nullptr, IDC_HAND));
    ClickAt(image.Handle(), 10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.Cursor(), LoadCursorW(nullptr, IDC_HAND));
    image.SetHint(L"Designed for Microsoft Windows");
    EXPECT_EQ(image.Hint(), L"Designed for Microsoft Windows");
}

namespace {
// The pixels of a top-down 32-bit DIB section, row after row.
std::vector<uint32_t> DibPixels(HBITMAP bmp) {
    DIBSECTION ds{};
    if (GetObjectW(bmp, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBitsPixel != 32) return {};
    const auto* bits = static_cast<const uint32_t*>(ds.dsBm.bmBits);
    return std::vector<uint32_t>(bits, bits + ds.dsBm.bmWidth * ds.dsBm.bmHeight);
}
}  // namespace

// A bitmap at another size keeps its pixels, alpha channel and all, each from the nearest one.
TEST(ResizedDib, TakesEachPixelFromTheNearestOne) {
    // 2x2: opaque red, half-transparent green, transparent, opaque blue.
    const uint32_t source[4] = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFF0000FF};
    void* bits = nullptr;
    HBITMAP small = fw::CreateDib(2, 2, &bits);
    ASSERT_TRUE(small);
    std::copy(source, source + 4, static_cast<uint32_t*>(bits));
    struct Case {
        int width, height;
        std::vector<uint32_t> expected;
    } cases[] = {
        {4, 4, {source[0], source[0], source[1], source[1], source[0], source[0], source[1], source[1],
                source[2], source[2], source[3], source[3], source[2], source[2], source[3], source[3]}},
        {3, 2, {source[0], source[0], source[1], source[2], source[2], source[3]}},
        {1, 1, {source[0]}},
        {2, 2, {source[0], source[1], source[2], source[3]}},
    };
    for (const Case& c : cases) {
        HBITMAP sized = fw::ResizedDib(small, c.width, c.height);
        ASSERT_TRUE(sized) << c.width << "x" << c.height;
        BITMAP info{};
        GetObjectW(sized, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        EXPECT_EQ(DibPixels(sized), c.expected) << c.width << "x" << c.height;
        DeleteObject(sized);
    }
    EXPECT_EQ(fw::ResizedDib(small, 0, 4), nullptr);
    EXPECT_EQ(fw::ResizedDib(nullptr, 4, 4), nullptr);
    DeleteObject(small);
}
