// The start-up of tarvoabout, in order: the about window, the single-instance rule, the
// version probe window, then the update check window whose creation runs the whole check.
// The about window is shown by the message loop only after all of it.
#pragma once
#include <memory>
#include <string>

#include "about/AboutForm.h"
#include "about/CheckUpdateForm.h"
#include "about/FileVersionForm.h"
#include "framework/SingleInstance.h"

class TAboutProgram {
public:
    // The name other instances find this one by.
    static constexpr const wchar_t* kInstanceName = L"TARVOAbout";

    explicit TAboutProgram(std::wstring instanceName = kInstanceName) : instanceName_(std::move(instanceName)) {}
    // False when another instance is already running: it has been brought to the front, and
    // this one should exit.
    bool Start(const std::wstring& commandLine);

    std::unique_ptr<TForm_TARVOAbout> Form_TARVOAbout;
    std::unique_ptr<fw::TSingleInstance> AppInstances;
    std::unique_ptr<TForm_FileVersion> Form_FileVersion;
    std::unique_ptr<Tform_checkupdate_interno> form_checkupdate_interno;

private:
    std::wstring instanceName_;
};
