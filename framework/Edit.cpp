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

TDirectoryEdit::TDirectoryEdit(TControl* parent) : TEdit(parent, NoCreate{}) {
    CreateEdit(WS_CLIPCHILDREN);
    button_ = CreateWindowExW(0, L"BUTTON", L"...", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kButtonWidth, 17,
                              Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // The flat button shows its frame while the mouse is over it.
    AddMessageFilter(button_, this, [this](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        ButtonMessage(hwnd, msg);
        return false;
    });
    PlaceButton();
}

TDirectoryEdit::~TDirectoryEdit() {
    if (IsWindow(button_)) RemoveMessageFilter(button_, this);
}

void TDirectoryEdit::ButtonMessage(HWND hwnd, UINT msg) {
    if (msg == WM_MOUSEMOVE && !hot_) {
        hot_ = true;
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&tme);
        InvalidateRect(hwnd, nullptr, FALSE);
    } else if (msg == WM_MOUSELEAVE) {
        hot_ = false;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void TDirectoryEdit::SetGlyph(TImageList* images, int index) {
    glyphImages_ = images;
    glyphIndex_ = index;
    InvalidateRect(button_, nullptr, TRUE);
}

void TDirectoryEdit::SetFlat(bool flat) {
    flat_ = flat;
    InvalidateRect(button_, nullptr, TRUE);
}

void TDirectoryEdit::PlaceButton() {
    RECT r = ClientRect();
    int w = std::min<int>(kButtonWidth, r.right);
    SetWindowPos(button_, nullptr, r.right - w, 0, w, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    // Keep the text clear of the button.
    SendMessageW(Handle(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, w + 2));
}

void TDirectoryEdit::Resized() { PlaceButton(); }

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

void TDirectoryEdit::DrawButton(const DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    bool pressed = (item->itemState & ODS_SELECTED) != 0;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (!flat_ || pressed || hot_)
        DrawEdge(dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    int shift = pressed ? 1 : 0;
    if (glyphImages_ && glyphIndex_ >= 0) {
        int x = r.left + (r.right - r.left - glyphImages_->Width()) / 2 + shift;
        int y = r.top + (r.bottom - r.top - glyphImages_->Height()) / 2 + shift;
        glyphImages_->Draw(dc, x, y, glyphIndex_, IsWindowEnabled(Handle()) != FALSE);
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
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == button_ && HIWORD(wParam) == BN_CLICKED) {
                Browse();
                return 0;
            }
            break;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item->hwndItem == button_) {
                DrawButton(item);
                return TRUE;
            }
            break;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            // The edit draws itself anew when the focus comes or goes; the button inside it is
            // drawn after that, so that its picture is not left out until the mouse comes by.
            LRESULT result = TEdit::WndProc(msg, wParam, lParam);
            InvalidateRect(button_, nullptr, FALSE);
            return result;
        }
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) == button_) {
                SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                return TRUE;
            }
            break;
    }
    return TEdit::WndProc(msg, wParam, lParam);
}

}  // namespace fw
