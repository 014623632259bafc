#include "commander/MainForm.h"

TFormCommander::TFormCommander() {
    SetName(L"FormCommander");
    SetCaption(L"TARVO Commander Beta 1");
    SetClientSize(918, 575);
    SetConstraints(496, 461);
    SetWindowState(fw::TWindowState::wsMaximized);
    FormCreate();
}

void TFormCommander::FormCreate() {
    ActivePane = 0;
    TitlePrefix = L"TARVO Commander - ";
}
