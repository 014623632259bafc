#include "framework/Control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "framework/Application.h"

namespace fw {

const wchar_t* const kPanelClass = L"TarvoPanel";
const wchar_t* const kFormClass = L"TarvoForm";

namespace {

// Each window of a control: its object (none once the object has gone) and the procedure the
// window had before, with the filters put in front of it. Kept in the process, not in the window:
// under Wine, window properties and the common controls' subclassing (which keeps its data in one)
// cost a round trip to the Wine server on every message, a tenth of a millisecond on a loaded
// machine. Windows that are no control's get an entry too when a filter is put on them.
struct TFilter {
    const void* owner;
    std::shared_ptr<TMessageFilter> filter;
};
using TFilters = std::vector<TFilter>;  // the latest last; replaced whole, never changed in place

struct THook {
    TControl* control = nullptr;
    WNDPROC previous = nullptr;
    std::shared_ptr<const TFilters> filters;
};
SRWLOCK hooksLock = SRWLOCK_INIT;

std::unordered_map<HWND, THook>& Hooks() {
    static std::unordered_map<HWND, THook> hooks;
    return hooks;
}

THook FindHook(HWND hwnd) {
    AcquireSRWLockShared(&hooksLock);
    auto it = Hooks().find(hwnd);
    THook hook = it == Hooks().end() ? THook{} : it->second;
    ReleaseSRWLockShared(&hooksLock);
    return hook;
}

// Sets the object and the previous procedure; the window's filters stay.
void SetHook(HWND hwnd, TControl* control, WNDPROC previous) {
    AcquireSRWLockExclusive(&hooksLock);
    THook& hook = Hooks()[hwnd];
    hook.control = control;
    hook.previous = previous;
    ReleaseSRWLockExclusive(&hooksLock);
}

void EraseHook(HWND hwnd) {
    AcquireSRWLockExclusive(&hooksLock);
    Hooks().erase(hwnd);
    ReleaseSRWLockExclusive(&hooksLock);
}

}  // namespace

TShiftState TShiftState::Current() {
    BYTE keys[256] = {};
    TShiftState s;
    if (!GetKeyboardState(keys)) {
        s.shift = GetKeyState(VK_SHIFT) < 0;
        s.ctrl = GetKeyState(VK_CONTROL) < 0;
        s.alt = GetKeyState(VK_MENU) < 0;
        return s;
    }
    s.shift = (keys[VK_SHIFT] & 0x80) != 0;
    s.ctrl = (keys[VK_CONTROL] & 0x80) != 0;
    s.alt = (keys[VK_MENU] & 0x80) != 0;
    return s;
}

COLORREF ColorWindow() { return GetSysColor(COLOR_WINDOW); }
COLORREF ColorWindowText() { return GetSysColor(COLOR_WINDOWTEXT); }
COLORREF ColorBtnFace() { return GetSysColor(COLOR_BTNFACE); }

void RegisterFrameworkClasses() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPanelClass;
    RegisterClassExW(&wc);

    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpszClassName = kFormClass;
    // Both programs keep their icon as resource 1.
    wc.hIcon = LoadIconW(inst, MAKEINTRESOURCEW(1));
    wc.hIconSm = static_cast<HICON>(LoadImageW(inst, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0));
    RegisterClassExW(&wc);
}

TControl* TControl::FromHandle(HWND hwnd) { return hwnd ? FindHook(hwnd).control : nullptr; }

TControl::TControl(TControl* parent) : parent_(parent) {
    if (parent_) {
        parent_->children_.push_back(this);
        font_ = parent_->font_;
    }
    // Only the control itself takes it, not the children its constructor makes.
    if (TMakeAligned* next = TMakeAligned::current_; next && next->parent_ == parent_ && parent_) {
        align_ = next->align_;
        if (align_ == TAlign::alTop || align_ == TAlign::alBottom) height_ = next->size_;
        if (align_ == TAlign::alLeft || align_ == TAlign::alRight) width_ = next->size_;
        next->parent_ = nullptr;
    }
}

