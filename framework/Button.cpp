#include "framework/Button.h"

#include "framework/Form.h"

namespace fw {

namespace {
TForm* FormOf(TControl* c) {
    while (c && !dynamic_cast<TForm*>(c)) c = c->Parent();
    return static_cast<TForm*>(c);
}

bool IsPushButton(HWND hwnd) {
    wchar_t cls[16];
    if (!hwnd || !GetClassNameW(hwnd, cls, 16) || _wcsicmp(cls, L"Button") != 0) return false;
    LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}
}  // namespace

TButton::TButton(TControl* parent, const std::wstring& caption, int left, int top, int width, int height)
    : TControl(parent) {
    SetBounds(left, top, width, height);
    CreateParams p;
    p.className = L"BUTTON";
    p.style = BS_PUSHBUTTON | WS_TABSTOP;
    p.text = caption;
    CreateHandle(p);
}

void TButton::SetDefault(bool on) {
    default_ = on;
    LONG s = GetWindowLongW(Handle(), GWL_STYLE) & ~BS_TYPEMASK;
    SendMessageW(Handle(), BM_SETSTYLE, s | (on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
    AddShortcuts();
}

void TButton::SetCancel(bool on) {
    cancel_ = on;
    AddShortcuts();
}

// The first button with a role adds Enter and Escape to its form once; they look for the
// button that has the role at the time of the key.
static TButton* FindRole(TControl* c, bool wantDefault) {
    for (TControl* child : c->Controls()) {
        if (auto* b = dynamic_cast<TButton*>(child); b && (wantDefault ? b->Default() : b->Cancel())) return b;
        if (TButton* b = FindRole(child, wantDefault)) return b;
    }
    return nullptr;
}

void TButton::AddShortcuts() {
    TForm* form = FormOf(Parent());
    if (!form || GetPropW(form->Handle(), L"TarvoButtonKeys")) return;
    SetPropW(form->Handle(), L"TarvoButtonKeys", reinterpret_cast<HANDLE>(1));
    form->AddShortcut(VK_RETURN, false, false, false, [form] {
        HWND focus = GetFocus();
        if (IsPushButton(focus) && IsWindowEnabled(focus) && IsChild(form->Handle(), focus)) {
            SendMessageW(focus, BM_CLICK, 0, 0);
            return;
        }
        if (TButton* b = FindRole(form, true)) b->Click();
    });
    form->AddShortcut(VK_ESCAPE, false, false, false, [form] {
        if (TButton* b = FindRole(form, false)) b->Click();
    });
}

void TButton::Click() {
    if (!IsWindowEnabled(Handle()) || !Visible()) return;
    LRESULT r = 0;
    HandleCommand(BN_CLICKED, r);
}

void TButton::SetGlyph(HICON icon) {
    SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

LRESULT TButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETCURSOR && cursor_) {
        ::SetCursor(cursor_);
        return TRUE;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

bool TButton::HandleCommand(WORD code, LRESULT& result) {
    if (code != BN_CLICKED) return false;
    if (modalResult_ != 0)
        if (TForm* form = FormOf(Parent())) form->SetModalResult(modalResult_);
    if (OnClick) OnClick(this);
    result = 0;
    return true;
}

TCheckBox::TCheckBox(TControl* parent, const std::wstring& caption, int left, int top, int width, int height)
    : TControl(parent) {
    SetBounds(left, top, width, height);
    CreateParams p;
    p.className = L"BUTTON";
    p.style = BS_AUTOCHECKBOX | WS_TABSTOP;
    p.text = caption;
    CreateHandle(p);
}

bool TCheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool on) {
    if (on == Checked()) return;
    SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    if (OnChange) OnChange(this);
}

bool TCheckBox::HandleCommand(WORD code, LRESULT& result) {
    if (code != BN_CLICKED) return false;
    if (OnChange) OnChange(this);
    if (OnClick) OnClick(this);
    result = 0;
    return true;
}

TRadioButton::TRadioButton(TControl* parent, const std::wstring& caption, int left, int top, int width, int height)
    : TControl(parent) {
    SetBounds(left, top, width, height);
    CreateParams p;
    p.className = L"BUTTON";
    // Not the automatic kind: the group is the parent's radio buttons, whatever the window order.
    p.style = BS_RADIOBUTTON | WS_TABSTOP;
    p.text = caption;
    CreateHandle(p);
}

bool TRadioButton::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TRadioButton::SetChecked(bool on) {
    if (on == Checked()) return;
    SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    if (on && Parent())
        for (TControl* c : Parent()->Controls())
            if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this) other->SetChecked(false);
    if (OnChange) OnChange(this);
}

bool TRadioButton::HandleCommand(WORD code, LRESULT& result) {
    if (code != BN_CLICKED) return false;
    SetChecked(true);
    if (OnClick) OnClick(this);
    result = 0;
    return true;
}

}  // namespace fw
