// tarvoabout as it starts: settings, version probe, update check against a local server,
// the about window's texts and links, the desktop notice, and the single-instance rule.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "about/AboutProgram.h"
#include "about/AboutSettings.h"
#include "framework/Application.h"
#include "framework/SingleInstance.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/HttpServer.h"
#include "tests/common/SignedPayloads.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// Shown without taking the focus: other tests on the same display may rely on it.
void ShowQuietly(fw::TForm& form) {
    ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
    PumpUntil([&] { return IsWindowVisible(form.Handle()) != FALSE; });
}

// A version resource with the given fixed file version and another version in its string table.
class VersionBlock {
public:
    std::vector<BYTE> bytes;
    size_t Begin(const std::wstring& key, WORD valueLength, WORD type) {
        Align();
        size_t start = bytes.size();
        Word(0);
        Word(valueLength);
        Word(type);
        for (wchar_t c : key) Word(static_cast<WORD>(c));
        Word(0);
        Align();
        return start;
    }
    void End(size_t start) {
        WORD len = static_cast<WORD>(bytes.size() - start);
        bytes[start] = static_cast<BYTE>(len & 0xFF);
        bytes[start + 1] = static_cast<BYTE>(len >> 8);
    }
    void Raw(const void* p, size_t n) {
        auto* b = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    void Word(WORD w) { Raw(&w, 2); }
    void Align() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
};

std::vector<BYTE> VersionResource(WORD a, WORD b, WORD c, WORD d) {
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = 0xFEEF04BD;
    fixed.dwStrucVersion = 0x00010000;
    fixed.dwFileVersionMS = MAKELONG(b, a);
    fixed.dwFileVersionLS = MAKELONG(d, c);
    fixed.dwProductVersionMS = MAKELONG(0, 9);
    fixed.dwFileOS = VOS_NT_WINDOWS32;
    fixed.dwFileType = VFT_APP;
    VersionBlock v;
    size_t root = v.Begin(L"VS_VERSION_INFO", sizeof(fixed), 0);
    v.Raw(&fixed, sizeof(fixed));
    size_t sfi = v.Begin(L"StringFileInfo", 0, 1);
    size_t table = v.Begin(L"041004B0", 0, 1);
    std::wstring text = L"9.9.9.9";
    size_t str = v.Begin(L"FileVersion", static_cast<WORD>(text.size() + 1), 1);
    v.Raw(text.c_str(), (text.size() + 1) * 2);
    v.End(str);
    v.End(table);
    v.End(sfi);
    v.End(root);
    return v.bytes;
}

// Copies this test program to path and gives the copy the version a.b.c.d.
bool WriteVersionedExe(const std::wstring& path, WORD a, WORD b, WORD c, WORD d) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (!CopyFileW(self, path.c_str(), FALSE)) return false;
    HANDLE h = BeginUpdateResourceW(path.c_str(), FALSE);
    if (!h) return false;
    std::vector<BYTE> res = VersionResource(a, b, c, d);
    bool ok = UpdateResourceW(h, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                              res.data(), static_cast<DWORD>(res.size()));
    return EndUpdateResourceW(h, !ok) && ok;
}

std::wstring ShippedFile(const wchar_t* name) {
    return DosPathOf(Narrow(EnvVar(L"TARVO_BIN_DIR"))) + L"\\" + name;
}

std::string InfoPage(const std::string& version) {
    return "<html><head>\r\n<META NAME=\"updProduct\" CONTENT=\"TARVO Commander\">\r\n<META NAME=\"updVersion\" "
           "CONTENT=\"" + version + "\">\r\n</head><body></body></html>\r\n";
}