TControl::~TControl() {
    if (windowless_) {
        ReleaseMouse();
        // Its windowless children lose their way to the host with it.
        if (TControl* host = Host()) {
            auto inside = [this](const TControl* c) {
                for (; c; c = c->parent_)
                    if (c == this) return true;
                return false;
            };
            if (inside(host->mousePressed_)) host->mousePressed_ = nullptr;
            if (inside(host->mouseOver_)) host->mouseOver_ = nullptr;
            if (inside(host->mouseHolder_)) host->mouseHolder_ = nullptr;
        }
        if (visible_) InvalidateInHost();
    }
    for (TControl* c : children_) c->parent_ = nullptr;
    children_.clear();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    if (hwnd_) {
        HWND h = hwnd_;
        Detach();
        DestroyWindow(h);
    }
    if (brush_) DeleteObject(brush_);
}

void TControl::CreateHandle(const CreateParams& p) {
    TControl* host = parent_ ? parent_->Host() : nullptr;
    HWND parentWnd = p.parentWindow ? p.parentWindow : (host ? host->hwnd_ : nullptr);
    DWORD style = p.style;
    if (parent_ && !(style & WS_POPUP)) style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_ && parent_ && !HiddenByWindowlessParent()) style |= WS_VISIBLE;
    if (!(style & WS_POPUP)) TakePlaceFromLayout();
    POINT o = p.parentWindow ? POINT{0, 0} : ParentOriginInHost();
    hwnd_ = CreateWindowExW(p.exStyle, p.className, p.text.c_str(), style, o.x + left_, o.y + top_, width_, height_,
                            parentWnd, p.menuOrId, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    controlProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC));
    SetHook(hwnd_, this, controlProc_);
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HookProc));
    // Their default procedure keeps no font, and their paint selects Font() itself.
    sendsFont_ = p.textFont && p.className != kPanelClass && p.className != kFormClass;
    // Held back, the font is sent once, after all the constructor's changes of it: a message
    // that makes a tree or a list measure itself again.
    if (LayoutHeld())
        fontHeld_ = sendsFont_;
    else if (sendsFont_)
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
    RECT r;
    GetWindowRect(hwnd_, &r);
    // A window may take another size than it was made with (a status bar takes its own height).
    if (!boundsHeld_) {
        width_ = r.right - r.left;
        height_ = r.bottom - r.top;
    }
    RequestParentRealign();
}

void TControl::CreateWindowless() {
    windowless_ = true;
    TakePlaceFromLayout();
    RequestParentRealign();
}

void TControl::TakePlaceFromLayout() {
    // Aligned already, the control is made where the layout puts it, once the parent has its
    // size: the layout then finds it in place.
    if (align_ == TAlign::alNone || !visible_ || !parent_) return;
    if (parent_->hwnd_ ? parent_->boundsHeld_ : !parent_->windowless_) return;
    parent_->LayOut([this](TControl* c, int l, int t, int w, int h) {
        if (c != this) return;
        left_ = l;
        top_ = t;
        width_ = w;
        height_ = h;
    });
}

TControl* TControl::Host() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (c->hwnd_) return const_cast<TControl*>(c);
    return nullptr;
}

RECT TControl::BoundsInHost() const {
    if (!windowless_) return RECT{0, 0, width_, height_};
    POINT o = ParentOriginInHost();
    return RECT{o.x + left_, o.y + top_, o.x + left_ + width_, o.y + top_ + height_};
}

POINT TControl::ParentOriginInHost() const {
    POINT o{0, 0};
    for (const TControl* c = parent_; c && c->windowless_; c = c->parent_) {
        o.x += c->left_;
        o.y += c->top_;
    }
    return o;
}

bool TControl::HiddenByWindowlessParent() const {
    for (const TControl* c = parent_; c && c->windowless_; c = c->parent_)
        if (!c->visible_) return true;
    return false;
}

void TControl::PlaceWindowsInside() {
    for (TControl* c : children_) {
        if (c->windowless_) {
            c->PlaceWindowsInside();
            continue;
        }
        if (!c->hwnd_) continue;
        // Those the layout just placed are in place already; a held layout places them later.
        if (c->LayoutHeld())
            c->boundsHeld_ = !c->WindowHasBounds();
        else
            c->ApplyBounds();
    }
}

