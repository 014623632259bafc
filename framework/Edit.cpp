#include "framework/Edit.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "framework/Dialogs.h"
#include "framework/ImageList.h"

namespace fw {

TEdit::TEdit(TControl* parent) : TControl(parent) { CreateEdit(0); }

void TEdit::CreateEdit(DWORD extraStyle) {
    CreateParams p;
    p.className = L"EDIT";
    p.style = WS_TABSTOP | ES_AUTOHSCROLL | extraStyle;
    p.exStyle = WS_EX_CLIENTEDGE;
    CreateHandle(p);
    SetHeight(21);
}

bool TEdit::ReadOnly() const { return (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0; }
void TEdit::SetReadOnly(bool readOnly) { SendMessageW(Handle(), EM_SETREADONLY, readOnly, 0); }
void TEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }
void TEdit::SetMaxLength(int characters) { SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(characters), 0); }

int TEdit::SelStart() const {
    DWORD start = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

void TEdit::SetSelStart(int position) { SendMessageW(Handle(), EM_SETSEL, position, position); }

bool TEdit::HandleCommand(WORD code, LRESULT& result) {
    if (code != EN_CHANGE) return false;
    Change();
    result = 0;
    return true;
}

void TEdit::Change() {
    if (OnChange) OnChange(this);
}

namespace {
constexpr int kButtonWidth = 21;

int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
    // Start in the folder the edit names, when it names one.
    if (msg == BFFM_INITIALIZED && data) SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}
}  // namespace

// The button lives in the edit's frame rather than in a window of its own: one window fewer
// for each path edit to make, show and paint, and the edit's own painting of its client area
// (the themed one paints all of it when the focus moves) cannot cover the button.
TDirectoryEdit::TDirectoryEdit(TControl* parent) : TEdit(parent, NoCreate{}) {
    CreateEdit(0);
    // The frame was measured before the control's procedure was in place.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Keep the text clear of the button by as much as before it moved into the frame.
    SendMessageW(Handle(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, 2));
}

TDirectoryEdit::~TDirectoryEdit() = default;

RECT TDirectoryEdit::ButtonWindowRect() const {
    RECT r{0, 0, 0, 0};
    if (!Handle() || buttonWidth_ <= 0) return r;
    RECT window, client;
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    POINT origin{0, 0};
    ClientToScreen(Handle(), &origin);
    r.left = origin.x - window.left + client.right;
    r.top = origin.y - window.top;
    r.right = r.left + buttonWidth_;
    r.bottom = r.top + client.bottom;
    return r;
}

RECT TDirectoryEdit::ButtonRect() const {
    RECT r = ButtonWindowRect();
    if (IsRectEmpty(&r)) return r;
    RECT window;
    GetWindowRect(Handle(), &window);
    OffsetRect(&r, window.left, window.top);
    return r;
}

bool TDirectoryEdit::OverButton(POINT screen) const {
    RECT r = ButtonRect();
    return PtInRect(&r, screen) != FALSE;
}

void TDirectoryEdit::RedrawButton() {
    if (!Handle()) return;
    HDC dc = GetWindowDC(Handle());
    DrawButton(dc);
    ReleaseDC(Handle(), dc);
}

void TDirectoryEdit::SetHot(bool hot) {
    if (hot_ == hot) return;
    hot_ = hot;
    RedrawButton();
}

void TDirectoryEdit::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    RedrawButton();
}

void TDirectoryEdit::SetGlyph(TImageList* images, int index) {
    glyphImages_ = images;
    glyphIndex_ = index;
    RedrawButton();
}

void TDirectoryEdit::SetFlat(bool flat) {
    flat_ = flat;
    RedrawButton();
}

void TDirectoryEdit::Resized() {}

