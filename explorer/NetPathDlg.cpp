#include "explorer/NetPathDlg.h"

#include "explorer/PathHelpers.h"
#include "explorer/ShellHelpers.h"

std::vector<std::wstring> OfferedDriveLetters(DWORD logicalDrives) {
    auto letter = [](int i) { return std::wstring(1, static_cast<wchar_t>(L'A' + i)) + L":"; };
    int highest = -1;
    for (int i = 0; i < 26; ++i)
        if (logicalDrives & (1u << i)) highest = i;
    std::vector<std::wstring> letters;
    for (int i = highest + 1; i < 26; ++i) letters.push_back(letter(i));
    // With Z: in use (as under Wine, and wherever a share is mapped there) nothing would be left:
    // the free letters below it are offered then, from C: on.
    if (letters.empty())
        for (int i = 2; i < 26; ++i)
            if (!(logicalDrives & (1u << i))) letters.push_back(letter(i));
    return letters;
}

TNetPathForm::TNetPathForm()
    : fw::TForm(nullptr, fw::TBorderStyle::bsDialog),
      explanation_(this,
                   L"Specificare una lettera da usare per l'unit\u00e0 di rete\red il relativo percorso da associare "
                   L"ad essa:",
                   28, 8),
      driveLabel_(this, L"Drive", 28, 56),
      pathLabel_(this, L"Percorso", 15, 88),
      driveBox_(this, 60, 52, 189),
      pathBox_(this),
      connect_(this, L"&Connetti", 272, 52, 75, 23),
      cancel_(this, L"&Annulla", 272, 116, 75, 23),
      browse_(this, L"&Esplora", 272, 84, 75, 23),
      reconnect_(this, L"&Riconnetti all'avvio", 60, 116, 141, 21) {
    SetName(L"TNetPathDlg");
    SetCaption(L"Connetti unit\u00e0 di rete");
    SetClientSize(382, 160);
    SetPosition(fw::TPosition::poScreenCenter);
    explanation_.SetAutoSize(false);
    explanation_.SetWordWrap(true);
    explanation_.SetBounds(28, 8, 326, 26);
    driveLabel_.SetBounds(28, 56, 25, 13);
    pathLabel_.SetBounds(15, 88, 44, 13);
    pathBox_.SetBounds(60, 84, 189, 21);
    connect_.SetModalResult(fw::mrOk);
    connect_.SetDefault(true);
    cancel_.SetModalResult(fw::mrCancel);
    cancel_.SetCancel(true);
    reconnect_.SetChecked(true);
    OnShow = [this](fw::TForm*) { driveBox_.SetFocus(); };
}

TNetPathDlg::TNetPathDlg() : form_(std::make_unique<TNetPathForm>()) {
    letters_ = OfferedDriveLetters(GetLogicalDrives());
    if (!letters_.empty()) drive_ = letters_.front();
    form_->DriveBox().SetItems(letters_);
    form_->BrowseButton().OnClick = [this](fw::TControl*) { Browse(); };
}

bool TNetPathDlg::Execute() {
    form_->DriveBox().SetText(drive_);
    form_->PathBox().SetText(path_);
    int result = form_->ShowModal();
    reconnect_ = form_->ReconnectBox().Checked();
    if (result != fw::mrOk) return false;
    drive_ = form_->DriveBox().Text();
    path_ = form_->PathBox().Text();
    return true;
}

void TNetPathDlg::Browse() {
    std::wstring chosen;
    if (!BrowseForFolder(ApplicationWindow(), chosen, brNetwork, false)) return;
    path_ = RemoveBackslash(chosen);
    form_->PathBox().SetText(path_);
}
