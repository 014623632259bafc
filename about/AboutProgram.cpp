#include "about/AboutProgram.h"

bool TAboutProgram::Start(const std::wstring& commandLine) {
    Form_TARVOAbout = std::make_unique<TForm_TARVOAbout>();
    AppInstances = std::make_unique<fw::TSingleInstance>(instanceName_);
    // A later start only brings this one to the front; its command line is not used.
    AppInstances->OnCmdLineReceived = [this](const std::wstring&) {
        if (Form_TARVOAbout && IsWindowVisible(Form_TARVOAbout->Handle())) Form_TARVOAbout->BringToFront();
    };
    if (!AppInstances->Claim(Form_TARVOAbout->Handle(), commandLine)) return false;
    Form_FileVersion = std::make_unique<TForm_FileVersion>(Form_TARVOAbout.get());
    form_checkupdate_interno =
        std::make_unique<Tform_checkupdate_interno>(Form_TARVOAbout.get(), Form_FileVersion.get());
    return true;
}