// A program folder of the test's own, with the shipped logo and the settings the test writes.
class AboutProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening()) << server.Error();
        ASSERT_TRUE(CopyFileW(ShippedFile(L"logo.gif").c_str(), (folder / L"logo.gif").c_str(), FALSE));
        ASSERT_TRUE(WriteVersionedExe(folder / L"commander.exe", 1, 0, 0, 3));
        SetProgramFolder(folder.Path());
        // The temporary folder of a user of the test's own; downloads go there.
        wchar_t temp[MAX_PATH + 1];
        savedTmp_.assign(temp, GetEnvironmentVariableW(L"TMP", temp, MAX_PATH + 1));
        SetEnvironmentVariableW(L"TMP", userTemp.Path().c_str());
        // An earlier test's OK may have ended the program: its quit message would stop this
        // test's transfers at once.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        fw::Application().ResetTerminated();
    }
    void TearDown() override {
        SetProgramFolder(L"");
        SetEnvironmentVariableW(L"TMP", savedTmp_.empty() ? nullptr : savedTmp_.c_str());
    }

    void WriteSettings(const std::string& updateUrl, const std::string& more = "") {
        folder.WriteFile(L"tarvoabout.ini", "[Info]\r\nUpdateExe=commander.exe\r\nProduct=TARVO Commander\r\n"
                                            "ProductUrl=http://tarvo.example/prodotto/\r\nUpdateUrl=" +
                                                updateUrl + "\r\n" + more);
    }

    std::unique_ptr<TAboutProgram> Start() {
        static int n = 0;
        auto p = std::make_unique<TAboutProgram>(L"TARVOAboutTest." + std::to_wstring(GetCurrentProcessId()) + L"." +
                                                 std::to_wstring(++n));
        EXPECT_TRUE(p->Start(L"tarvoabout.exe"));
        if (p->Form_TARVOAbout)
            p->Form_TARVOAbout->ShellOpen = [this](const std::wstring& verb, const std::wstring& target) {
                opened.emplace_back(verb, target);
            };
        return p;
    }

    TempFolder folder, userTemp;
    HttpServer server;
    std::vector<std::pair<std::wstring, std::wstring>> opened;
    std::wstring savedTmp_;
};

TEST_F(AboutProgramTest, NewerVersionOnThePageIsShownAndAnnounced) {
    server.Serve("/update.htm", HttpResponse::Page(InfoPage("1.0.0.10")));
    WriteSettings(Narrow(server.Url("/update.htm")));
    auto p = Start();
    TForm_TARVOAbout& about = *p->Form_TARVOAbout;
    // All of this was done before the window is shown.
    EXPECT_FALSE(IsWindowVisible(about.Handle()));
    EXPECT_EQ(about.Caption(), L"TARVO Commander");
    EXPECT_EQ(about.ApplicationLabel->Caption(), L"TARVO Commander");
    EXPECT_EQ(about.Label10->Caption(), L"http://tarvo.example/prodotto/");
    EXPECT_EQ(about.VersionLabel->Caption(), L"1.0.0.3");
    EXPECT_EQ(about.versionlabeldisp->Caption(), L"1.0.0.10");
    EXPECT_TRUE(about.Button1->Enabled());
    EXPECT_EQ(server.RequestCount("/update.htm"), 1u);

    Tform_checkupdate_interno& check = *p->form_checkupdate_interno;
    EXPECT_FALSE(IsWindowVisible(check.Handle()));
    EXPECT_EQ(check.lbl_WebVersion->Caption(), L"1.0.0.10");
    EXPECT_EQ(check.lbl_YourVersion->Caption(), L"1.0.0.3");
    EXPECT_FALSE(check.btn_Update->Visible());
    EXPECT_TRUE(check.Button2->Visible());
    EXPECT_EQ(check.Button2->Left(), check.btn_Update->Left());

    fw::TDesktopAlert& notice = *check.DesktopAlert1;
    EXPECT_TRUE(notice.Showing());
    EXPECT_TRUE(IsWindowVisible(notice.Handle()));
    EXPECT_EQ(notice.HeaderText(), L"TARVO Commander");
    EXPECT_EQ(notice.MessageText(), L"Disponibile una nuova versione\r\nClicca qui per visitare il sito web");
    EXPECT_EQ(notice.Width(), 380);
    EXPECT_EQ(notice.Height(), 80);
    EXPECT_EQ(notice.DisplayDuration(), 6000u);
    EXPECT_FALSE(notice.Image().Empty());
    // Near the bottom right corner of the work area, above the task bar.
    RECT area, r;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(notice.Handle(), &r);
    EXPECT_LE(r.right, area.right);
    EXPECT_LE(r.bottom, area.bottom);
    EXPECT_GT(r.left, (area.left + area.right) / 2);

    ShowQuietly(about);
    RECT client;
    GetClientRect(about.Handle(), &client);
    EXPECT_EQ(client.right, 428);
    EXPECT_EQ(client.bottom, 375);
    EXPECT_FALSE(GetWindowLongW(about.Handle(), GWL_STYLE) & WS_SYSMENU);
    SaveScreenshot(about.Handle(), L"about-update-available");
    SaveScreenshot(notice.Handle(), L"about-update-notice");

    // "&Aggiorna" and the notice open the product page; nothing is downloaded.
    about.Button1->Click();
    ClickAt(notice.Handle(), 100, 40);
    EXPECT_FALSE(notice.Showing());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], std::make_pair(std::wstring(L"open"), std::wstring(L"http://tarvo.example/prodotto/")));
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(server.Requests().size(), 1u);
}

