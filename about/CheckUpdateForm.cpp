#include "about/CheckUpdateForm.h"

#include "about/AboutForm.h"
#include "about/AboutSettings.h"
#include "about/FileVersionForm.h"
#include "framework/Application.h"
#include "framework/Dialogs.h"

namespace {
std::wstring FileNamePart(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}
}  // namespace

Tform_checkupdate_interno::Tform_checkupdate_interno(TForm_TARVOAbout* about, TForm_FileVersion* fileVersion)
    : fw::TForm(about, fw::TBorderStyle::bsDialog), about_(about), fileVersion_(fileVersion) {
    SetName(L"form_checkupdate_interno");
    SetCaption(L"Controllo aggiornamenti");
    fw::TFont tahoma;
    tahoma.name = L"Tahoma";
    tahoma.size = 8;
    SetFont(tahoma);
    SetClientSize(340, 200);
    SetPosition(fw::TPosition::poScreenCenter);

    Label1 = std::make_unique<fw::TLabel>(this, L"Prodotto:", 8, 8);
    Label2 = std::make_unique<fw::TLabel>(this, L"File:", 8, 26);
    Label3 = std::make_unique<fw::TLabel>(this, L"Autore:", 8, 44);
    Label4 = std::make_unique<fw::TLabel>(this, L"Email:", 8, 62);
    Label5 = std::make_unique<fw::TLabel>(this, L"Versione in uso:", 8, 80);
    Label6 = std::make_unique<fw::TLabel>(this, L"Versione sul web:", 8, 98);
    lbl_ProductName = std::make_unique<fw::TLabel>(this, L"", 110, 8);
    lbl_File = std::make_unique<fw::TLabel>(this, L"", 110, 26);
    lbl_Author = std::make_unique<fw::TLabel>(this, L"", 110, 44);
    lbl_Email = std::make_unique<fw::TLabel>(this, L"", 110, 62);
    lbl_YourVersion = std::make_unique<fw::TLabel>(this, L"", 110, 80);
    lbl_WebVersion = std::make_unique<fw::TLabel>(this, L"", 110, 98);
    ProgressBar1 = std::make_unique<fw::TProgressBar>(this, 8, 124, 324, 17);
    Label9 = std::make_unique<fw::TLabel>(this, L"0", 8, 146);
    btn_Update = std::make_unique<fw::TButton>(this, L"&Controlla", 8, 167, 75, 25);
    btn_Update->OnClick = [this](fw::TControl* s) { btn_UpdateClick(s); };
    Button2 = std::make_unique<fw::TButton>(this, L"&Aggiorna", 92, 167, 75, 25);
    Button2->Hide();
    Button2->OnClick = [this](fw::TControl* s) { Button2Click(s); };
    btn_Exit = std::make_unique<fw::TButton>(this, L"&Annulla", 257, 167, 75, 25);
    btn_Exit->Hide();
    btn_Exit->OnClick = [this](fw::TControl* s) { btn_ExitClick(s); };
    Button1 = std::make_unique<fw::TButton>(this, L"Versione", 176, 167, 75, 25);
    Button1->Hide();
    Button1->OnClick = [this](fw::TControl* s) { Button1Click(s); };

    WebUpdate1.ProductInfo().SetURL(L"http://");
    WebUpdate1.ProductInfo().SetVersion(L"0.0.0.0");
    WebUpdate1.ProductInfo().SetVersionFormat(TVersionFormat::vfStandard);
    WebUpdate1.InfoCaption() = {L"&OK", L"&Annulla", L"Controlla aggiornamenti futuri"};
    WebUpdate1.SetOptions({});

    DesktopAlert1 = std::make_unique<fw::TDesktopAlert>(&DesktopAlertStack1);
    DesktopAlert1->SetSize(380, 80);
    DesktopAlert1->SetDisplayDuration(6000);
    DesktopAlert1->Colors() = {fw::clSilver, fw::clWhite, 4227327, fw::clLime, fw::clLime};
    DesktopAlert1->HeaderFont().name = DesktopAlert1->MessageFont().name = L"Segoe UI";
    DesktopAlert1->HeaderFont().size = DesktopAlert1->MessageFont().size = 9;
    DesktopAlert1->HeaderFont().bold = true;
    DesktopAlert1->OnMessageClick = [this](fw::TDesktopAlert*) {
        about_->ShellOpen(L"open", about_->Label10->Caption());
    };

    // Closing the window while it shows a download stops the download.
    OnClose = [this](fw::TForm*, fw::TCloseAction&) { WebUpdate1.Abort(); };

    BindUpdateEvents();
    RunCreationStep([this] { FormCreate(); });
}

Tform_checkupdate_interno::~Tform_checkupdate_interno() { WebUpdate1.Abort(); }

