#include "about/AboutProgram.h"

bool TAboutProgram::Start(const std::wstring& commandLine) {
    Form_TARVOAbout = std::make_unique<TForm_TARVOAbout>();
    AppInstances = std::make_unique<fw::TSingleInstance>(instanceName_);
    // The running instance is only brought to the front; it does nothing with the command line.
    AppInstances->OnCmdLineReceived = [](const std::wstring&) {};
    if (!AppInstances->Claim(Form_TARVOAbout->Handle(), commandLine)) return false;
    Form_FileVersion = std::make_unique<TForm_FileVersion>(Form_TARVOAbout.get());
    form_checkupdate_interno =
        std::make_unique<Tform_checkupdate_interno>(Form_TARVOAbout.get(), Form_FileVersion.get());
    return true;
}
