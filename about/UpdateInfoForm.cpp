#include "about/UpdateInfoForm.h"

namespace {
// A plain container with the frame the design gives it.
class TInfoPanel : public fw::TControl {
public:
    TInfoPanel(fw::TControl* parent, fw::TAlign align, int height, DWORD style, DWORD exStyle) : fw::TControl(parent) {
        SetBounds(0, 0, 100, height);
        CreateParams p;
        p.className = fw::kPanelClass;
        p.style = style | WS_CLIPCHILDREN;
        p.exStyle = exStyle | WS_EX_CONTROLPARENT;
        CreateHandle(p);
        SetAlign(align);
    }
};
}  // namespace

Tfrm_ShowInfoUpdate::Tfrm_ShowInfoUpdate() : fw::TForm(nullptr, fw::TBorderStyle::bsDialog) {
    SetName(L"frm_ShowInfoUpdate");
    SetCaption(L"WebUpdate");
    // No border icons.
    SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) & ~WS_SYSMENU);
    SetWindowPos(Handle(), nullptr, 0, 0, 530, 453, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetWindowContextHelpId(Handle(), 1034);
    SetPosition(fw::TPosition::poScreenCenter);

    // Bottom panels are stacked from the bottom edge up in the order they are made.
    Panel_Bottom = std::make_unique<TInfoPanel>(this, fw::TAlign::alBottom, 41, 0, 0);
    Panel2 = std::make_unique<TInfoPanel>(this, fw::TAlign::alBottom, 31, WS_BORDER, 0);
    Panel1 = std::make_unique<TInfoPanel>(this, fw::TAlign::alClient, 0, 0, WS_EX_STATICEDGE);
    WebBrowser = std::make_unique<fw::TWebBrowser>(Panel1.get());
    WebBrowser->SetAlign(fw::TAlign::alClient);
    chk_FutureUpdate = std::make_unique<fw::TCheckBox>(Panel2.get(), L"", 8, 6, 497, 17);
    chk_FutureUpdate->SetChecked(true);
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    btn_OK = std::make_unique<fw::TButton>(Panel_Bottom.get(), L"OK", 0, 10, 75, 25);
    btn_OK->SetDefault(true);
    btn_OK->SetModalResult(fw::mrOk);
    btn_OK->SetCursor(hand);
    btn_Cancel = std::make_unique<fw::TButton>(Panel_Bottom.get(), L"Cancel", 0, 10, 75, 25);
    btn_Cancel->SetCancel(true);
    btn_Cancel->SetModalResult(fw::mrCancel);
    btn_Cancel->SetCursor(hand);
    Panel_Bottom->OnResize = [this](fw::TControl* s) { Panel_BottomResize(s); };
    Realign();
    Panel_BottomResize(Panel_Bottom.get());
}

Tfrm_ShowInfoUpdate::~Tfrm_ShowInfoUpdate() = default;

void Tfrm_ShowInfoUpdate::Panel_BottomResize(fw::TControl*) {
    if (!btn_OK || !btn_Cancel) return;
    btn_OK->SetLeft((Panel_Bottom->Width() - btn_OK->Width() - btn_Cancel->Width() - 6) / 2);
    btn_Cancel->SetLeft(btn_OK->Left() + btn_OK->Width() + 3);
}