bool TDirectoryEdit::Browse() {
    DialogRequest request;
    request.kind = DialogRequest::Kind::ShellDialog;
    request.name = L"BrowseForFolder";
    request.owner = GetAncestor(Handle(), GA_ROOT);
    request.caption = dialogText_;
    request.text = Text();
    int answer = RunModalDialog(request, [&request] {
        BROWSEINFOW bi{};
        bi.hwndOwner = request.owner;
        bi.lpszTitle = request.caption.c_str();
        bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        bi.lpfn = BrowseCallback;
        bi.lParam = request.text.empty() ? 0 : reinterpret_cast<LPARAM>(request.text.c_str());
        PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
        if (!pidl) return IDCANCEL;
        wchar_t path[MAX_PATH * 4] = L"";
        BOOL ok = SHGetPathFromIDListW(pidl, path);
        CoTaskMemFree(pidl);
        if (!ok) return IDCANCEL;
        request.resultText = path;
        return IDOK;
    });
    if (answer != IDOK || request.resultText.empty()) return false;
    SetText(request.resultText);
    SetFocus();
    return true;
}

void TDirectoryEdit::DrawButton(HDC dc) {
    RECT r = ButtonWindowRect();
    if (IsRectEmpty(&r)) return;
    bool pressed = pressed_;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (!flat_ || pressed || hot_) DrawEdge(dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    int shift = pressed ? 1 : 0;
    if (glyphImages_ && glyphIndex_ >= 0) {
        int x = r.left + (r.right - r.left - glyphImages_->Width()) / 2 + shift;
        int y = r.top + (r.bottom - r.top - glyphImages_->Height()) / 2 + shift;
        // The picture stays inside the button where the edit is too small for it.
        HRGN clip = CreateRectRgnIndirect(&r);
        SelectClipRgn(dc, clip);
        glyphImages_->Draw(dc, x, y, glyphIndex_, IsWindowEnabled(Handle()) != FALSE);
        SelectClipRgn(dc, nullptr);
        DeleteObject(clip);
    } else {
        OffsetRect(&r, shift, shift);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextW(dc, L"...", 3, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
}

LRESULT TDirectoryEdit::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCALCSIZE: {
            LRESULT result = TEdit::WndProc(msg, wParam, lParam);
            RECT* r = reinterpret_cast<RECT*>(lParam);  // the first rectangle in both forms
            buttonWidth_ = std::max(0, std::min<int>(kButtonWidth, r->right - r->left));
            r->right -= buttonWidth_;
            return result;
        }
        case WM_SETFONT: {
            // A new font brings the edit's own margins back.
            LRESULT result = TEdit::WndProc(msg, wParam, lParam);
            SendMessageW(Handle(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, 2));
            return result;
        }
        case WM_NCPAINT: {
            LRESULT result = TEdit::WndProc(msg, wParam, lParam);
            RedrawButton();
            return result;
        }
        case WM_NCHITTEST: {
            POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (OverButton(p)) return HTBORDER;
            break;
        }
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) == Handle() && LOWORD(lParam) == HTBORDER) {
                SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                return TRUE;
            }
            break;
        case WM_NCMOUSEMOVE: {
            POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            bool over = OverButton(p);
            if (over) {
                // The flat button shows its frame while the mouse is over it.
                TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE | TME_NONCLIENT, Handle(), 0};
                if (!hot_) TrackMouseEvent(&tme);
            }
            SetHot(over);
            return 0;
        }
        case WM_NCMOUSELEAVE:
            SetHot(false);
            return 0;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK: {
            POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (!OverButton(p)) break;
            tracking_ = true;
            SetCapture(Handle());
            SetPressed(true);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (tracking_) {
                POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                ClientToScreen(Handle(), &p);
                SetPressed(OverButton(p));
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (tracking_) {
                POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                ClientToScreen(Handle(), &p);
                bool clicked = OverButton(p);
                tracking_ = false;
                SetPressed(false);
                if (GetCapture() == Handle()) ReleaseCapture();
                if (clicked) Browse();
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            if (tracking_) {
                tracking_ = false;
                SetPressed(false);
            }
            break;
    }
    return TEdit::WndProc(msg, wParam, lParam);
}

}  // namespace fw