void Tform_checkupdate_interno::BindUpdateEvents() {
    WebUpdate1.OnAfterGetInfo = [this](TWebUpdate* u) {
        lbl_ProductName->SetCaption(u->InfoProduct());
        lbl_File->SetCaption(u->InfoClientFileName());
        lbl_Author->SetCaption(u->InfoAuthor());
        lbl_Email->SetCaption(u->InfoEmail());
        lbl_YourVersion->SetCaption(u->ProductInfo().Version());
        lbl_WebVersion->SetCaption(u->InfoVersion());
    };
    WebUpdate1.OnUpdateAvailable = [this](TWebUpdate*, const std::wstring&, const std::wstring& newVersion,
                                          bool& canUpdate) {
        lbl_WebVersion->SetCaption(newVersion);
        about_->versionlabeldisp->SetCaption(newVersion);
        about_->Button1->SetEnabled(true);
        canUpdate = AllowUpdate;
        btn_Update->Hide();
        Button2->SetLeft(btn_Update->Left());
        Button2->Show();
        Label9->SetCaption(L"0");
        ProgressBar1->SetPosition(0);
        DesktopAlert1->SetMessageText(L"Disponibile una nuova versione\r\nClicca qui per visitare il sito web");
        DesktopAlert1->Execute();
    };
    WebUpdate1.OnNoUpdateFound = [this](TWebUpdate*) {
        about_->versionlabeldisp->SetCaption(L"Identica");
        about_->Button1->SetEnabled(false);
    };
    WebUpdate1.OnBeforeShowInfo = [](TWebUpdate*, bool& showInfo, bool&) { showInfo = false; };
    WebUpdate1.OnGetClientFileName = [](TWebUpdate*, std::wstring& fileName) {
        // Never the program's own folder: it is not the user's to write.
        std::wstring folder = DownloadFolder();
        CreateDirectoryW(folder.c_str(), nullptr);
        fileName = folder + FileNamePart(fileName);
    };
    WebUpdate1.OnClientFileExists = [](TWebUpdate*, std::wstring&, bool& overwrite) { overwrite = true; };
    WebUpdate1.OnBeforeDownload = [this](TWebUpdate*, const std::wstring& fileName) {
        lbl_File->SetCaption(L"Download file " + FileNamePart(fileName));
    };
    WebUpdate1.OnDownload = [this](TWebUpdate*, int total, int downloaded) {
        // Chunks come a kilobyte at a time: redrawing for each would make the window, not the
        // line, the limit of the download. The last one is always shown.
        ULONGLONG now = GetTickCount64();
        bool last = total > 0 && downloaded >= total;
        if (!last && now - lastProgressShown_ < kProgressIntervalMs) return;
        lastProgressShown_ = now;
        ProgressBar1->SetMax(total);
        ProgressBar1->SetPosition(downloaded);
        Label9->SetCaption(std::to_wstring(downloaded) + L"/" + std::to_wstring(total));
        fw::Application().ProcessMessages();
    };
    WebUpdate1.OnAfterDownload = [this](TWebUpdate* u, const std::wstring& fileName) {
        if (!u->TransferOk()) return;
        // Only a complete file validly signed by the maker is started; nobody can change it
        // between the check and the start.
        TFileHold hold(fileName);
        TUpdateFileCheck check = CheckUpdateFile(fileName, u->UpdateSigner());
        if (!hold.Held() || check.Verdict != TSignerVerdict::svStart) {
            KeepUnstarted(fileName, check);
            return;
        }
        about_->ShellOpen(L"open", fileName);
        fw::ShowMessageBox(Handle(), L"Avvio fase di installazione/aggiornamento...", fw::Application().Title(),
                           MB_OK | MB_ICONINFORMATION);
        Close();
    };
}

void Tform_checkupdate_interno::KeepUnstarted(const std::wstring& fileName, const TUpdateFileCheck& check) {
    std::wstring folder = fileName.substr(0, fileName.find_last_of(L'\\') + 1);
    about_->ShellOpen(L"open", folder);
    fw::ShowMessageBox(Handle(),
                       L"L'aggiornamento scaricato non è stato avviato.\r\n" +
                           NotStartedReason(check.Verdict, check.Signature.Subject) +
                           L"\r\n\r\nIl file è stato conservato in:\r\n" + fileName,
                       fw::Application().Title(), MB_OK | MB_ICONWARNING);
}

void Tform_checkupdate_interno::FormCreate() {
    // Without the logo the notice goes without a picture; the check itself does not depend on it.
    try {
        DesktopAlert1->Image().LoadFromFile(LogoFileName());
    } catch (const fw::EPictureError&) {
    }
    AllowUpdate = false;
    btn_UpdateClick(btn_Update.get());
}

void Tform_checkupdate_interno::btn_UpdateClick(fw::TControl*) {
    fw::TIniFile ini = AboutSettings();
    std::wstring product = ini.ReadString(kInfoSection, L"Product", kDefaultProduct);
    about_->SetCaption(product);
    about_->ApplicationLabel->SetCaption(product);
    DesktopAlert1->SetHeaderText(product);
    about_->Label10->SetCaption(ini.ReadString(kInfoSection, L"ProductUrl", TForm_TARVOAbout::kHomePage));
    Button1Click(Button1.get());
    WebUpdate1.ProductInfo().SetVersion(fileVersion_->lblfileversion->Caption());
    WebUpdate1.ProductInfo().SetURL(ini.ReadString(kInfoSection, L"UpdateUrl", L""));
    WebUpdate1.SetUpdateSigner(ini.ReadString(kInfoSection, L"UpdateSigner", L""));
    WebUpdate1.CheckAndUpdate();
}

void Tform_checkupdate_interno::Button1Click(fw::TControl*) {
    fileVersion_->Button1Click(fileVersion_->Button1.get());
    lbl_YourVersion->SetCaption(fileVersion_->lblfileversion->Caption());
}

void Tform_checkupdate_interno::Button2Click(fw::TControl*) {
    AllowUpdate = true;
    // The download shows its progress here, and "&Annulla" stops it.
    btn_Exit->Show();
    Button2->SetEnabled(false);
    Show();
    WebUpdate1.CheckAndUpdate();
    Button2->SetEnabled(true);
    btn_Exit->Hide();
    Hide();
}

void Tform_checkupdate_interno::btn_ExitClick(fw::TControl*) { Close(); }