// The hidden "&Aggiorna" of the check window downloads into the user's temporary folder and
// starts only what the maker signed; anything else is kept, its folder opened and the user told.
class AboutProgramSignatureTest : public AboutProgramTest, public testing::WithParamInterface<SignatureCase> {
protected:
    static void SetUpTestSuite() { payloads = std::make_unique<SignedPayloads>(); }
    static void TearDownTestSuite() { payloads.reset(); }
    static std::unique_ptr<SignedPayloads> payloads;
};
std::unique_ptr<SignedPayloads> AboutProgramSignatureTest::payloads;

TEST_P(AboutProgramSignatureTest, HiddenUpdateButtonStartsOnlyTheMakersFile) {
    ASSERT_TRUE(payloads->Ready()) << payloads->Error();
    const SignatureCase& c = GetParam();
    std::string file = payloads->File(c.file);
    server.Serve("/update.htm",
                 HttpResponse::Page(InfoPage("1.0.0.10") + "<META NAME=\"updDownload\" CONTENT=\"" +
                                    Narrow(server.Url("/setup.exe")) +
                                    "\">\r\n<META NAME=\"updClientSideName\" CONTENT=\"..\\..\\setup.exe\">\r\n"));
    server.Serve("/setup.exe", HttpResponse::Page(file));
    std::wstring signer = payloads->Setting(c.setting);
    WriteSettings(Narrow(server.Url("/update.htm")), "UpdateSigner=" + Narrow(signer) + "\r\n");
    auto p = Start();
    // At start-up the check stops at the notice.
    EXPECT_EQ(server.RequestCount("/setup.exe"), 0u);
    Tform_checkupdate_interno& check = *p->form_checkupdate_interno;
    EXPECT_EQ(check.WebUpdate1.UpdateSigner(), signer);
    EXPECT_FALSE(check.AllowUpdate);
    std::wstring saved = userTemp / L"tarvoabout\\setup.exe";
    if (c.started) {
        // This time the shell really starts what the window hands it.
        p->Form_TARVOAbout->ShellOpen = [this](const std::wstring& verb, const std::wstring& target) {
            opened.emplace_back(verb, target);
            ShellExecuteW(nullptr, verb.c_str(), target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        };
    }
    DialogExpectations boxes;
    if (c.started) boxes.Expect(L"TARVO About", L"Avvio fase di installazione/aggiornamento...", IDOK);
    else boxes.Expect(L"TARVO About", L"non è stato avviato", IDOK);
    fw::Application().SetTitle(L"TARVO About");
    check.Button2->Click();
    EXPECT_TRUE(check.AllowUpdate);
    EXPECT_EQ(server.RequestCount("/setup.exe"), 1u);
    // Into a folder of its own under the user's temporary folder, nothing into the program's.
    EXPECT_TRUE(ReadFileBytes(saved) == file);
    EXPECT_FALSE(FolderExists(folder / L"temp"));
    EXPECT_EQ(check.lbl_File->Caption(), L"Download file setup.exe");
    std::wstring progress = std::to_wstring(file.size()) + L"/" + std::to_wstring(file.size());
    EXPECT_EQ(check.Label9->Caption(), progress);
    EXPECT_EQ(check.ProgressBar1->Position(), static_cast<int>(file.size()));
    EXPECT_EQ(boxes.Pending(), 0u);
    ASSERT_EQ(opened.size(), 1u);
    if (c.started) {
        EXPECT_EQ(opened[0], std::make_pair(std::wstring(L"open"), saved));
        EXPECT_TRUE(PumpUntil([&] { return FileExists(saved + L".started"); }, 30000));
    } else {
        // The folder is shown; the box says why the file was not started and where it is.
        EXPECT_EQ(opened[0], std::make_pair(std::wstring(L"open"), userTemp / L"tarvoabout\\"));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_NE(boxes.Seen()[0].text.find(saved), std::wstring::npos);
        EXPECT_FALSE(FileExists(saved + L".started"));
    }
    EXPECT_FALSE(IsWindowVisible(check.Handle()));
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, AboutProgramSignatureTest,
    testing::Values(SignatureCase{"SignedByTheMaker", PayloadFile::ByMaker, SignerNamed::MakerThumbprint, true},
                    SignatureCase{"SelfSignedWithNoSignerNamed", PayloadFile::ByOther, SignerNamed::Nobody, false},
                    SignatureCase{"SelfSignedBySomebodyElse", PayloadFile::ByOther, SignerNamed::MakerThumbprint, false},
                    SignatureCase{"Unsigned", PayloadFile::Unsigned, SignerNamed::MakerThumbprint, false}),
    [](const testing::TestParamInfo<SignatureCase>& info) { return std::string(info.param.name); });

TEST_F(AboutProgramTest, HiddenUpdateButtonShowsTheDownloadAndItsCancelButton) {
    std::string file = "MZ" + std::string(400, 'x');  // 402 bytes
    server.Serve("/update.htm",
                 HttpResponse::Page(InfoPage("1.0.0.10") + "<META NAME=\"updDownload\" CONTENT=\"" +
                                    Narrow(server.Url("/setup.exe")) +
                                    "\">\r\n<META NAME=\"updClientSideName\" CONTENT=\"setup.exe\">\r\n"));
    HttpResponse slow = HttpResponse::Page(file);
    slow.trickleMs = 20;  // long enough to be seen and cancelled
    server.Serve("/setup.exe", slow);
    WriteSettings(Narrow(server.Url("/update.htm")));
    auto p = Start();
    Tform_checkupdate_interno& check = *p->form_checkupdate_interno;
    // While the download runs, the window shows its progress; the user presses "&Annulla".
    static Tform_checkupdate_interno* running;
    static bool seen;
    running = &check;
    
    seen = false;
    struct Watch {
        static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
            // Once the file itself (not the page before it) is on its way.
            std::wstring progress = running->Label9->Caption();
            if (seen || progress.find(L"/402") == std::wstring::npos || _wtoi(progress.c_str()) < 20) return;
            // Shown with its progress and "&Annulla"; "&Aggiorna" cannot start a second one.
            seen = IsWindowVisible(running->Handle()) && IsWindowVisible(running->btn_Exit->Handle()) &&
                   IsWindowVisible(running->ProgressBar1->Handle()) && !running->Button2->Enabled();
            SaveScreenshot(running->Handle(), L"about-update-download");
            PostMessageW(running->btn_Exit->Handle(), BM_CLICK, 0, 0);
        }
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Watch::Tick);
    check.Button2->Click();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(seen);
    EXPECT_EQ(check.lbl_File->Caption(), L"Download file setup.exe");
    EXPECT_LT(check.ProgressBar1->Position(), static_cast<int>(file.size()));
    EXPECT_TRUE(check.Button2->Enabled());
    // Stopped: the partial file is gone, nothing was started, the window is hidden again.
    EXPECT_FALSE(FileExists(userTemp / L"tarvoabout\\setup.exe"));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(IsWindowVisible(check.Handle()));
}

