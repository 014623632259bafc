#include "about/AboutForm.h"

#include <shellapi.h>

#include <exception>

#include "about/AboutSettings.h"
#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "resources/about_ids.h"

const wchar_t* const TForm_TARVOAbout::kMakerName = L"Copyright \u00A9 2026 Morvath";
const wchar_t* const TForm_TARVOAbout::kEmail = L"info@tarvo.example";
const wchar_t* const TForm_TARVOAbout::kWebSite = L"http://www.tarvo.example/";
const wchar_t* const TForm_TARVOAbout::kBlog = L"http://blog.tarvo.example/";
const wchar_t* const TForm_TARVOAbout::kSupport = L"http://www.tarvo.example/aiuto/";
const wchar_t* const TForm_TARVOAbout::kDonationPage = L"http://www.tarvo.example/dona/";
const wchar_t* const TForm_TARVOAbout::kProductsPage = L"http://www.tarvo.example/prodotti/";
const wchar_t* const TForm_TARVOAbout::kHomePage = L"http://www.tarvo.example/commander/";

void RunCreationStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        std::string what = e.what();
        std::wstring text(what.begin(), what.end());
        int n = MultiByteToWideChar(CP_UTF8, 0, what.c_str(), -1, nullptr, 0);
        if (n > 0) {
            text.assign(static_cast<size_t>(n - 1), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, what.c_str(), -1, text.data(), n);
        }
        fw::ShowMessageBox(nullptr, text, fw::Application().Title(), MB_OK | MB_ICONERROR);
    }
}

