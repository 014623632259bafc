#include "about/FileVersionForm.h"

#include "about/AboutForm.h"
#include "about/AboutSettings.h"

TForm_FileVersion::TForm_FileVersion(TForm_TARVOAbout* about)
    : fw::TForm(about, fw::TBorderStyle::bsDialog), about_(about) {
    SetName(L"Form_FileVersion");
    SetCaption(L"File version");
    SetClientSize(360, 90);
    Edit1 = std::make_unique<fw::TEdit>(this);
    Edit1->SetBounds(8, 8, 344, 21);
    lblfileversion = std::make_unique<fw::TLabel>(this, L"0.0.0.0", 8, 40);
    Button1 = std::make_unique<fw::TButton>(this, L"Versione", 277, 57, 75, 25);
    Button1->OnClick = [this](fw::TControl* s) { Button1Click(s); };
    RunCreationStep([this] { FormCreate(); });
}

TForm_FileVersion::~TForm_FileVersion() = default;

void TForm_FileVersion::FormCreate() { Button1Click(Button1.get()); }

void TForm_FileVersion::Button1Click(fw::TControl*) {
    std::wstring exe = AboutSettings().ReadString(kInfoSection, L"UpdateExe", L"");
    Edit1->SetText(ProgramFolder() + exe);
    TFileVersionRecord record;
    ProbeFileVersion(Edit1->Text(), record);
    std::wstring text = FileVersionText(record);
    lblfileversion->SetCaption(text);
    if (about_) about_->VersionLabel->SetCaption(text);
}