TEST_F(AboutProgramTest, SameVersionReadsIdentica) {
    server.Serve("/update.htm", HttpResponse::Page(InfoPage("1.0.0.3")));
    WriteSettings(Narrow(server.Url("/update.htm")));
    auto p = Start();
    EXPECT_EQ(p->Form_TARVOAbout->versionlabeldisp->Caption(), L"Identica");
    EXPECT_FALSE(p->Form_TARVOAbout->Button1->Enabled());
    EXPECT_FALSE(p->form_checkupdate_interno->DesktopAlert1->Showing());
    ShowQuietly(*p->Form_TARVOAbout);
    SaveScreenshot(p->Form_TARVOAbout->Handle(), L"about-same-version");
}

TEST_F(AboutProgramTest, FailedCheckKeepsTheStartStateWithoutAnyMessage) {
    RefusingAddress refused;
    for (std::string url : {Narrow(refused.Url("/update.htm")), std::string("http://no-such-host.invalid/u.htm"),
                            Narrow(server.Url("/missing.htm"))}) {
        WriteSettings(url);
        auto p = Start();
        EXPECT_EQ(p->Form_TARVOAbout->versionlabeldisp->Caption(), L"0.0.0.0") << url;
        EXPECT_FALSE(p->Form_TARVOAbout->Button1->Enabled());
        EXPECT_FALSE(p->form_checkupdate_interno->DesktopAlert1->Showing());
        EXPECT_EQ(p->Form_TARVOAbout->VersionLabel->Caption(), L"1.0.0.3");
    }
}

