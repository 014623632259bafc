#include "framework/Form.h"

#include <algorithm>

#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/Label.h"

namespace fw {

static std::map<UINT, std::function<void()>>& Commands() {
    static std::map<UINT, std::function<void()>> commands;
    return commands;
}

UINT RegisterCommand(std::function<void()> handler) {
    static UINT next = 40000;
    UINT id = next++;
    Commands()[id] = std::move(handler);
    return id;
}

void UnregisterCommand(UINT id) { Commands().erase(id); }

bool RunCommand(UINT id) {
    auto it = Commands().find(id);
    if (it == Commands().end()) return false;
    auto handler = it->second;  // the handler may unregister itself
    handler();
    return true;
}

// A sizeable window maximized in a work area: its frame lies just outside the area.
static RECT MaximizedBoundsIn(const RECT& work) {
    const int fx = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    const int fy = GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    return {work.left - fx, work.top - fy, work.right + fx, work.bottom + fy};
}

static void BorderStyles(TBorderStyle border, DWORD& style, DWORD& exStyle) {
    exStyle = WS_EX_CONTROLPARENT;
    switch (border) {
        case TBorderStyle::bsSizeable: style = WS_OVERLAPPEDWINDOW; break;
        case TBorderStyle::bsSingle: style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; break;
        case TBorderStyle::bsDialog:
            style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
            exStyle |= WS_EX_DLGMODALFRAME;
            break;
        case TBorderStyle::bsToolWindow:
            style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
            exStyle |= WS_EX_TOOLWINDOW;
            break;
        case TBorderStyle::bsNone: style = WS_POPUP; break;
    }
    style |= WS_CLIPCHILDREN;
}

TForm::TForm(TForm* owner, TBorderStyle border) : TControl(nullptr), owner_(owner), border_(border) {
    visible_ = false;
    MakeWindow({});
    Application().RegisterForm(this);
}

TForm::TForm(TMakeWindowLater, TBorderStyle border) : TControl(nullptr), owner_(nullptr), border_(border) {
    visible_ = false;
    Application().RegisterForm(this);
}

void TForm::MakeWindow(const TFormWindow& window) {
    if (HandleAllocated()) return;
    width_ = 320;
    height_ = 240;
    left_ = CW_USEDEFAULT;
    top_ = CW_USEDEFAULT;
    MONITORINFO monitor{sizeof(monitor)};
    const bool maximized =
        window.maximized && !owner_ &&
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    if (maximized) {
        // Restored, it goes to the work area's corner.
        const RECT& r = monitor.rcWork;
        normalBounds_ = {r.left, r.top, r.left + width_, r.top + height_};
        const RECT b = MaximizedBoundsIn(r);
        left_ = b.left;
        top_ = b.top;
        width_ = b.right - b.left;
        height_ = b.bottom - b.top;
    }
    CreateParams p;
    p.className = kFormClass;
    BorderStyles(border_, p.style, p.exStyle);
    p.parentWindow = owner_ ? owner_->Handle() : nullptr;
    if (window.menuBar && !owner_) {
        p.menuOrId = window.menuBar;
        menu_ = window.menuBar;
    }
    CreateHandle(p);
    if (maximized && HandleAllocated()) {
        pendingState_ = TWindowState::wsMaximized;
        GetWindowRect(Handle(), &maximizedBounds_);
    }
}

TForm::~TForm() { Application().UnregisterForm(this); }

void TForm::SetClientSize(int width, int height) {
    // A window still to be shown maximized keeps the maximized bounds it has: the size is the
    // one it is restored to, and moving the window meanwhile costs a millisecond or two.
    if (!shownOnce_ && !IsWindowVisible(Handle()) && pendingState_ == TWindowState::wsMaximized &&
        normalBounds_.right) {
        normalBounds_.right = normalBounds_.left + width;
        normalBounds_.bottom = normalBounds_.top + height;
        return;
    }
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, GetWindowLongW(Handle(), GWL_STYLE), menu_ != nullptr,
                       GetWindowLongW(Handle(), GWL_EXSTYLE));
    int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(Handle(), nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar may wrap at the new width: correct once more against the real client area.
    RECT c;
    GetClientRect(Handle(), &c);
    if (c.bottom != height || c.right != width)
        SetWindowPos(Handle(), nullptr, 0, 0, w + width - c.right, h + height - c.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    minWidth_ = minWidth;
    minHeight_ = minHeight;
    maxWidth_ = maxWidth;
    maxHeight_ = maxHeight;
}

TWindowState TForm::WindowState() const {
    if (!IsWindowVisible(Handle())) return pendingState_;
    if (IsZoomed(Handle())) return TWindowState::wsMaximized;
    if (IsIconic(Handle())) return TWindowState::wsMinimized;
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    pendingState_ = state;
    if (!IsWindowVisible(Handle())) {
        if (state == TWindowState::wsMaximized) TakeMaximizedBounds();
        return;
    }
    ShowWindow(Handle(), state == TWindowState::wsMaximized   ? SW_MAXIMIZE
                         : state == TWindowState::wsMinimized ? SW_MINIMIZE
                                                              : SW_RESTORE);
}

void TForm::SetMenu(HMENU menu) {
    if (menu == menu_ && ::GetMenu(Handle()) == menu) return;
    RECT c;
    GetClientRect(Handle(), &c);
    menu_ = menu;
    ::SetMenu(Handle(), menu);
    // A window to be shown maximized keeps the maximized bounds: any other size is laid out
    // again, every control of it, when the window is shown. Else keep the client area the design gave.
    if (!IsWindowVisible(Handle()) && pendingState_ == TWindowState::wsMaximized)
        TakeMaximizedBounds();
    else if (!IsZoomed(Handle()))
        SetClientSize(c.right, c.bottom);
}

void TForm::ApplyPosition() {
    RECT wr;
    GetWindowRect(Handle(), &wr);
    int w = wr.right - wr.left, h = wr.bottom - wr.top;
    RECT area;
    if (position_ == TPosition::poOwnerFormCenter && owner_) {
        GetWindowRect(owner_->Handle(), &area);
    } else if (position_ == TPosition::poScreenCenter) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    } else {
        return;
    }
    int x = area.left + ((area.right - area.left) - w) / 2;
    int y = area.top + ((area.bottom - area.top) - h) / 2;
    SetWindowPos(Handle(), nullptr, std::max(0, x), std::max(0, y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::TakeMaximizedBounds() {
    // A window that opens maximized gets that size while it is still hidden, so that its
    // controls, made after this, are laid out once at the size they are shown in and not
    // again when the window is maximized. Its normal bounds are given back when it is shown.
    if (!normalBounds_.right) {
        // Kept as the client area: a menu given later must not take its room from it.
        RECT window, client;
        GetWindowRect(Handle(), &window);
        GetClientRect(Handle(), &client);
        normalBounds_ = {window.left, window.top, window.left + client.right, window.top + client.bottom};
    }
    MONITORINFO monitor{sizeof(monitor)};
    if (!GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
    const RECT b = MaximizedBoundsIn(monitor.rcWork);
    SetBounds(b.left, b.top, b.right - b.left, b.bottom - b.top);
    GetWindowRect(Handle(), &maximizedBounds_);
}

bool TForm::GiveNormalBounds() {
    // Given while the window is still hidden and already marked maximized, the normal bounds move
    // nothing. Given after the show, they cost a second erase of every control (some 20 ms with
    // the main window's forty controls under Wine) besides the call itself.
    RECT normal{0, 0, normalBounds_.right - normalBounds_.left, normalBounds_.bottom - normalBounds_.top};
    AdjustWindowRectEx(&normal, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), GetMenu(Handle()) != nullptr,
                       static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)));
    OffsetRect(&normal, normalBounds_.left - normal.left, normalBounds_.top - normal.top);
    SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) | WS_MAXIMIZE);
    // Filled here, not read first: under Wine reading the placement checks the display devices
    // twice, three requests to the server each.
    WINDOWPLACEMENT placement{sizeof(placement)};
    placement.showCmd = SW_HIDE;
    placement.ptMinPosition = placement.ptMaxPosition = POINT{-1, -1};
    placement.rcNormalPosition = normal;
    if (!SetWindowPlacement(Handle(), &placement)) return false;
    // Wine puts a maximized window whose frame lies off the screen back on it (read first, the
    // placement moved it too), where showing it maximized would move it off again.
    RECT now;
    GetWindowRect(Handle(), &now);
    if (!EqualRect(&now, &maximizedBounds_))
        SetWindowPos(Handle(), nullptr, maximizedBounds_.left, maximizedBounds_.top,
                     maximizedBounds_.right - maximizedBounds_.left, maximizedBounds_.bottom - maximizedBounds_.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(Handle(), &now);
    return EqualRect(&now, &maximizedBounds_) != FALSE;
}

void TForm::Show() {
    if (!shownOnce_) {
        shownOnce_ = true;
        ApplyPosition();
        visible_ = true;
        // Marked maximized at its maximized bounds already, the window is only shown: told to
        // maximize, Wine works the maximized bounds out once more, fourteen checks of the display
        // devices (three requests to the server each) before it draws anything.
        const bool maximized = pendingState_ == TWindowState::wsMaximized;
        RECT now;
        GetWindowRect(Handle(), &now);
        const bool placed = maximized && normalBounds_.right && EqualRect(&now, &maximizedBounds_) && GiveNormalBounds();
        if (!(placed && ShowLeavingPaintToMessages()))
            ShowWindow(Handle(), maximized && !placed ? SW_SHOWMAXIMIZED : SW_SHOW);
        if (OnShow) OnShow(this);
    } else {
        visible_ = true;
        ShowWindow(Handle(), SW_SHOW);
    }
    BringToFront();
}

bool TForm::ShowLeavingPaintToMessages() {
    // A start asked for in another state (minimized, say) is left to ShowWindow, whose first
    // call follows what the starting program asked for.
    STARTUPINFOW start{sizeof(start)};
    GetStartupInfoW(&start);
    if ((start.dwFlags & STARTF_USESHOWWINDOW) && start.wShowWindow != SW_SHOWNORMAL && start.wShowWindow != SW_SHOW &&
        start.wShowWindow != SW_SHOWDEFAULT && start.wShowWindow != SW_SHOWMAXIMIZED)
        return false;
    // Shown by ShowWindow, Wine erases every control at once, each with a device context of its
    // own (under Wine a request to the server, often a new context and three checks of the
    // display devices besides), and then paints each with another one. Shown without drawing
    // and invalidated, each control is erased inside its own paint.
    if (!SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                      SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER))
        return false;
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return IsWindowVisible(Handle()) != FALSE;
}

