#include "about/UpdateInfoForm.h"

namespace {
std::unique_ptr<fw::TPanel> MakePanel(fw::TControl* parent, fw::TAlign align, int height, fw::TBevelCut bevel) {
    auto p = std::make_unique<fw::TPanel>(parent);
    p->SetShowCaption(false);
    p->SetBevelOuter(bevel);
    p->SetHeight(height);
    p->SetAlign(align);
    return p;
}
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
    Panel_Bottom = MakePanel(this, fw::TAlign::alBottom, 41, fw::TBevelCut::bvRaised);
    Panel2 = MakePanel(this, fw::TAlign::alBottom, 31, fw::TBevelCut::bvNone);
    // A single border line around the check box's strip.
    SetWindowLongW(Panel2->Handle(), GWL_STYLE, GetWindowLongW(Panel2->Handle(), GWL_STYLE) | WS_BORDER);
    SetWindowPos(Panel2->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Panel1 = MakePanel(this, fw::TAlign::alClient, 0, fw::TBevelCut::bvLowered);
    WebBrowser = std::make_unique<fw::TWebBrowser>(Panel1.get());
    WebBrowser->SetAlign(fw::TAlign::alClient);
    chk_FutureUpdate =
        std::make_unique<fw::TCheckBox>(Panel2.get(), L"C&heck for updates in the future", 8, 6, 497, 17);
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
