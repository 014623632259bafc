#include "explorer/SendToFolderDialog.h"

#include "explorer/Language.h"

namespace {

constexpr int kMaxFolderText = 285;

}  // namespace

TSendToFolderForm::~TSendToFolderForm() {
    for (HICON icon : glyphs_)
        if (icon) DestroyIcon(icon);
}

TSendToFolderForm::TSendToFolderForm(const std::wstring& initialText)
    : fw::TForm(nullptr, fw::TBorderStyle::bsDialog),
      label_(this, Msg(msgEnterSendToPath), 20, 12),
      edit_(this),
      ok_(this, L"OK", 37, 80, 75, 25),
      cancel_(this, Msg(msgCancel), 129, 80, 75, 25),
      browse_(this, Msg(msgBrowse), 221, 80, 75, 25) {
    SetName(L"AskSendToFolder");
    SetCaption(Msg(msgSendToAnyFolder));
    SetClientSize(333, 135);
    SetPosition(fw::TPosition::poScreenCenter);
    edit_.SetBounds(20, 32, 293, edit_.Height());
    edit_.SetMaxLength(kMaxFolderText);
    edit_.SetText(initialText);
    edit_.SelectAll();
    ok_.SetModalResult(fw::mrOk);
    ok_.SetDefault(true);
    cancel_.SetModalResult(fw::mrCancel);
    cancel_.SetCancel(true);
    browse_.SetModalResult(mrBrowse);
    const wchar_t* const glyphNames[3] = {L"SendToOk", L"SendToCancel", L"SendToBrowse"};
    fw::TButton* buttons[3] = {&ok_, &cancel_, &browse_};
    for (int i = 0; i < 3; ++i) {
        glyphs_[i] = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), glyphNames[i], IMAGE_ICON, 16, 16, 0));
        if (glyphs_[i]) buttons[i]->SetGlyph(glyphs_[i]);
    }
    OnShow = [this](fw::TForm*) {
        edit_.SetFocus();
        edit_.SelectAll();
    };
}