TEST_F(AboutProgramTest, SilentServerDelaysTheWindowOnlyForTheTimeout) {
    HttpResponse silent;
    silent.silent = true;
    server.Serve("/update.htm", silent);
    WriteSettings(Narrow(server.Url("/update.htm")));
    auto p = Start();
    EXPECT_EQ(p->Form_TARVOAbout->versionlabeldisp->Caption(), L"0.0.0.0");
    EXPECT_FALSE(p->Form_TARVOAbout->Button1->Enabled());
    EXPECT_EQ(p->form_checkupdate_interno->WebUpdate1.TimeoutMs(), 10000u);
}

TEST_F(AboutProgramTest, WithoutSettingsTheDefaultsApply) {
    auto p = Start();
    TForm_TARVOAbout& about = *p->Form_TARVOAbout;
    EXPECT_EQ(about.Caption(), L"Nome prodotto");
    EXPECT_EQ(about.ApplicationLabel->Caption(), L"Nome prodotto");
    EXPECT_EQ(about.Label10->Caption(), TForm_TARVOAbout::kHomePage);
    EXPECT_EQ(about.VersionLabel->Caption(), L"0.0.0.0");
    EXPECT_EQ(about.versionlabeldisp->Caption(), L"0.0.0.0");
    EXPECT_FALSE(about.Button1->Enabled());
    EXPECT_EQ(p->form_checkupdate_interno->WebUpdate1.ProductInfo().URL(), L"http://");
    EXPECT_EQ(p->Form_FileVersion->Edit1->Text(), folder.Path() + L"\\");
}

TEST_F(AboutProgramTest, PartialSettingsKeepTheirDefaultsForMissingKeys) {
    server.Serve("/update.htm", HttpResponse::Page(InfoPage("2.0")));
    folder.WriteFile(L"tarvoabout.ini", "[Info]\r\nUpdateExe=commander.exe\r\nUpdateUrl=" +
                                            Narrow(server.Url("/update.htm")).substr(7) + "\r\n");
    auto p = Start();
    EXPECT_EQ(p->Form_TARVOAbout->Caption(), L"Nome prodotto");
    EXPECT_EQ(p->Form_TARVOAbout->VersionLabel->Caption(), L"1.0.0.3");
    // The address without "http://" got it in front.
    EXPECT_EQ(p->Form_TARVOAbout->versionlabeldisp->Caption(), L"2.0");
    EXPECT_EQ(p->form_checkupdate_interno->DesktopAlert1->HeaderText(), L"Nome prodotto");
}