void TControl::ShowWindowsInside(bool shown) {
    for (TControl* c : children_) {
        if (c->hwnd_)
            ShowWindow(c->hwnd_, shown && c->visible_ ? SW_SHOWNA : SW_HIDE);
        else if (c->windowless_)
            c->ShowWindowsInside(shown && c->visible_);
    }
}

void TControl::InvalidateInHost() {
    // A host not on screen yet is painted whole when it shows: each request is a round trip.
    TControl* host = Host();
    if (!host || !IsWindowVisible(host->hwnd_)) return;
    RECT r = BoundsInHost();
    InvalidateRect(host->hwnd_, &r, TRUE);
}

void TControl::CaptureMouse() {
    TControl* host = Host();
    if (!windowless_ || !host) return;
    host->mouseHolder_ = this;
    SetCapture(host->hwnd_);
}

void TControl::ReleaseMouse() {
    TControl* host = Host();
    if (!host || host->mouseHolder_ != this) return;
    // The host hands the end of the capture on to this control (WM_CAPTURECHANGED).
    if (GetCapture() == host->hwnd_) ReleaseCapture();
    host->mouseHolder_ = nullptr;
}

void TControl::TrackMouseLeave() {
    TControl* host = Host();
    if (!windowless_ || !host || host->leaveAsked_) return;
    // Asked for once until the mouse leaves the host: each request is three round trips to the
    // Wine server, and the moves come by the hundred.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, host->hwnd_, 0};
    host->leaveAsked_ = TrackMouseEvent(&tme) != FALSE;
}

void TControl::InvalidatePart(RECT part) {
    TControl* host = Host();
    if (!windowless_ || !visible_ || !host || !IsWindowVisible(host->hwnd_)) return;
    RECT bounds = BoundsInHost();
    OffsetRect(&part, bounds.left, bounds.top);
    if (IntersectRect(&part, &part, &bounds)) InvalidateRect(host->hwnd_, &part, TRUE);
}

void TControl::SetMouseOver(TControl* control) {
    if (mouseOver_ == control) return;
    TControl* left = mouseOver_;
    mouseOver_ = control;
    if (left) left->WindowlessMouse(WM_MOUSELEAVE, 0, POINT{0, 0});
}

TControl* TControl::ControlAt(POINT clientPoint) {
    TControl* c = hwnd_ ? WindowlessAt(clientPoint) : nullptr;
    return c ? c : this;
}

bool TControl::HasWindowlessChildren() const {
    for (const TControl* c : children_)
        if (c->windowless_ && c->visible_) return true;
    return false;
}

TControl* TControl::WindowlessAt(POINT p) {
    // The last made lies on top, as windows do.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        TControl* c = *it;
        if (!c->windowless_ || !c->visible_) continue;
        RECT r = c->BoundsInHost();
        if (!PtInRect(&r, p)) continue;
        TControl* inner = c->WindowlessAt(p);
        return inner ? inner : c;
    }
    return nullptr;
}

bool TControl::RouteWindowlessMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TControl* target = mouseHolder_;
    if (msg == WM_CAPTURECHANGED) {
        // A leave asked for before the capture is not trusted after it: asked again at the next move.
        leaveAsked_ = false;
        if (!target) return false;
        mouseHolder_ = nullptr;
        target->WindowlessMouse(msg, wParam, POINT{0, 0});
        return true;
    }
    if (msg == WM_MOUSELEAVE) {
        leaveAsked_ = false;
        SetMouseOver(nullptr);
        return false;
    }
    const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
    if (!target) {
        // A move goes to the one it is over, unless a button is held: the host may hold the
        // mouse itself. A release goes to the one it is over only if that one had the press.
        target = WindowlessAt(p);
        if (msg == WM_MOUSEMOVE) {
            SetMouseOver(target);
            if (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) return false;
        }
        if (up && target != mousePressed_) target = nullptr;
    }
    const bool press = !up && msg != WM_MOUSEMOVE;
    if (up || (press && !target)) mousePressed_ = nullptr;
    if (!target) return false;
    RECT r = target->BoundsInHost();
    const bool handled = target->WindowlessMouse(msg, wParam, POINT{p.x - r.left, p.y - r.top});
    if (press) mousePressed_ = handled ? target : nullptr;
    return handled;
}