void TForm::BringToFront() {
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
}

void TForm::Hide() {
    visible_ = false;
    ShowWindow(Handle(), SW_HIDE);
}

void TForm::Close() {
    if (modal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return;
    TCloseAction action = Application().MainForm() == this ? TCloseAction::caFree : TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::caNone) return;
    if (action == TCloseAction::caMinimize) {
        ShowWindow(Handle(), SW_MINIMIZE);
        return;
    }
    Hide();
    if (Application().MainForm() == this) Application().Terminate();
}

struct DisabledWindows {
    HWND keep;
    std::vector<HWND> windows;
};

static BOOL CALLBACK DisableOne(HWND hwnd, LPARAM lp) {
    auto* d = reinterpret_cast<DisabledWindows*>(lp);
    if (hwnd != d->keep && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        d->windows.push_back(hwnd);
        EnableWindow(hwnd, FALSE);
    }
    return TRUE;
}

int TForm::ShowModal() { return ShowModal(std::wstring()); }

int TForm::ShowModal(const std::wstring& text) {
    DialogRequest request;
    request.text = text;
    request.kind = DialogRequest::Kind::ModalForm;
    request.owner = owner_ ? owner_->Handle() : nullptr;
    request.caption = Caption();
    request.form = this;
    request.name = Name();
    return RunModalDialog(request, [this] { return RunModalLoop(); });
}