// Settings files that another program or a broken disk left: the program starts, shows no box,
// and takes what it can read or else its defaults.
TEST_F(AboutProgramTest, DamagedSettingsFilesGiveDefaultsOrWhatTheyHold) {
    using namespace std::string_literals;
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    const std::string longProduct(5000, 'P');
    struct Case {
        const char* what;
        std::string content;
        std::wstring product;
    };
    const Case cases[] = {
        {"random bytes", garbage, L"Nome prodotto"},
        {"a NUL inside a line", "[Info]\r\nProduct=Before\0After\r\nUpdateUrl=\0\r\n"s, L"Before"},
        {"no line ends", "[Info]Product=X", L"Nome prodotto"},
        {"a value of 5000 characters", "[Info]\r\nProduct=" + longProduct + "\r\n", std::wstring(5000, L'P')},
        {"addresses and names that lead nowhere",
         "[Info]\r\nProduct=P\r\nUpdateExe=..\\..\\..\\..\\CON\r\nUpdateUrl=http://\x01\x02/\r\n", L"P"},
        {"a section without its close", "[Info\r\nProduct=X\r\n", L"Nome prodotto"},
    };
    for (const Case& c : cases) {
        folder.WriteFile(L"tarvoabout.ini", c.content);
        auto p = Start();
        ASSERT_TRUE(p->Form_TARVOAbout) << c.what;
        EXPECT_EQ(p->Form_TARVOAbout->Caption(), c.product) << c.what;
        EXPECT_EQ(p->Form_TARVOAbout->versionlabeldisp->Caption(), L"0.0.0.0") << c.what;
        EXPECT_FALSE(p->Form_TARVOAbout->Button1->Enabled()) << c.what;
    }
}

TEST_F(AboutProgramTest, MissingLogoIsReportedAndTheCheckStillRuns) {
    DeleteFileW((folder / L"logo.gif").c_str());
    server.Serve("/update.htm", HttpResponse::Page(InfoPage("2.0")));
    WriteSettings(Narrow(server.Url("/update.htm")));
    DialogExpectations boxes;
    boxes.Expect(L"TARVO About", L"logo.gif", IDOK);
    fw::Application().SetTitle(L"TARVO About");
    auto p = Start();
    EXPECT_TRUE(p->Form_TARVOAbout->Image1->Picture().Empty());
    EXPECT_EQ(p->Form_TARVOAbout->Caption(), L"TARVO Commander");
    EXPECT_EQ(p->Form_TARVOAbout->versionlabeldisp->Caption(), L"2.0");
    EXPECT_TRUE(p->form_checkupdate_interno->DesktopAlert1->Showing());
    EXPECT_TRUE(p->form_checkupdate_interno->DesktopAlert1->Image().Empty());
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(AboutProgramTest, LinksOpenTheirAddresses) {
    auto p = Start();
    TForm_TARVOAbout& about = *p->Form_TARVOAbout;
    EXPECT_EQ(about.Font().name, L"Tahoma");
    EXPECT_EQ(about.EmailLabel->Font(), fw::LinkFont());
    EXPECT_EQ(about.Label1->Font().bold, true);
    about.EmailLabel->OnClick(about.EmailLabel.get());
    about.URLLabel->OnClick(about.URLLabel.get());
    about.Label2->OnClick(about.Label2.get());
    about.Label3->OnClick(about.Label3.get());
    about.Label10->OnClick(about.Label10.get());
    about.Image2->OnClick(about.Image2.get());
    about.Label1->OnClick(about.Label1.get());
    about.ProgramIconImage->OnClick(about.ProgramIconImage.get());
    using P = std::pair<std::wstring, std::wstring>;
    std::vector<P> expected = {{L"", std::wstring(L"mailto:") + TForm_TARVOAbout::kEmail},
                               {L"open", TForm_TARVOAbout::kWebSite},
                               {L"open", TForm_TARVOAbout::kBlog},
                               {L"open", TForm_TARVOAbout::kSupport},
                               {L"open", TForm_TARVOAbout::kHomePage},
                               {L"open", TForm_TARVOAbout::kDonationPage},
                               {L"open", TForm_TARVOAbout::kDonationPage},
                               {L"open", TForm_TARVOAbout::kProductsPage}};
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(about.Image2->Hint(), L"Designed for Microsoft Windows");
    EXPECT_FALSE(about.Image2->Picture().Empty());
    EXPECT_FALSE(about.ProgramIconImage->Picture().Empty());

    // A real click on a link label reaches its handler.
    ShowQuietly(about);
    opened.clear();
    ClickAt(about.URLLabel->Handle(), 3, 3);
    PumpFor(50);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].second, TForm_TARVOAbout::kWebSite);

    // OK closes the window and so ends the program.
    about.OKButton->Click();
    EXPECT_TRUE(fw::Application().Terminated());
    EXPECT_FALSE(IsWindowVisible(about.Handle()));
}