void TControl::PaintWindowlessChildren(HDC dc) {
    // Windowed children paint their own windowless ones.
    for (TControl* c : children_) {
        if (!c->windowless_ || !c->visible_) continue;
        RECT r = c->BoundsInHost();
        if (!RectVisible(dc, &r)) continue;
        // The host goes on painting with this DC: its state is left as it was.
        int saved = SaveDC(dc);
        OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
        c->PaintWindowless(dc);
        RestoreDC(dc, saved);
        c->PaintWindowlessChildren(dc);
    }
}

void TControl::Detach() {
    if (!hwnd_) return;
    // Another procedure put on top of this one later still calls it, and filters on the window
    // still see its messages: it then only passes them on.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC)) == HookProc && !FindHook(hwnd_).filters) {
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc_));
        EraseHook(hwnd_);
    } else {
        SetHook(hwnd_, nullptr, controlProc_);
    }
    hwnd_ = nullptr;
}

LRESULT CALLBACK TControl::HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    THook hook = FindHook(hwnd);
    if (hook.filters) {
        for (auto f = hook.filters->rbegin(); f != hook.filters->rend(); ++f) {
            LRESULT result = 0;
            if ((*f->filter)(hwnd, msg, wParam, lParam, result)) return result;
        }
        // A filter may have ended the object or taken itself off.
        hook = FindHook(hwnd);
    }
    if (hook.control) return hook.control->Dispatch(msg, wParam, lParam);
    if (msg == WM_NCDESTROY) EraseHook(hwnd);
    return hook.previous ? CallWindowProcW(hook.previous, hwnd, msg, wParam, lParam)
                         : DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT TControl::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (msg) {
        case WM_COMMAND:
            if (lParam) {
                TControl* c = FromHandle(reinterpret_cast<HWND>(lParam));
                if (c && c != this && c->HandleCommandId(LOWORD(wParam), HIWORD(wParam), result)) return result;
            }
            break;
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            TControl* c = FromHandle(hdr->hwndFrom);
            if (c && c != this && c->HandleNotify(hdr, result)) return result;
            break;
        }
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (dis->CtlType != ODT_MENU) {
                TControl* c = FromHandle(dis->hwndItem);
                if (c && c != this && c->HandleDrawItem(dis)) return TRUE;
            }
            break;
        }
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (mis->CtlType != ODT_MENU) {
                TControl* c = FromHandle(GetDlgItem(hwnd_, static_cast<int>(mis->CtlID)));
                if (c && c != this && c->HandleMeasureItem(mis)) return TRUE;
            }
            break;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX: {
            TControl* c = FromHandle(reinterpret_cast<HWND>(lParam));
            HBRUSH brush = nullptr;
            if (c && c != this && c->HandleCtlColor(reinterpret_cast<HDC>(wParam), brush))
                return reinterpret_cast<LRESULT>(brush);
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (lParam) {
                TControl* c = FromHandle(reinterpret_cast<HWND>(lParam));
                if (c && c != this && c->HandleScroll(msg, wParam)) return 0;
            }
            break;
        case WM_SETCURSOR:
            if (Application().ScreenCursor()) {
                SetCursor(Application().ScreenCursor());
                return TRUE;
            }
            // Over this window itself, not a child window: a windowless control may have a cursor.
            if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT && HasWindowlessChildren()) {
                // The message's own position may still be the last one's: this comes before the move.
                POINT p;
                GetCursorPos(&p);
                ScreenToClient(hwnd_, &p);
                if (TControl* c = WindowlessAt(p)) {
                    RECT r = c->BoundsInHost();
                    if (HCURSOR cursor = c->WindowlessCursor(POINT{p.x - r.left, p.y - r.top})) {
                        SetCursor(cursor);
                        return TRUE;
                    }
                }
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_MOUSELEAVE:
        case WM_CAPTURECHANGED:
            if (RouteWindowlessMouse(msg, wParam, lParam)) return 0;
            break;
        case WM_ERASEBKGND: {
            // Windowless controls are drawn over the erased background, inside the paint's clip.
            HDC dc = reinterpret_cast<HDC>(wParam);
            LRESULT erased = EraseBackground(dc) ? 1 : WndProc(msg, wParam, lParam);
            PaintWindowlessChildren(dc);
            return erased;
        }
        case WM_NCPAINT:
            // Nothing lies outside the client area of a window without frame, border or scroll
            // bar, yet the default procedure fetches a device context for it: under Wine a round
            // trip to the server, 0.3 ms a window, thirty frameless windows at start-up.
            if (!HasFrame()) return 0;
            break;
        case WM_WINDOWPOSCHANGED: {
            auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
            bool sized = !(wp->flags & SWP_NOSIZE);
            // Bounds held back are the ones that count, not those the window still has.
            if (!inSetBounds_ && !boundsHeld_) {
                RECT r = WindowBoundsInParent();
                left_ = r.left;
                top_ = r.top;
                width_ = r.right - r.left;
                height_ = r.bottom - r.top;
            }
            LRESULT r = WndProc(msg, wParam, lParam);
            if (sized) {
                AlignChildren();
                Resized();
                if (OnResize) OnResize(this);
            }
            return r;
        }
        case WM_NCDESTROY: {
            HWND h = hwnd_;
            WNDPROC own = controlProc_;
            Detach();
            EraseHook(h);
            return CallWindowProcW(own, h, msg, wParam, lParam);
        }
    }
    return WndProc(msg, wParam, lParam);
}