TForm_TARVOAbout::TForm_TARVOAbout() : fw::TForm(nullptr, fw::TBorderStyle::bsDialog) {
    SetName(L"Form_TARVOAbout");
    SetCaption(L"TARVO AboutBox");
    // A dialog frame without the system menu: the title bar has no buttons.
    SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) & ~WS_SYSMENU);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    fw::TFont tahoma;
    tahoma.name = L"Tahoma";
    tahoma.size = 8;
    SetFont(tahoma);
    SetClientSize(428, 375);
    SetPosition(fw::TPosition::poScreenCenter);

    ShellOpen = [](const std::wstring& verb, const std::wstring& target) {
        ShellExecuteW(nullptr, verb.empty() ? nullptr : verb.c_str(), target.c_str(), nullptr, nullptr,
                      SW_SHOWNORMAL);
    };
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    auto urlClick = [this](fw::TControl* s) { URLLabelClick(s); };

    Image1 = std::make_unique<fw::TImage>(this, 8, 18, 153, 65);
    ApplicationLabel = std::make_unique<fw::TLabel>(this, L"ApplicationLabel", 182, 18);
    Label8 = std::make_unique<fw::TLabel>(this, L"Versione in uso:", 182, 37);
    VersionLabel = std::make_unique<fw::TLabel>(this, L"0.0.0.0", 287, 35);
    Label9 = std::make_unique<fw::TLabel>(this, L"Versione disponibile:", 182, 54);
    versionlabeldisp = std::make_unique<fw::TLabel>(this, L"0.0.0.0", 287, 54);
    // The versions stay readable where a wide font makes the captions before them run long.
    for (fw::TControl* value : {VersionLabel.get(), versionlabeldisp.get()})
        SetWindowPos(value->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Button1 = std::make_unique<fw::TButton>(this, L"&Aggiorna", 354, 40, 56, 23);
    Button1->SetEnabled(false);
    Button1->OnClick = [this](fw::TControl* s) { Button1Click(s); };
    Label10 = std::make_unique<fw::TLinkLabel>(this, kHomePage, 182, 73);
    Label10->OnClick = urlClick;
    CopyrightLabel = std::make_unique<fw::TLabel>(this, kMakerName, 53, 97);
    Label7 = std::make_unique<fw::TLabel>(this, L"Email:", 182, 131);
    EmailLabel = std::make_unique<fw::TLinkLabel>(this, kEmail, 230, 131);
    EmailLabel->OnClick = [this](fw::TControl* s) { EmailLabelClick(s); };
    Label4 = std::make_unique<fw::TLabel>(this, L"Web:", 182, 150);
    URLLabel = std::make_unique<fw::TLinkLabel>(this, kWebSite, 230, 150);
    URLLabel->OnClick = urlClick;
    Label5 = std::make_unique<fw::TLabel>(this, L"Blog:", 182, 169);
    Label2 = std::make_unique<fw::TLinkLabel>(this, kBlog, 230, 169);
    Label2->OnClick = urlClick;
    Label6 = std::make_unique<fw::TLabel>(this, L"Support:", 182, 188);
    Label3 = std::make_unique<fw::TLinkLabel>(this, kSupport, 230, 188);
    Label3->OnClick = urlClick;
    Bevel2 = std::make_unique<fw::TBevel>(this, 8, 230, 412, 2);
    Image2 = std::make_unique<fw::TImage>(this, 8, 238, 65, 37);
    Image2->SetHint(L"Designed for Microsoft Windows");
    Image2->SetCursor(hand);
    Image2->OnClick = [this](fw::TControl* s) { Image2Click(s); };
    Label1 = std::make_unique<fw::TLabel>(
        this,
        L"Clicca sul logo per sostenere lo sviluppo di questo software,\r\ncontribuisci con una piccolissima "
        L"donazione e farai grande\r\nquesto progetto.",
        86, 238);
    fw::TFont bold = tahoma;
    bold.bold = true;
    Label1->SetFont(bold);
    Label1->SetAutoSize(false);
    Label1->SetBounds(86, 238, 334, 39);
    Label1->SetCursor(hand);
    Label1->OnClick = [this](fw::TControl* s) { Image2Click(s); };
    Bevel1 = std::make_unique<fw::TBevel>(this, 8, 289, 412, 2);
    ProgramIconImage = std::make_unique<fw::TImage>(this, 8, 297, 153, 70);
    ProgramIconImage->SetCursor(hand);
    ProgramIconImage->OnClick = [this](fw::TControl* s) { ProgramIconImageClick(s); };
    OKButton = std::make_unique<fw::TButton>(this, L"OK", 337, 307, 73, 60);
    OKButton->SetDefault(true);
    OKButton->SetCancel(true);
    OKButton->OnClick = [this](fw::TControl* s) { OKButtonClick(s); };

    // The built-in pictures come with the program; a missing one only leaves its place empty.
    HINSTANCE inst = GetModuleHandleW(nullptr);
    try {
        Image2->Picture().LoadFromResource(inst, MAKEINTRESOURCEW(IDR_DONATION_LOGO));
        ProgramIconImage->Picture().LoadFromResource(inst, MAKEINTRESOURCEW(IDR_PRODUCTS_PICTURE));
    } catch (const fw::EPictureError&) {
    }
    RunCreationStep([this] { FormCreate(); });
}

void TForm_TARVOAbout::FormCreate() {
    Image1->Picture().LoadFromFile(LogoFileName());
    Image1->PictureChanged();
}

void TForm_TARVOAbout::EmailLabelClick(fw::TControl*) { ShellOpen(L"", L"mailto:" + EmailLabel->Caption()); }

void TForm_TARVOAbout::URLLabelClick(fw::TControl* sender) {
    if (auto* label = dynamic_cast<fw::TLabel*>(sender)) ShellOpen(L"open", label->Caption());
}

void TForm_TARVOAbout::Image2Click(fw::TControl*) { ShellOpen(L"open", kDonationPage); }

void TForm_TARVOAbout::ProgramIconImageClick(fw::TControl*) { ShellOpen(L"open", kProductsPage); }

void TForm_TARVOAbout::Button1Click(fw::TControl*) { URLLabelClick(Label10.get()); }

void TForm_TARVOAbout::OKButtonClick(fw::TControl*) { Close(); }
