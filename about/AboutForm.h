// The about window of tarvoabout: product name and logo, the version in use and the one
// available, the maker's links and the donation appeal.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/Bevel.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/Label.h"

class TForm_TARVOAbout : public fw::TForm {
public:
    TForm_TARVOAbout();

    // The maker's fixed addresses and name.
    static const wchar_t* const kMakerName;
    static const wchar_t* const kEmail;
    static const wchar_t* const kWebSite;
    static const wchar_t* const kBlog;
    static const wchar_t* const kSupport;
    static const wchar_t* const kDonationPage;
    static const wchar_t* const kProductsPage;
    static const wchar_t* const kHomePage;

    std::unique_ptr<fw::TImage> Image1;
    std::unique_ptr<fw::TLabel> ApplicationLabel, Label8, VersionLabel, Label9, versionlabeldisp;
    std::unique_ptr<fw::TButton> Button1;
    std::unique_ptr<fw::TLinkLabel> Label10;
    std::unique_ptr<fw::TLabel> CopyrightLabel, Label7, Label4, Label5, Label6;
    std::unique_ptr<fw::TLinkLabel> EmailLabel, URLLabel, Label2, Label3;
    std::unique_ptr<fw::TBevel> Bevel2, Bevel1;
    std::unique_ptr<fw::TImage> Image2;
    std::unique_ptr<fw::TLabel> Label1;
    std::unique_ptr<fw::TImage> ProgramIconImage;
    std::unique_ptr<fw::TButton> OKButton;

    void FormCreate();
    void EmailLabelClick(fw::TControl* sender);
    void URLLabelClick(fw::TControl* sender);
    void Image2Click(fw::TControl* sender);
    void ProgramIconImageClick(fw::TControl* sender);
    void Button1Click(fw::TControl* sender);
    void OKButtonClick(fw::TControl* sender);

    // How links are opened: the shell with the verb ("" for the default one) and the target.
    // Failures are ignored. Tests replace it to see what would be opened.
    std::function<void(const std::wstring& verb, const std::wstring& target)> ShellOpen;
};

// Runs a window's creation step; an error raised there is reported in an error box and the
// rest of the step is skipped, as a window whose creation failed half-way.
void RunCreationStep(const std::function<void()>& step);