LRESULT TControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) { return DefaultHandler(msg, wParam, lParam); }

LRESULT TControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(controlProc_, hwnd_, msg, wParam, lParam);
}

bool TControl::HandleCommand(WORD, LRESULT&) { return false; }
bool TControl::HandleCommandId(WORD, WORD code, LRESULT& result) { return HandleCommand(code, result); }
RECT TControl::AlignRect() const { return ClientRect(); }
bool TControl::HandleNotify(NMHDR*, LRESULT&) { return false; }
bool TControl::HandleDrawItem(DRAWITEMSTRUCT*) { return false; }
bool TControl::HandleMeasureItem(MEASUREITEMSTRUCT*) { return false; }
bool TControl::HandleScroll(UINT, WPARAM) { return false; }
void TControl::Resized() {}

bool TControl::HandleCtlColor(HDC dc, HBRUSH& brush) {
    bool handled = false;
    if (font_.color != clDefault) {
        SetTextColor(dc, font_.color);
        handled = true;
    }
    if (color_ != clDefault) {
        SetBkColor(dc, color_);
        brush = BackgroundBrush();
        handled = true;
    } else if (handled) {
        // Text colour alone: keep the usual background of the control.
        brush = GetSysColorBrush(COLOR_WINDOW);
    }
    return handled;
}

HBRUSH TControl::BackgroundBrush() {
    if (!brush_ && color_ != clDefault) brush_ = CreateSolidBrush(color_);
    return brush_;
}

bool TControl::EraseBackground(HDC dc) {
    if (color_ == clDefault) return false;
    RECT r = ClientRect();
    FillRect(dc, &r, BackgroundBrush());
    return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    bool changed = left != left_ || top != top_ || width != width_ || height != height_;
    const int oldLeft = left_, oldTop = top_, oldWidth = width_, oldHeight = height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (!changed && !boundsHeld_) return;
    if (hwnd_) {
        if (LayoutHeld())
            boundsHeld_ = !WindowHasBounds();
        else
            ApplyBounds();
    } else if (windowless_) {
        if (visible_) {
            // The host paints again where it was and where it is now.
            InvalidateInHost();
            left_ = oldLeft;
            top_ = oldTop;
            width_ = oldWidth;
            height_ = oldHeight;
            InvalidateInHost();
            left_ = left;
            top_ = top;
            width_ = width;
            height_ = height;
        }
        if (width != oldWidth || height != oldHeight) AlignChildren();
        // The windows inside move along, as a window's children do.
        if (left != oldLeft || top != oldTop) PlaceWindowsInside();
        if (width != oldWidth || height != oldHeight) {
            Resized();
            if (OnResize) OnResize(this);
        }
    }
    if (!changed) return;
    // Bounds given by the program move the anchor distances along with them.
    if (!inAnchor_) RememberAnchorDistances();
    RequestParentRealign();
}