int TForm::RunModalLoop() {
    HWND owner = owner_ ? owner_->Handle() : nullptr;
    DisabledWindows disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabled));
    modal_ = true;
    modalResult_ = mrNone;
    Show();
    while (modalResult_ == mrNone && IsWindowVisible(Handle()) && Application().HandleMessage()) {
    }
    for (HWND h : disabled.windows) EnableWindow(h, TRUE);
    modal_ = false;
    Hide();
    if (owner) SetActiveWindow(owner);
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TForm::AddShortcut(UINT virtualKey, bool ctrl, bool shift, bool alt, std::function<void()> handler) {
    shortcuts_.push_back({virtualKey, ctrl, shift, alt, std::move(handler)});
}

bool TForm::PreTranslateMessage(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    const TShiftState keys = TShiftState::Current();
    const bool ctrl = keys.ctrl, shift = keys.shift, alt = keys.alt;
    for (auto& s : shortcuts_) {
        if (s.key == msg.wParam && s.ctrl == ctrl && s.shift == shift && s.alt == alt) {
            auto handler = s.handler;
            handler();
            return true;
        }
    }
    if (mnemonics_ && msg.message == WM_SYSKEYDOWN && alt && !ctrl && HandleMnemonic(static_cast<UINT>(msg.wParam)))
        return true;
    if (msg.wParam == VK_TAB && !ctrl && !alt) {
        HWND focus = GetFocus();
        LRESULT code = focus ? SendMessageW(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) : 0;
        if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
            if (HWND next = NextTabStop(focus, shift)) ::SetFocus(next);
            return true;
        }
    }
    return false;
}

