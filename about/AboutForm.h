// The about window of tarvoabout.
#pragma once
#include "framework/Form.h"

class TForm_TARVOAbout : public fw::TForm {
public:
    TForm_TARVOAbout();
};