// True when the window is where the object says (no request to the Wine server).
bool TControl::WindowHasBounds() const {
    RECT r = WindowBoundsInParent();
    return r.left == left_ && r.top == top_ && r.right - r.left == width_ && r.bottom - r.top == height_;
}

RECT TControl::WindowBoundsInParent() const {
    RECT r;
    GetWindowRect(hwnd_, &r);
    if (HWND p = GetParent(hwnd_); p && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD)) {
        MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&r), 2);
        // The parent window is the host's when windowless controls stand between.
        POINT o = ParentOriginInHost();
        OffsetRect(&r, -o.x, -o.y);
    }
    return r;
}

void TControl::ApplyBounds() {
    boundsHeld_ = false;
    // Held bounds may have come back to where the window is.
    if (WindowHasBounds()) return;
    const POINT o = ParentOriginInHost();
    const int left = o.x + left_, top = o.y + top_;
    inSetBounds_ = true;
    SetWindowPos(hwnd_, nullptr, left, top, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    inSetBounds_ = false;
}

void TControl::ApplyFont() {
    fontHeld_ = false;
    // Into a window already on screen the font goes with a repaint, as SetFont gives it.
    const bool shown = IsWindowVisible(hwnd_) != FALSE;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), shown);
    if (shown) Invalidate();
}

bool TControl::LayoutHeld() const {
    for (const TControl* c = parent_; c; c = c->parent_)
        if (c->alignLock_ > 0) return true;
    return false;
}

// Fonts first: a control may take its size from its font.
void TControl::ApplyHeldFonts() {
    for (TControl* c : children_) {
        if (c->alignLock_ > 0) continue;
        if (c->fontHeld_) c->ApplyFont();
        c->ApplyHeldFonts();
    }
}

// Top-down, so that every parent has its final size before its children are laid out in it.
// What the layout of this control did not reach: held bounds of children placed by the program,
// and the children of windows that moved without changing size.
void TControl::ApplyHeldLayout() {
    for (TControl* c : children_) {
        if (c->alignLock_ > 0) continue;
        // A window that changes size lays out its children on the way (WM_WINDOWPOSCHANGED).
        if (c->boundsHeld_) c->ApplyBounds();
        if (c->alignHeld_) c->AlignChildren();
        c->ApplyHeldLayout();
    }
}

void TControl::SetAnchors(TAnchors anchors) {
    anchors_ = anchors;
    RememberAnchorDistances();
}

void TControl::RememberAnchorDistances() {
    if (!parent_ || (!parent_->hwnd_ && !parent_->windowless_)) return;
    RECT r = ParentClientRect();
    anchorRight_ = r.right - (left_ + width_);
    anchorBottom_ = r.bottom - (top_ + height_);
}

void TControl::AnchorChildren() {
    RECT r = ClientRect();
    // A minimised window has no client area; its children keep their places for the restore.
    if (r.right <= 0 && r.bottom <= 0) return;
    for (TControl* c : children_) {
        if (c->align_ != TAlign::alNone || (!c->anchors_.right && !c->anchors_.bottom)) continue;
        int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
        if (c->anchors_.right) {
            if (c->anchors_.left)
                w = r.right - c->anchorRight_ - l;
            else
                l = r.right - c->anchorRight_ - w;
        }
        if (c->anchors_.bottom) {
            if (c->anchors_.top)
                h = r.bottom - c->anchorBottom_ - t;
            else
                t = r.bottom - c->anchorBottom_ - h;
        }
        c->inAnchor_ = true;
        c->SetBounds(l, t, w, h);
        c->inAnchor_ = false;
    }
}