namespace {
// The controls' windows in the order Tab goes through them: as the controls stand in their
// containers (into a container with a window only when it lets Tab in, as the dialog manager
// does). Containers without a window put their controls' windows into the host's, where the
// windows' own order is not the controls'. Each with whether Tab stops there.
void CollectTabOrder(const TControl* parent, std::vector<std::pair<HWND, bool>>& order) {
    for (const TControl* c : parent->Controls()) {
        if (!c->Visible()) continue;
        if (HWND h = c->Handle()) {
            const bool stop = (GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(h) && IsWindowEnabled(h);
            order.emplace_back(h, stop);
            if (!(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) continue;
        }
        CollectTabOrder(c, order);
    }
}
}  // namespace

HWND TForm::NextTabStop(HWND from, bool backwards) const {
    std::vector<std::pair<HWND, bool>> order;
    CollectTabOrder(this, order);
    // The focus may be in a window inside a control's (a combo box's edit).
    for (HWND h = from; h && h != Handle(); h = GetParent(h)) {
        auto it = std::find_if(order.begin(), order.end(), [h](const auto& e) { return e.first == h; });
        if (it == order.end()) continue;
        const size_t n = order.size(), at = static_cast<size_t>(it - order.begin());
        for (size_t step = 1; step <= n; ++step) {
            const auto& e = order[backwards ? (at + n - step) % n : (at + step) % n];
            if (e.second) return e.first;
        }
        return nullptr;
    }
    // Not in a control's window the form knows: the dialog manager's order.
    return GetNextDlgTabItem(Handle(), from, backwards);
}

namespace {
// The letter after a single "&" of a caption, in upper case, or 0.
wchar_t MnemonicOf(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        wchar_t c = text[i + 1];
        CharUpperBuffW(&c, 1);
        return c;
    }
    return 0;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
}
}  // namespace

bool TForm::HandleMnemonic(UINT virtualKey) {
    auto key = static_cast<wchar_t>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR) & 0xFFFF);
    if (!key) return false;
    std::vector<HWND> children, targets;
    EnumChildWindows(Handle(), CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND h : children) {
        TControl* c = FromHandle(h);
        if (!c || MnemonicOf(c->Text()) != key) continue;
        if (auto* label = dynamic_cast<TLabel*>(c)) c = label->FocusControl();
        if (c && c->HandleAllocated() && IsWindowVisible(c->Handle()) && IsWindowEnabled(c->Handle()))
            targets.push_back(c->Handle());
    }
    if (targets.empty()) return false;
    if (targets.size() > 1) {
        auto at = std::find(targets.begin(), targets.end(), GetFocus());
        ::SetFocus(at == targets.end() || at + 1 == targets.end() ? targets.front() : *(at + 1));
        return true;
    }
    HWND target = targets.front();
    wchar_t cls[16] = L"";
    GetClassNameW(target, cls, 16);
    if (_wcsicmp(cls, L"Button") == 0) {
        LONG type = GetWindowLongW(target, GWL_STYLE) & BS_TYPEMASK;
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) ::SetFocus(target);
        SendMessageW(target, BM_CLICK, 0, 0);
    } else {
        ::SetFocus(target);
    }
    return true;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                Application().SetActiveForm(this);
                if (OnActivate) OnActivate(this);
            }
            break;
        case WM_GETMINMAXINFO: {
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
            if (minWidth_) mmi->ptMinTrackSize.x = minWidth_;
            if (minHeight_) mmi->ptMinTrackSize.y = minHeight_;
            if (maxWidth_) mmi->ptMaxTrackSize.x = maxWidth_;
            if (maxHeight_) mmi->ptMaxTrackSize.y = maxHeight_;
            return 0;
        }
        case WM_COMMAND:
            if (lParam == 0 && RunCommand(LOWORD(wParam))) return 0;
            break;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace fw
