// The main window of TARVO Commander.
#pragma once
#include <string>

#include "framework/Form.h"

class TFormCommander : public fw::TForm {
public:
    TFormCommander();

    short ActivePane = 0;
    std::wstring TitlePrefix;

private:
    void FormCreate();
};