// The parent's client area as it will be once bounds held back are given to its window: the
// frame keeps its width.
RECT TControl::ParentClientRect() const {
    RECT r = parent_->ClientRect();
    if (!parent_->boundsHeld_) return r;
    RECT w;
    GetWindowRect(parent_->hwnd_, &w);
    int frameX = (w.right - w.left) - r.right, frameY = (w.bottom - w.top) - r.bottom;
    if (r.right == 0 || r.bottom == 0) {
        // Too small to have a client area: the frame from the styles.
        RECT f{0, 0, 0, 0};
        AdjustWindowRectEx(&f, static_cast<DWORD>(GetWindowLongW(parent_->hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(parent_->hwnd_, GWL_EXSTYLE)));
        frameX = f.right - f.left;
        frameY = f.bottom - f.top;
    }
    return {0, 0, std::max(0, parent_->width_ - frameX), std::max(0, parent_->height_ - frameY)};
}

bool TControl::HasFrame() const {
    if (!hwnd_) return false;
    RECT window, client;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

RECT TControl::ClientRect() const {
    RECT r{0, 0, 0, 0};
    if (hwnd_)
        GetClientRect(hwnd_, &r);
    else if (windowless_)
        r = RECT{0, 0, width_, height_};
    return r;
}

int TControl::ClientWidth() const {
    RECT r = ClientRect();
    return r.right - r.left;
}

int TControl::ClientHeight() const {
    RECT r = ClientRect();
    return r.bottom - r.top;
}

void TControl::SetAlign(TAlign align) {
    if (align_ == align) return;
    align_ = align;
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    ApplyVisibility();
    if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TControl::ApplyVisibility() {
    if (hwnd_) ShowWindow(hwnd_, visible_ && !HiddenByWindowlessParent() ? SW_SHOWNA : SW_HIDE);
    if (windowless_) {
        if (!visible_) {
            ReleaseMouse();
            if (TControl* host = Host(); host && host->mouseOver_ == this) host->SetMouseOver(nullptr);
        }
        if (!HiddenByWindowlessParent()) ShowWindowsInside(visible_);
        InvalidateInHost();
    }
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    const TControl* host = hwnd_ || windowless_ ? Host() : nullptr;
    return host && IsWindowVisible(host->hwnd_);
}

bool TControl::Enabled() const {
    if (windowless_) return Host() && Host()->Enabled();
    return hwnd_ && IsWindowEnabled(hwnd_);
}
void TControl::SetEnabled(bool enabled) {
    if (hwnd_) EnableWindow(hwnd_, enabled);
}

bool TControl::TabStop() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_TABSTOP); }
void TControl::SetTabStop(bool on) {
    if (!hwnd_) return;
    LONG s = GetWindowLongW(hwnd_, GWL_STYLE);
    SetWindowLongW(hwnd_, GWL_STYLE, on ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
}

std::wstring TControl::Text() const {
    if (!hwnd_) return text_;
    int n = GetWindowTextLengthW(hwnd_);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(hwnd_, s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(0, n)));
    return s;
}

void TControl::SetText(const std::wstring& text) {
    // The same text again changes nothing and raises no change event.
    if (hwnd_ && Text() != text) SetWindowTextW(hwnd_, text.c_str());
    if (windowless_ && text_ != text) {
        text_ = text;
        Invalidate();
    }
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    if (!hwnd_) return;
    if (!sendsFont_) {
        Invalidate();
    } else if (LayoutHeld()) {
        fontHeld_ = true;
    } else {
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
        Invalidate();
    }
}

void TControl::SetColor(COLORREF color) {
    if (color_ == color) return;
    color_ = color;
    if (brush_) {
        DeleteObject(brush_);
        brush_ = nullptr;
    }
    ColorChanged();
    Invalidate();
}

void TControl::SetFontColor(COLORREF color) {
    if (font_.color == color) return;
    font_.color = color;
    ColorChanged();
    Invalidate();
}

void TControl::SetFocus() {
    if (hwnd_) ::SetFocus(hwnd_);
}

bool TControl::Focused() const { return hwnd_ && GetFocus() == hwnd_; }

void TControl::Invalidate() {
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, TRUE);
    else if (windowless_)
        InvalidateInHost();
}

void TControl::Update() {
    if (TControl* host = Host()) UpdateWindow(host->hwnd_);
}

void TControl::EnableAlign() {
    if (alignLock_ == 0 || --alignLock_ > 0) return;
    // Inside a control that still holds the layout, this one waits for it.
    if (LayoutHeld()) {
        alignHeld_ = true;
        return;
    }
    ApplyHeldFonts();
    Realign();
    ApplyHeldLayout();
}

