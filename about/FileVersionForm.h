// The hidden version probe window: its creation reads the version of the main program's
// file (named by "UpdateExe") and writes it into the about window.
#pragma once
#include <memory>

#include "about/FileVersionProbe.h"
#include "framework/Button.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Label.h"

class TForm_TARVOAbout;

class TForm_FileVersion : public fw::TForm {
public:
    explicit TForm_FileVersion(TForm_TARVOAbout* about);
    ~TForm_FileVersion() override;

    std::unique_ptr<fw::TEdit> Edit1;  // the probed file's path
    std::unique_ptr<fw::TLabel> lblfileversion;
    std::unique_ptr<fw::TButton> Button1;

    void FormCreate();
    void Button1Click(fw::TControl* sender);

private:
    TForm_TARVOAbout* about_;
};
