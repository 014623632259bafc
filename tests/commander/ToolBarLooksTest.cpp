// The toolbars draw their enabled buttons' images themselves: the screen shows exactly what the
// control draws with its image list, in every state of a button, at two button sizes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <vector>

#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/ToolBar.h"
#include "resources/commander_ids.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

namespace {

// What the control itself draws with the image list giving every button its image.
std::vector<DWORD> ControlsOwnDrawing(fw::TToolBar& bar) {
    const HWND h = bar.Handle();
    std::vector<int> given;
    for (int i = 0; i < bar.ButtonCount(); ++i) {
        TBBUTTON b{};
        SendMessageW(h, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
        given.push_back(b.iBitmap);
        if (!(b.fsStyle & BTNS_SEP)) {
            TBBUTTONINFOW info{};
            info.cbSize = sizeof(info);
            info.dwMask = TBIF_IMAGE | TBIF_BYINDEX;
            info.iImage = bar.Buttons(i)->ImageIndex();
            SendMessageW(h, TB_SETBUTTONINFOW, i, reinterpret_cast<LPARAM>(&info));
        }
    }
    const std::vector<DWORD> pixels = ClientDrawing(h, [&](HDC dc) {
        SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(h, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    });
    for (int i = 0; i < bar.ButtonCount(); ++i) {
        TBBUTTONINFOW info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_IMAGE | TBIF_BYINDEX;
        info.iImage = given[static_cast<size_t>(i)];
        SendMessageW(h, TB_SETBUTTONINFOW, i, reinterpret_cast<LPARAM>(&info));
    }
    PumpFor(20);
    return pixels;
}

struct Look {
    const char* name;
    int width, height;
    bool gradient;
};

}  // namespace

class ToolBarLooks : public ::testing::TestWithParam<Look> {};

TEST_P(ToolBarLooks, AsTheControlDrawsItsImages) {
    const Look& look = GetParam();
    fw::TForm form;
    form.SetClientSize(500, 120);
    fw::TImageList images(25, 25);
    ASSERT_EQ(images.AddBitmapStrip(IDB_TOOLBAR_STRIP), IDB_TOOLBAR_COUNT);
    fw::TToolBar bar(&form);
    bar.SetAlign(fw::TAlign::alTop);
    bar.SetImages(&images);
    bar.SetButtonSize(look.width, look.height);
    bar.SetHeight(look.height);
    bar.SetGradient(look.gradient);
    fw::TToolButton* plain = bar.AddButton(L"plain", L"", 1);
    fw::TToolButton* check = bar.AddButton(L"check", L"", 12, fw::TToolButtonStyle::tbsCheck);
    bar.AddSeparator(L"s");
    fw::TToolButton* drop = bar.AddButton(L"drop", L"", 19, fw::TToolButtonStyle::tbsDropDown);
    fw::TToolButton* off = bar.AddButton(L"off", L"", 20);
    fw::TToolButton* pressed = bar.AddButton(L"pressed", L"", 22);
    bar.AddButton(L"hot", L"", 26);
    form.Show();
    PumpFor(50);
    const HWND h = bar.Handle();
    auto MouseAt = [&](UINT msg, fw::TToolButton* b, WPARAM keys) {
        RECT r = b->BoundsRect();
        SendMessageW(h, msg, keys, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps{
        {"every button plain", [] {}},
        {"held down", [&] { check->SetDown(true); }},
        {"disabled", [&] { off->SetEnabled(false); }},
        {"pressed", [&] { SendMessageW(h, TB_PRESSBUTTON, pressed->Id(), TRUE); }},
        {"under the mouse", [&] { SendMessageW(h, TB_SETHOTITEM, 6, 0); }},
        {"enabled again, another image", [&] {
             off->SetEnabled(true);
             plain->SetImageIndex(7);
         }},
        {"down and under the mouse", [&] { SendMessageW(h, TB_SETHOTITEM, 1, 0); }},
        // The control's own reaction to the mouse.
        {"the mouse moved over a button", [&] { MouseAt(WM_MOUSEMOVE, drop, 0); }},
        {"a button held by the mouse", [&] { MouseAt(WM_LBUTTONDOWN, plain, MK_LBUTTON); }},
    };
    std::vector<DWORD> previous;
    for (const Step& s : steps) {
        s.change();
        PumpFor(30);
        const std::vector<DWORD> shown = WindowPixels(h);
        EXPECT_TRUE(shown == ControlsOwnDrawing(bar)) << s.what;
        EXPECT_FALSE(shown == previous) << s.what;
        // Repainted in part, over one button only.
        RECT r = drop->BoundsRect();
        RedrawWindow(h, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_TRUE(WindowPixels(h) == shown) << s.what;
        previous = shown;
    }
    MouseAt(WM_LBUTTONUP, plain, 0);
    PumpFor(30);
    EXPECT_TRUE(WindowPixels(h) == ControlsOwnDrawing(bar));
    // Printed, the toolbar shows its images too.
    const std::vector<DWORD> printed = ClientDrawing(
        h, [&](HDC dc) { SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND); });
    EXPECT_TRUE(printed == WindowPixels(h));
    SaveScreenshot(form.Handle(), std::wstring(L"toolbar-looks-") + (look.gradient ? L"gradient" : L"plain"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ToolBarLooks,
                         ::testing::Values(Look{"program", 32, 31, true}, Look{"larger", 40, 36, false}),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

// Every picture of the toolbar strip drawn by the framework's image list has the pixels the image
// list control itself draws, over a background of every shade, and a disabled one stays greyed.
TEST(ImageListDrawing, ThePicturesAreTheListsOwn) {
    fw::TImageList images(25, 25);
    ASSERT_EQ(images.AddBitmapStrip(IDB_TOOLBAR_STRIP), IDB_TOOLBAR_COUNT);
    auto drawn = [&](int index, bool own, bool enabled) {
        void* bits = nullptr;
        HBITMAP bmp = fw::CreateDib(29, 29, &bits);
        auto* px = static_cast<DWORD*>(bits);
        for (int i = 0; i < 29 * 29; ++i) px[i] = static_cast<DWORD>(i * 0x010305) & 0xFFFFFF;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        if (own)
            ImageList_Draw(images.Handle(), index, dc, 2, 2, ILD_TRANSPARENT);
        else
            images.Draw(dc, 2, 2, index, enabled);
        GdiFlush();
        std::vector<DWORD> pixels(px, px + 29 * 29);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
        return pixels;
    };
    for (int index = 0; index < IDB_TOOLBAR_COUNT; ++index)
        EXPECT_TRUE(drawn(index, false, true) == drawn(index, true, true)) << index;
    EXPECT_FALSE(drawn(3, false, false) == drawn(3, true, true));
}