void TControl::Realign() { AlignChildren(); }

void TControl::RequestParentRealign() {
    if (parent_ && align_ != TAlign::alNone && !parent_->inAlign_) parent_->Realign();
}

void TControl::AlignChildren() {
    if ((!hwnd_ && !windowless_) || alignLock_ > 0 || inAlign_) return;
    // Laid out once the holding control lets go, at its final size.
    if (LayoutHeld()) {
        alignHeld_ = true;
        return;
    }
    alignHeld_ = false;
    inAlign_ = true;
    LayOut([](TControl* c, int l, int t, int w, int h) { c->SetBounds(l, t, w, h); });
    AnchorChildren();
    inAlign_ = false;
}

void TControl::LayOut(const std::function<void(TControl*, int, int, int, int)>& place) {
    RECT r = AlignRect();
    for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        for (TControl* c : children_) {
            if (c->align_ != pass || !c->visible_) continue;
            int w = static_cast<int>(r.right - r.left), h = static_cast<int>(r.bottom - r.top);
            switch (pass) {
                case TAlign::alTop:
                    place(c, r.left, r.top, w, c->height_);
                    r.top += c->height_;
                    break;
                case TAlign::alBottom:
                    place(c, r.left, r.bottom - c->height_, w, c->height_);
                    r.bottom -= c->height_;
                    break;
                case TAlign::alLeft:
                    place(c, r.left, r.top, c->width_, h);
                    r.left += c->width_;
                    break;
                case TAlign::alRight:
                    place(c, r.right - c->width_, r.top, c->width_, h);
                    r.right -= c->width_;
                    break;
                default:
                    place(c, r.left, r.top, w, h);
                    break;
            }
            r.top = std::min(r.top, r.bottom);
            r.left = std::min(r.left, r.right);
        }
    }
}

thread_local TControl::TMakeAligned* TControl::TMakeAligned::current_ = nullptr;

TControl::TMakeAligned::TMakeAligned(TControl* parent, TAlign align, int size)
    : parent_(parent), align_(align), size_(size), outer_(current_) {
    current_ = this;
}

TControl::TMakeAligned::~TMakeAligned() { current_ = outer_; }

void AddMessageFilter(HWND hwnd, const void* owner, TMessageFilter filter) {
    if (!IsWindow(hwnd) || !filter) return;
    auto shared = std::make_shared<TMessageFilter>(std::move(filter));
    bool install = false;
    AcquireSRWLockExclusive(&hooksLock);
    auto it = Hooks().find(hwnd);
    if (it == Hooks().end()) {
        // No control's window: its own procedure goes after the filters.
        it = Hooks().emplace(hwnd, THook{}).first;
        it->second.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
        install = true;
    }
    auto filters = std::make_shared<TFilters>();
    if (it->second.filters) *filters = *it->second.filters;
    std::erase_if(*filters, [owner](const TFilter& f) { return f.owner == owner; });
    filters->push_back({owner, shared});
    it->second.filters = filters;
    ReleaseSRWLockExclusive(&hooksLock);
    if (install) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TControl::HookProc));
}

void RemoveMessageFilter(HWND hwnd, const void* owner) {
    WNDPROC restore = nullptr;
    AcquireSRWLockExclusive(&hooksLock);
    auto it = Hooks().find(hwnd);
    if (it != Hooks().end() && it->second.filters) {
        auto filters = std::make_shared<TFilters>(*it->second.filters);
        std::erase_if(*filters, [owner](const TFilter& f) { return f.owner == owner; });
        if (filters->empty()) {
            it->second.filters = nullptr;
            // A window that is no control's gets its own procedure back, unless another one
            // was put on top since: then the entry stays and only passes messages on.
            if (!it->second.control && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) ==
                                           TControl::HookProc) {
                restore = it->second.previous;
                Hooks().erase(it);
            }
        } else {
            it->second.filters = filters;
        }
    }
    ReleaseSRWLockExclusive(&hooksLock);
    if (restore) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(restore));
}

}  // namespace fw
