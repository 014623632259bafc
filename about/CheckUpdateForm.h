// The hidden update check window: its creation reads the settings, runs the update check and
// passes the result to the about window and to a desktop notice.
#pragma once
#include <memory>

#include "about/WebUpdate.h"
#include "framework/Button.h"
#include "framework/DesktopAlert.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/ProgressBar.h"

class TForm_TARVOAbout;
class TForm_FileVersion;

class Tform_checkupdate_interno : public fw::TForm {
public:
    Tform_checkupdate_interno(TForm_TARVOAbout* about, TForm_FileVersion* fileVersion);
    ~Tform_checkupdate_interno() override;

    std::unique_ptr<fw::TLabel> Label1, Label2, Label3, Label4, Label5, Label6;
    std::unique_ptr<fw::TLabel> lbl_ProductName, lbl_File, lbl_Author, lbl_Email, lbl_YourVersion, lbl_WebVersion;
    std::unique_ptr<fw::TProgressBar> ProgressBar1;
    std::unique_ptr<fw::TLabel> Label9;
    std::unique_ptr<fw::TButton> btn_Update, Button2, btn_Exit, Button1;
    TWebUpdate WebUpdate1;
    fw::TDesktopAlertStack DesktopAlertStack1;
    std::unique_ptr<fw::TDesktopAlert> DesktopAlert1;
    bool AllowUpdate = false;

    void FormCreate();
    void btn_UpdateClick(fw::TControl* sender);
    void Button1Click(fw::TControl* sender);
    void Button2Click(fw::TControl* sender);
    void btn_ExitClick(fw::TControl* sender);

private:
    void BindUpdateEvents();
    // A downloaded file that may not be started: kept, its folder opened, the user told why.
    void KeepUnstarted(const std::wstring& fileName, const TUpdateFileCheck& check);
    static constexpr ULONGLONG kProgressIntervalMs = 50;
    ULONGLONG lastProgressShown_ = 0;
    TForm_TARVOAbout* about_;
    TForm_FileVersion* fileVersion_;
};
