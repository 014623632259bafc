#include "about/AboutForm.h"

TForm_TARVOAbout::TForm_TARVOAbout() : fw::TForm(nullptr, fw::TBorderStyle::bsDialog) {
    SetName(L"Form_TARVOAbout");
    SetCaption(L"TARVO AboutBox");
    SetClientSize(420, 300);
    SetPosition(fw::TPosition::poScreenCenter);
}