TEST_F(AboutProgramTest, EscapeAndEnterPressOk) {
    for (WORD key : {VK_ESCAPE, VK_RETURN}) {
        fw::Application().ResetTerminated();
        auto p = Start();
        ShowQuietly(*p->Form_TARVOAbout);
        PostKey(p->Form_TARVOAbout->Handle(), key);
        EXPECT_TRUE(PumpUntil([] { return fw::Application().Terminated(); }, 2000)) << key;
    }
}

struct ProbeCase {
    const char* name;
    std::wstring updateExe;
    std::wstring expected;
};

class VersionProbeTest : public AboutProgramTest, public testing::WithParamInterface<ProbeCase> {};

TEST_P(VersionProbeTest, ReadsTheFixedFileVersion) {
    ASSERT_TRUE(WriteVersionedExe(folder / L"v2.exe", 2, 10, 0, 15));
    folder.MakeFolder(L"sub");
    ASSERT_TRUE(WriteVersionedExe(folder / L"sub\\deep.exe", 65535, 0, 7, 1));
    folder.WriteFile(L"plain.txt", "no resource here");
    folder.WriteFile(L"tarvoabout.ini", "[Info]\r\nUpdateExe=" + Narrow(GetParam().updateExe) + "\r\n");
    TForm_FileVersion probe(nullptr);
    EXPECT_EQ(probe.lblfileversion->Caption(), GetParam().expected);
    EXPECT_EQ(probe.Edit1->Text(), folder.Path() + L"\\" + GetParam().updateExe);
}

INSTANTIATE_TEST_SUITE_P(Files, VersionProbeTest,
                         testing::Values(ProbeCase{"StringTableDoesNotCount", L"commander.exe", L"1.0.0.3"},
                                         ProbeCase{"NoLeadingZeros", L"v2.exe", L"2.10.0.15"},
                                         ProbeCase{"FileInASubfolder", L"sub\\deep.exe", L"65535.0.7.1"},
                                         ProbeCase{"NoVersionResource", L"plain.txt", L"0.0.0.0"},
                                         ProbeCase{"MissingFile", L"gone.exe", L"0.0.0.0"},
                                         ProbeCase{"EmptyNameProbesTheFolder", L"", L"0.0.0.0"}),
                         [](const testing::TestParamInfo<ProbeCase>& i) { return std::string(i.param.name); });

TEST(SingleInstance, SecondInstanceHandsOverAndIsToldToExit) {
    std::wstring name = L"TARVOSingleTest." + std::to_wstring(GetCurrentProcessId());
    fw::TSingleInstance first(name);
    std::wstring received;
    first.OnCmdLineReceived = [&](const std::wstring& line) { received = line; };
    EXPECT_TRUE(first.Claim(nullptr, L"first"));
    {
        fw::TSingleInstance second(name);
        EXPECT_FALSE(second.Claim(nullptr, L"tarvoabout.exe /again"));
        EXPECT_FALSE(second.First());
    }
    EXPECT_EQ(received, L"tarvoabout.exe /again");
    // Once the first has gone, a new start is the first again.
    fw::TSingleInstance other(name + L".other");
    EXPECT_TRUE(other.Claim(nullptr, L""));
}

}  // namespace
