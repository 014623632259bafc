// A desktop notice: a small topmost window near the bottom right corner of the screen with
// a picture, a header and a message, which goes away by itself after a while. Notices shown
// together stack upwards. A click on it runs OnMessageClick and closes it.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Control.h"
#include "framework/Image.h"

namespace fw {

constexpr COLORREF clSilver = RGB(192, 192, 192);
constexpr COLORREF clLime = RGB(0, 255, 0);

class TDesktopAlert;

// Keeps the notices that are showing one above the other.
class TDesktopAlertStack {
public:
    void Add(TDesktopAlert* alert);
    void Remove(TDesktopAlert* alert);
    // Places every notice that is showing: the first at the bottom.
    void Arrange();
    const std::vector<TDesktopAlert*>& Alerts() const { return alerts_; }
    // The stack of notices created without one of their own.
    static TDesktopAlertStack& Default();

private:
    std::vector<TDesktopAlert*> alerts_;
};

struct TDesktopAlertColors {
    COLORREF Frame = clSilver;
    COLORREF WindowFrom = clWhite;
    COLORREF WindowTo = RGB(255, 127, 64);
    COLORREF CaptionFrom = clLime;
    COLORREF CaptionTo = clLime;
};

class TDesktopAlert : public TControl {
public:
    explicit TDesktopAlert(TDesktopAlertStack* stack = nullptr);
    ~TDesktopAlert() override;

    const std::wstring& HeaderText() const { return header_; }
    void SetHeaderText(const std::wstring& text);
    const std::wstring& MessageText() const { return message_; }
    void SetMessageText(const std::wstring& text);
    TPicture& Image() { return image_; }
    TDesktopAlertColors& Colors() { return colors_; }
    TFont& HeaderFont() { return headerFont_; }
    TFont& MessageFont() { return messageFont_; }
    // How long the notice stays, in milliseconds, while the mouse is not on it.
    UINT DisplayDuration() const { return duration_; }
    void SetDisplayDuration(UINT ms) { duration_ = ms; }
    void SetSize(int width, int height);

    // Shows the notice without taking the focus from the active window.
    void Execute();
    void CloseAlert();
    bool Showing() const { return showing_; }

    std::function<void(TDesktopAlert*)> OnMessageClick;
    std::function<void(TDesktopAlert*)> OnClose;

    // The height of the coloured strip at the top.
    static constexpr int kCaptionHeight = 9;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    void StartTimer();
    TDesktopAlertStack* stack_;
    std::wstring header_, message_;
    TPicture image_;
    TDesktopAlertColors colors_;
    TFont headerFont_, messageFont_;
    UINT duration_ = 6000;
    bool showing_ = false;
    bool tracking_ = false;
};

}  // namespace fw
