#include "framework/DesktopAlert.h"

#include <algorithm>

namespace fw {

namespace {
constexpr UINT_PTR kHideTimer = 1;
constexpr int kGap = 4;
constexpr int kPadding = 8;

void VerticalGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to) {
    TRIVERTEX v[2] = {};
    v[0].x = r.left;
    v[0].y = r.top;
    v[0].Red = static_cast<COLOR16>(GetRValue(from) << 8);
    v[0].Green = static_cast<COLOR16>(GetGValue(from) << 8);
    v[0].Blue = static_cast<COLOR16>(GetBValue(from) << 8);
    v[1].x = r.right;
    v[1].y = r.bottom;
    v[1].Red = static_cast<COLOR16>(GetRValue(to) << 8);
    v[1].Green = static_cast<COLOR16>(GetGValue(to) << 8);
    v[1].Blue = static_cast<COLOR16>(GetBValue(to) << 8);
    GRADIENT_RECT g{0, 1};
    GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}
}  // namespace

TDesktopAlertStack& TDesktopAlertStack::Default() {
    static TDesktopAlertStack stack;
    return stack;
}

void TDesktopAlertStack::Add(TDesktopAlert* alert) {
    if (std::find(alerts_.begin(), alerts_.end(), alert) == alerts_.end()) alerts_.push_back(alert);
    Arrange();
}

void TDesktopAlertStack::Remove(TDesktopAlert* alert) {
    alerts_.erase(std::remove(alerts_.begin(), alerts_.end(), alert), alerts_.end());
    Arrange();
}

void TDesktopAlertStack::Arrange() {
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    int bottom = area.bottom - kGap;
    for (TDesktopAlert* a : alerts_) {
        a->SetBounds(area.right - kGap - a->Width(), bottom - a->Height(), a->Width(), a->Height());
        bottom -= a->Height() + kGap;
    }
}

TDesktopAlert::TDesktopAlert(TDesktopAlertStack* stack)
    : TControl(nullptr), stack_(stack ? stack : &TDesktopAlertStack::Default()) {
    headerFont_.name = messageFont_.name = L"Segoe UI";
    headerFont_.size = messageFont_.size = 9;
    headerFont_.bold = true;
    SetBounds(0, 0, 380, 80);
    CreateParams p;
    p.className = kPanelClass;
    p.style = WS_POPUP | WS_CLIPCHILDREN;
    p.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    CreateHandle(p);
    SetBounds(0, 0, 380, 80);
    Hide();
}

TDesktopAlert::~TDesktopAlert() { stack_->Remove(this); }

void TDesktopAlert::SetHeaderText(const std::wstring& text) {
    header_ = text;
    Invalidate();
}

void TDesktopAlert::SetMessageText(const std::wstring& text) {
    message_ = text;
    Invalidate();
}

void TDesktopAlert::SetSize(int width, int height) {
    SetBounds(Left(), Top(), width, height);
    if (showing_) stack_->Arrange();
}

void TDesktopAlert::Execute() {
    showing_ = true;
    stack_->Add(this);
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Show();
    Invalidate();
    StartTimer();
}

void TDesktopAlert::StartTimer() { SetTimer(Handle(), kHideTimer, duration_, nullptr); }

void TDesktopAlert::CloseAlert() {
    if (!showing_) return;
    showing_ = false;
    KillTimer(Handle(), kHideTimer);
    Hide();
    stack_->Remove(this);
    if (OnClose) OnClose(this);
}

void TDesktopAlert::Paint(HDC dc) {
    RECT r = ClientRect();
    VerticalGradient(dc, r, colors_.WindowFrom, colors_.WindowTo);
    RECT caption{r.left, r.top, r.right, r.top + kCaptionHeight};
    VerticalGradient(dc, caption, colors_.CaptionFrom, colors_.CaptionTo);
    HBRUSH frame = CreateSolidBrush(colors_.Frame);
    FrameRect(dc, &r, frame);
    DeleteObject(frame);

    int textLeft = kPadding;
    int bodyTop = caption.bottom, bodyHeight = r.bottom - caption.bottom;
    if (!image_.Empty()) {
        image_.Draw(dc, kPadding, bodyTop + std::max(0, (bodyHeight - image_.Height()) / 2));
        textLeft += image_.Width() + kPadding;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, headerFont_.color == clDefault ? clBlack : headerFont_.color);
    HGDIOBJ old = SelectObject(dc, headerFont_.Handle());
    RECT head{textLeft, bodyTop + 4, r.right - kPadding, bodyTop + 4};
    DrawTextW(dc, header_.c_str(), -1, &head, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    head.right = r.right - kPadding;
    DrawTextW(dc, header_.c_str(), -1, &head, DT_NOPREFIX | DT_SINGLELINE | DT_END_ELLIPSIS);
    SelectObject(dc, messageFont_.Handle());
    SetTextColor(dc, messageFont_.color == clDefault ? clBlack : messageFont_.color);
    RECT body{textLeft, head.bottom + 2, r.right - kPadding, r.bottom - 2};
    DrawTextW(dc, message_.c_str(), -1, &body, DT_NOPREFIX | DT_WORDBREAK | DT_END_ELLIPSIS);
    SelectObject(dc, old);
}

LRESULT TDesktopAlert::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Handle(), &ps);
            Paint(dc);
            EndPaint(Handle(), &ps);
            return 0;
        }
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        case WM_MOUSEMOVE:
            // The notice stays while the mouse rests on it.
            if (!tracking_) {
                tracking_ = true;
                KillTimer(Handle(), kHideTimer);
                TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
                TrackMouseEvent(&tme);
            }
            return 0;
        case WM_MOUSELEAVE:
            tracking_ = false;
            if (showing_) StartTimer();
            return 0;
        case WM_LBUTTONUP: {
            // The handler may free the notice: close it first.
            auto click = OnMessageClick;
            CloseAlert();
            if (click) click(this);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kHideTimer) {
                CloseAlert();
                return 0;
            }
            break;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace fw
