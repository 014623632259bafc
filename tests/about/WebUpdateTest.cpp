// The web update component against a real HTTP server on loopback: the request it sends, the
// check's outcomes, the server's misbehaviours, redirections, downloads and their safety.
#include <gtest/gtest.h>

#include "about/UpdateInfoForm.h"
#include "about/WebUpdate.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/HttpServer.h"
#include "tests/common/SignedPayloads.h"
#include "tests/common/TempFolder.h"

#include <wininet.h>

using namespace testing_support;

namespace {

std::string InfoPage(const std::string& product, const std::string& version, const std::string& extra = "") {
    return "<html><head>\r\n<META NAME=\"updProduct\" CONTENT=\"" + product +
           "\">\r\n<META NAME=\"updVersion\" CONTENT=\"" + version + "\">\r\n" + extra +
           "</head><body>Update</body></html>\r\n";
}

std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

std::string Meta(const std::string& name, const std::string& value) {
    return "<META NAME=\"" + name + "\" CONTENT=\"" + value + "\">\r\n";
}

// Records what the component reports.
struct Recorder {
    int downloadErrors = 0, noUpdate = 0, cannotExecute = 0, beforeGet = 0, afterGet = 0;
    std::vector<std::pair<std::wstring, std::wstring>> available;
    std::vector<std::string> order;
    bool allowUpdate = false;

    void Attach(TWebUpdate& u) {
        u.OnBeforeGetInfo = [this](TWebUpdate*) { ++beforeGet; };
        u.OnAfterGetInfo = [this](TWebUpdate*) { ++afterGet; };
        u.OnDownloadError = [this](TWebUpdate*) {
            ++downloadErrors;
            order.push_back("error");
        };
        u.OnNoUpdateFound = [this](TWebUpdate*) { ++noUpdate; };
        u.OnCannotExecute = [this](TWebUpdate*) { ++cannotExecute; };
        u.OnUpdateAvailable = [this](TWebUpdate*, const std::wstring& a, const std::wstring& n, bool& can) {
            available.emplace_back(a, n);
            can = allowUpdate;
        };
        u.OnBeforeShowInfo = [](TWebUpdate*, bool& show, bool&) { show = false; };
        u.OnBeforeDownload = [this](TWebUpdate*, const std::wstring&) { order.push_back("before"); };
        u.OnAfterDownload = [this](TWebUpdate*, const std::wstring&) { order.push_back("after"); };
    }
};

class WebUpdateTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening()) << server.Error();
        update.SetTimeoutMs(1500);
        update.ProductInfo().SetVersion(L"1.0.0.1");
        update.ProductInfo().SetURL(server.Url("/info.htm"));
        events.Attach(update);
    }
    HttpServer server;
    TWebUpdate update;
    Recorder events;
};

TEST(WebUpdateDefaults, AreThoseOfTheComponent) {
    TWebUpdate u;
    EXPECT_EQ(u.ProductInfo().URL(), L"http://");
    EXPECT_EQ(u.ProductInfo().Version(), L"1.0");
    EXPECT_EQ(u.ProductInfo().VersionFormat(), TVersionFormat::vfStandard);
    EXPECT_EQ(u.InfoCaption().OkButton, L"&OK");
    EXPECT_EQ(u.InfoCaption().CancelButton, L"&Cancel");
    EXPECT_EQ(u.InfoCaption().CheckForUpdate, L"C&heck for updates in the future");
    EXPECT_EQ(u.Options(), (TUpdateOptions{TUpdateOption::uoRunUpdate, TUpdateOption::uoTerminate}));
    EXPECT_EQ(u.Version(), L"1.2");
    EXPECT_EQ(u.TagInfo().ClientFileName, L"updClientSideName");
    EXPECT_EQ(u.UserName(), L"");
    u.ProductInfo().SetURL(L"www.example.org/info.htm");
    EXPECT_EQ(u.ProductInfo().URL(), L"http://www.example.org/info.htm");
    u.ProductInfo().SetURL(L"");
    EXPECT_EQ(u.ProductInfo().URL(), L"http://");
}

TEST_F(WebUpdateTest, SendsAPlainUncachedHttp10Get) {
    server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO Commander", "1.0.0.1")));
    EXPECT_FALSE(update.CheckAndUpdate());
    std::vector<HttpRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/info.htm");
    EXPECT_EQ(requests[0].version, "HTTP/1.0");
    EXPECT_EQ(requests[0].Header("User-Agent"), "TWebUpdate");
    EXPECT_EQ(requests[0].Header("Accept"), "*/*");
}

TEST_F(WebUpdateTest, NewerVersionIsAnnouncedWithBothVersions) {
    server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO Commander", "1.0.0.10",
                                                          Meta("updAuthor", "Morvath") +
                                                              Meta("updClientSideName", "setup.exe"))));
    EXPECT_FALSE(update.CheckAndUpdate());  // the handler does not let it update
    ASSERT_EQ(events.available.size(), 1u);
    EXPECT_EQ(events.available[0].first, L"1.0.0.1");
    EXPECT_EQ(events.available[0].second, L"1.0.0.10");
    EXPECT_EQ(events.noUpdate, 0);
    EXPECT_EQ(events.downloadErrors, 0);
    EXPECT_EQ(events.beforeGet, 1);
    EXPECT_EQ(events.afterGet, 1);
    EXPECT_TRUE(update.TransferOk());
    EXPECT_EQ(update.InfoProduct(), L"TARVO Commander");
    EXPECT_EQ(update.InfoAuthor(), L"Morvath");
    EXPECT_EQ(update.InfoClientFileName(), L"setup.exe");
    EXPECT_FALSE(update.Busy());
}

TEST_F(WebUpdateTest, SameOrOlderVersionIsNoUpdate) {
    for (const char* version : {"1.0.0.1", "1.0.0.0", "0.9"}) {
        server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO Commander", version)));
        events = {};
        events.Attach(update);
        EXPECT_FALSE(update.CheckAndUpdate());
        EXPECT_EQ(events.noUpdate, 1) << version;
        EXPECT_TRUE(events.available.empty());
        EXPECT_EQ(events.downloadErrors, 0);
    }
}

// The ways a check fails: each ends with no update announced and a download error reported.
struct FailureCase {
    const char* name;
    HttpResponse response;
};

class WebUpdateFailureTest : public WebUpdateTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(WebUpdateFailureTest, CheckFails) {
    server.Serve("/info.htm", GetParam().response);
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_TRUE(events.available.empty());
    EXPECT_EQ(events.noUpdate, 0);
    EXPECT_FALSE(update.TransferOk());
    EXPECT_GE(events.downloadErrors, 1);
    EXPECT_EQ(events.afterGet, 1);
    EXPECT_FALSE(update.Busy());
}

HttpResponse With(HttpResponse r, void (*change)(HttpResponse&)) {
    change(r);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Server, WebUpdateFailureTest,
    testing::Values(
        FailureCase{"NoProduct", HttpResponse::Page(Meta("updVersion", "9.0"))},
        FailureCase{"NoVersion", HttpResponse::Page(Meta("updProduct", "TARVO"))},
        FailureCase{"MalformedTags",
                    HttpResponse::Page("<meta name=\"updProduct\" content=\"T\">\r\n<META NAME='updVersion' CONTENT='9'>")},
        FailureCase{"ErrorPageWithoutTags",
                    With(HttpResponse::Page("<html><body>Not found</body></html>"), [](HttpResponse& r) { r.status = 404; })},
        FailureCase{"EmptyBody", HttpResponse::Page("")},
        FailureCase{"NoContentLengthAndNoBody",
                    With(HttpResponse::Page(""), [](HttpResponse& r) { r.length = HttpResponse::Length::None; })},
        FailureCase{"ContentLengthNotANumber",
                    With(HttpResponse::Page(InfoPage("T", "9")),
                         [](HttpResponse& r) {
                             r.length = HttpResponse::Length::Custom;
                             r.customLength = "lots";
                         })},
        FailureCase{"ValuesPastTheLengthLimit",
                    HttpResponse::Page(Meta("updProduct", std::string(300, 'p')) + Meta("updVersion", "9") +
                                       std::string(100000, 'x') + "\r\n")},
        FailureCase{"PageLargerThanTheLimit",
                    With(HttpResponse::Page(std::string(1 << 20, ' ') + "\r\n"),
                         [](HttpResponse& r) { r.repeat = 17; })},
        FailureCase{"SilentServer", With(HttpResponse(), [](HttpResponse& r) { r.silent = true; })},
        FailureCase{"HttpRedirectLoop",
                    With(HttpResponse::Page("moved"), [](HttpResponse& r) {
                        r.status = 302;
                        r.location = "/info.htm";
                    })}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(WebUpdateTest, TricklingServerIsCutOffAtTheDeadline) {
    HttpResponse r = HttpResponse::Page(InfoPage("TARVO", "2.0") + std::string(1000, ' '));
    r.trickleMs = 100;  // each byte well within the wait for data, the page far beyond the deadline
    server.Serve("/info.htm", r);
    update.SetInfoPageDeadlineMs(1500);
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_FALSE(update.TransferOk());
    EXPECT_TRUE(events.available.empty());
    EXPECT_GE(events.downloadErrors, 1);
    EXPECT_EQ(TWebUpdate().InfoPageDeadlineMs(), 30000u);
}

TEST_F(WebUpdateTest, ContentLengthThatIsNotANumberFailsTheTransferWithoutAnError) {
    HttpResponse r = HttpResponse::Page(InfoPage("T", "9"));
    r.length = HttpResponse::Length::Custom;
    r.customLength = "lots";
    server.Serve("/info.htm", r);
    update.HttpTransfer(server.Url("/info.htm"), L"", L"", false, false, L"");
    EXPECT_FALSE(update.TransferOk());
    EXPECT_EQ(events.downloadErrors, 0);
    EXPECT_TRUE(update.InfoLines().empty());
}

TEST_F(WebUpdateTest, ErrorPageWithTheTagsCountsAsAPage) {
    HttpResponse r = HttpResponse::Page(InfoPage("TARVO", "2.0"));
    r.status = 500;
    server.Serve("/info.htm", r);
    update.CheckAndUpdate();
    EXPECT_TRUE(update.TransferOk());
    EXPECT_EQ(events.available.size(), 1u);
}

TEST_F(WebUpdateTest, PageWithoutContentLengthIsRead) {
    HttpResponse r = HttpResponse::Page(InfoPage("TARVO", "2.0"));
    r.length = HttpResponse::Length::None;
    server.Serve("/info.htm", r);
    update.CheckAndUpdate();
    EXPECT_EQ(events.available.size(), 1u);
}

TEST_F(WebUpdateTest, PageOfSeveralMegabytesIsReadToTheEnd) {
    HttpResponse r = HttpResponse::Page(std::string(1023, 'x') + "\r\n");
    r.repeat = 4096;  // 4 MB before the tags
    server.Serve("/info.htm", r);
    server.Serve("/big.htm", r);
    // The tags come at the very end, on a page of its own after the filler.
    std::string big;
    for (int i = 0; i < 4096; ++i) big += std::string(1023, 'x') + "\r\n";
    big += InfoPage("TARVO", "3.0");
    server.Serve("/info.htm", HttpResponse::Page(big));
    int chunks = 0;
    update.OnDownload = [&](TWebUpdate*, int total, int downloaded) {
        ++chunks;
        EXPECT_EQ(total, static_cast<int>(big.size()));
        EXPECT_LE(downloaded, total);
    };
    update.CheckAndUpdate();
    EXPECT_EQ(update.DownloadedSize(), static_cast<int>(big.size()));
    EXPECT_GE(chunks, static_cast<int>(big.size() / 1025));
    ASSERT_EQ(events.available.size(), 1u);
    EXPECT_EQ(events.available[0].second, L"3.0");
}

TEST(WebUpdateNetwork, RefusedAndUnresolvableHostsFailWithAnError) {
    RefusingAddress refused;
    for (std::wstring url : {refused.Url("/info.htm"), std::wstring(L"http://no-such-host.invalid/info.htm"),
                             std::wstring(L"http://"), std::wstring(L"no-slash-after-host")}) {
        TWebUpdate u;
        u.SetTimeoutMs(1500);
        Recorder events;
        events.Attach(u);
        u.ProductInfo().SetURL(url);
        EXPECT_FALSE(u.CheckAndUpdate()) << url;
        EXPECT_FALSE(u.TransferOk());
        EXPECT_GE(events.downloadErrors, 1) << url;
        EXPECT_TRUE(events.available.empty());
    }
}

TEST_F(WebUpdateTest, RedirectionIsFollowedAndStartsFromScratch) {
    server.Serve("/info.htm", HttpResponse::Page(Meta("updAuthor", "first") + Meta("updProduct", "Old") +
                                                 Meta("updRedirection", Narrow(server.Url("/next.htm")))));
    server.Serve("/next.htm", HttpResponse::Page(InfoPage("TARVO", "2.0")));
    update.CheckAndUpdate();
    EXPECT_EQ(server.RequestCount("/next.htm"), 1u);
    EXPECT_EQ(update.InfoProduct(), L"TARVO");
    EXPECT_EQ(update.InfoAuthor(), L"");  // the first page's values do not survive
    EXPECT_EQ(update.InfoRedirection(), L"");
    EXPECT_EQ(events.available.size(), 1u);

    // Every new check starts at the configured page again.
    update.CheckAndUpdate();
    EXPECT_EQ(server.RequestCount("/info.htm"), 2u);
}

TEST_F(WebUpdateTest, HttpRedirectionIsFollowed) {
    HttpResponse moved = HttpResponse::Page("moved");
    moved.status = 302;
    moved.location = "/moved/info.htm";
    server.Serve("/info.htm", moved);
    server.Serve("/moved/info.htm", HttpResponse::Page(InfoPage("TARVO", "2.0")));
    update.CheckAndUpdate();
    EXPECT_EQ(server.RequestCount("/moved/info.htm"), 1u);
    EXPECT_EQ(events.available.size(), 1u);
}

TEST_F(WebUpdateTest, RedirectionLoopEndsAfterTheBound) {
    std::string self = Narrow(server.Url("/info.htm"));
    server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO", "9.0", Meta("updRedirection", self))));
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_EQ(server.RequestCount("/info.htm"), static_cast<size_t>(TWebUpdate::kMaxRedirections + 1));
    EXPECT_FALSE(update.TransferOk());
    EXPECT_TRUE(events.available.empty());
    EXPECT_GE(events.downloadErrors, 1);
}

TEST_F(WebUpdateTest, RedirectionToAMissingServerEndsTheChain) {
    RefusingAddress refused;
    std::string target = Narrow(refused.Url("/gone.htm"));
    server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO", "9.0", Meta("updRedirection", target))));
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_FALSE(update.TransferOk());
    EXPECT_EQ(update.InfoRedirection(), refused.Url("/gone.htm"));
    EXPECT_TRUE(events.available.empty());
}

TEST_F(WebUpdateTest, SecondCheckWhileOneRunsReturnsAtOnce) {
    server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO", "2.0") + std::string(5000, ' ')));
    int nested = 0;
    bool nestedResult = true;
    update.OnDownload = [&](TWebUpdate* u, int, int) {
        if (nested++ == 0) nestedResult = u->CheckAndUpdate();
    };
    update.CheckAndUpdate();
    EXPECT_GT(nested, 0);
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(server.RequestCount("/info.htm"), 1u);
    EXPECT_EQ(events.available.size(), 1u);
}

TEST_F(WebUpdateTest, AbortStopsTheTransferWithoutAnError) {
    server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO", "2.0") + std::string(50000, ' ')));
    update.OnDownload = [](TWebUpdate* u, int, int) { u->Abort(); };
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_TRUE(update.Aborted());
    EXPECT_FALSE(update.TransferOk());
    EXPECT_EQ(update.DownloadedSize(), 1025);
    EXPECT_TRUE(events.available.empty());
}

// Servers that would hold the check for minutes: the check's deadline ends it, as a failed
// transfer, whatever the server is still doing.
struct StallCase {
    const char* name;
    std::wstring (*prepare)(HttpServer& server, DroppingAddress& dropping);
};

class WebUpdateDeadlineTest : public WebUpdateTest, public testing::WithParamInterface<StallCase> {};

TEST_P(WebUpdateDeadlineTest, EndsTheCheckAsAFailure) {
    DroppingAddress dropping;
    std::wstring url = GetParam().prepare(server, dropping);
    ASSERT_FALSE(url.empty());
    update.ProductInfo().SetURL(url);
    update.SetTimeoutMs(10000);  // every wait within its own bound
    update.SetCheckDeadlineMs(2000);
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_FALSE(update.TransferOk());
    EXPECT_TRUE(events.available.empty());
    EXPECT_GE(events.downloadErrors, 1);
    EXPECT_FALSE(update.Busy());
    // The next check has a deadline of its own.
    server.Serve("/fine.htm", HttpResponse::Page(InfoPage("TARVO", "2.0")));
    update.ProductInfo().SetURL(server.Url("/fine.htm"));
    update.CheckAndUpdate();
    EXPECT_EQ(events.available.size(), 1u);
    EXPECT_EQ(TWebUpdate().CheckDeadlineMs(), 20000u);
}

INSTANTIATE_TEST_SUITE_P(
    Server, WebUpdateDeadlineTest,
    testing::Values(StallCase{"ConnectionsSilentlyDropped",
                              [](HttpServer&, DroppingAddress& d) {
                                  return d.Dropping() ? d.Url("/info.htm") : std::wstring();
                              }},
                    StallCase{"AnswerJustWithinTheWait",
                              [](HttpServer& s, DroppingAddress&) {
                                  HttpResponse late = HttpResponse::Page(InfoPage("TARVO", "2.0"));
                                  late.answerDelayMs = 8000;
                                  s.Serve("/info.htm", late);
                                  return s.Url("/info.htm");
                              }},
                    StallCase{"EndlessBodyWithoutLength",
                              [](HttpServer& s, DroppingAddress&) {
                                  HttpResponse endless = HttpResponse::Endless("");
                                  endless.length = HttpResponse::Length::None;
                                  s.Serve("/info.htm", endless);
                                  return s.Url("/info.htm");
                              }},
                    StallCase{"PageRedirectionsOfTrickledPages", [](HttpServer& s, DroppingAddress&) {
                                  for (int i = 0; i < 8; ++i) {
                                      HttpResponse r = HttpResponse::Page(
                                          InfoPage("TARVO", "2.0",
                                                   Meta("updRedirection",
                                                        Narrow(s.Url("/r" + std::to_string(i + 1) + ".htm")))));
                                      r.trickleMs = 5;
                                      s.Serve("/r" + std::to_string(i) + ".htm", r);
                                  }
                                  return s.Url("/r0.htm");
                              }}),
    [](const testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

TEST_F(WebUpdateTest, NothingGoesIntoTheWebCache) {
    // An address no other test uses: the web cache is shared by every program of the prefix,
    // and the info window's page view does cache what it shows.
    std::string path = "/uncached-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + ".htm";
    std::wstring url = server.Url(path);
    DeleteUrlCacheEntryW(url.c_str());
    server.Serve(path, HttpResponse::Page(InfoPage("TARVO", "2.0")));
    update.ProductInfo().SetURL(url);
    update.CheckAndUpdate();
    ASSERT_EQ(events.available.size(), 1u);
    DWORD size = 0;
    EXPECT_FALSE(GetUrlCacheEntryInfoW(url.c_str(), nullptr, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Downloads: into a folder of the test, named by the page.
class WebUpdateDownloadTest : public WebUpdateTest {
protected:
    void SetUp() override {
        WebUpdateTest::SetUp();
        events.allowUpdate = true;
        update.SetOptions({TUpdateOption::uoRunUpdate});
        update.OnGetClientFileName = [this](TWebUpdate*, std::wstring& name) {
            name = folder.Path() + L"\\" + name.substr(name.find_last_of(L'\\') + 1);
        };
    }
    void Page(const std::string& clientName) {
        server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO", "2.0",
                                                              Meta("updDownload", Narrow(server.Url("/setup.exe"))) +
                                                                  Meta("updClientSideName", clientName))));
    }
    TempFolder folder;
    const std::string file = std::string("MZ") + std::string(3000, 'u');
};

TEST_F(WebUpdateDownloadTest, CompleteFileIsSavedButAnUnsignedOneIsNotRun) {
    Page("setup.exe");
    server.Serve("/setup.exe", HttpResponse::Page(file));
    EXPECT_TRUE(update.CheckAndUpdate());
    EXPECT_EQ(update.LocalFileName(), folder / L"setup.exe");
    EXPECT_EQ(ReadFileBytes(folder / L"setup.exe"), file);
    EXPECT_EQ(update.TotalSize(), static_cast<int>(file.size()));
    EXPECT_EQ(events.order, (std::vector<std::string>{"before", "after"}));
    // Not signed by anyone the system trusts: it is not started.
    EXPECT_EQ(events.cannotExecute, 1);
    EXPECT_FALSE(ReadFileSignature(folder / L"setup.exe").Valid);
}

// Started only when validly signed by the maker: payloads signed at test time with throwaway
// certificates, one standing for the maker and one for somebody else.
class WebUpdateSignatureTest : public WebUpdateDownloadTest, public testing::WithParamInterface<SignatureCase> {
protected:
    static void SetUpTestSuite() { payloads = std::make_unique<SignedPayloads>(); }
    static void TearDownTestSuite() { payloads.reset(); }
    static std::unique_ptr<SignedPayloads> payloads;
};
std::unique_ptr<SignedPayloads> WebUpdateSignatureTest::payloads;

TEST_P(WebUpdateSignatureTest, StartsOnlyTheMakersValidlySignedFile) {
    ASSERT_TRUE(payloads->Ready()) << payloads->Error();
    const SignatureCase& c = GetParam();
    server.Serve("/info.htm", HttpResponse::Page(InfoPage("TARVO", "2.0",
                                                          Meta("updDownload", Narrow(server.Url("/setup.exe"))) +
                                                              Meta("updClientSideName", "setup.exe") +
                                                              Meta("updRunParameters", "/quiet"))));
    std::string bytes = payloads->File(c.file);
    server.Serve("/setup.exe", HttpResponse::Page(bytes));
    update.SetUpdateSigner(payloads->Setting(c.setting));
    EXPECT_TRUE(update.CheckAndUpdate());
    std::wstring marker = folder / L"setup.exe.started";
    if (c.started) {
        EXPECT_EQ(events.cannotExecute, 0);
        // Started with the page's parameters; the marker may be held a moment by its renaming.
        std::string started;
        EXPECT_TRUE(PumpUntil([&] { return !(started = ReadFileBytes(marker)).empty(); }, 30000));
        EXPECT_EQ(started, "/quiet");
    } else {
        EXPECT_EQ(events.cannotExecute, 1);
        EXPECT_FALSE(FileExists(marker));
        // Kept as downloaded, for the user to look at.
        EXPECT_EQ(ReadFileBytes(folder / L"setup.exe"), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, WebUpdateSignatureTest,
    testing::Values(SignatureCase{"ByTheMakerNamedByThumbprint", PayloadFile::ByMaker, SignerNamed::MakerThumbprint, true},
                    SignatureCase{"ByTheMakerNamedBySubject", PayloadFile::ByMaker, SignerNamed::MakerSubject, true},
                    SignatureCase{"ByTheMakerWithNoSignerNamed", PayloadFile::ByMaker, SignerNamed::Nobody, false},
                    SignatureCase{"ByTheMakerWithAnotherSignerNamed", PayloadFile::ByMaker, SignerNamed::OtherThumbprint, false},
                    SignatureCase{"SelfSignedBySomebodyElse", PayloadFile::ByOther, SignerNamed::MakerThumbprint, false},
                    SignatureCase{"Unsigned", PayloadFile::Unsigned, SignerNamed::MakerThumbprint, false},
                    SignatureCase{"ChangedAfterSigning", PayloadFile::Tampered, SignerNamed::MakerThumbprint, false}),
    [](const testing::TestParamInfo<SignatureCase>& info) { return std::string(info.param.name); });

TEST_F(WebUpdateDownloadTest, ClientFileNameCannotLeaveTheDownloadFolder) {
    Page("..\\..\\outside.exe");
    server.Serve("/setup.exe", HttpResponse::Page(file));
    update.OnGetClientFileName = nullptr;  // the system's temporary folder
    wchar_t temp[MAX_PATH + 1];
    std::wstring tempFolder(temp, GetTempPathW(MAX_PATH + 1, temp));
    EXPECT_TRUE(update.CheckAndUpdate());
    EXPECT_EQ(update.LocalFileName(), tempFolder + L"outside.exe");
    EXPECT_TRUE(FileExists(tempFolder + L"outside.exe"));
    DeleteFileW((tempFolder + L"outside.exe").c_str());
}

TEST_F(WebUpdateDownloadTest, DownloadWithoutContentLengthFails) {
    Page("setup.exe");
    HttpResponse r = HttpResponse::Page(file);
    r.length = HttpResponse::Length::None;
    server.Serve("/setup.exe", r);
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_EQ(events.order, (std::vector<std::string>{"before", "error", "after"}));
    EXPECT_FALSE(FileExists(folder / L"setup.exe"));
    EXPECT_EQ(events.cannotExecute, 0);
}

TEST_F(WebUpdateDownloadTest, ShortDownloadFailsAndLeavesNoFile) {
    Page("setup.exe");
    HttpResponse r = HttpResponse::Page(file);
    r.length = HttpResponse::Length::Custom;
    r.customLength = std::to_string(file.size() + 500);
    server.Serve("/setup.exe", r);
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_EQ(events.order, (std::vector<std::string>{"before", "error", "after"}));
    EXPECT_FALSE(FileExists(folder / L"setup.exe"));
}

TEST_F(WebUpdateDownloadTest, ExistingFileIsKeptUnlessOverwriteIsAllowed) {
    Page("setup.exe");
    server.Serve("/setup.exe", HttpResponse::Page(file));
    folder.WriteFile(L"setup.exe", "old");
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_EQ(ReadFileBytes(folder / L"setup.exe"), "old");
    EXPECT_EQ(server.RequestCount("/setup.exe"), 0u);
    EXPECT_EQ(events.order, (std::vector<std::string>{"error"}));

    update.OnClientFileExists = [](TWebUpdate*, std::wstring&, bool& overwrite) { overwrite = true; };
    events.order.clear();
    EXPECT_TRUE(update.CheckAndUpdate());
    EXPECT_EQ(ReadFileBytes(folder / L"setup.exe"), file);
}

TEST_F(WebUpdateDownloadTest, PageWithoutAFileNameDownloadsNothing) {
    Page("..");
    server.Serve("/setup.exe", HttpResponse::Page(file));
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_EQ(server.RequestCount("/setup.exe"), 0u);
    EXPECT_EQ(events.downloadErrors, 1);
}

TEST_F(WebUpdateDownloadTest, InfoWindowAcceptedGoesOnWithTheDownload) {
    Page("setup.exe");
    server.Serve("/setup.exe", HttpResponse::Page(file));
    fw::TWebBrowser::SetEmbeddingAllowed(false);
    update.OnBeforeShowInfo = [](TWebUpdate*, bool&, bool& check) { check = false; };
    bool checked = true;
    update.OnAfterShowInfo = [&](TWebUpdate*, bool check) { checked = check; };
    DialogExpectations dialogs;
    dialogs.Expect(L"frm_ShowInfoUpdate", L"", fw::mrOk);
    EXPECT_TRUE(update.CheckAndUpdate());
    fw::TWebBrowser::SetEmbeddingAllowed(true);
    EXPECT_EQ(server.RequestCount("/setup.exe"), 1u);
    EXPECT_FALSE(checked);
    EXPECT_EQ(update.InfoForm()->btn_OK->Caption(), L"&OK");
}

TEST_F(WebUpdateDownloadTest, InfoWindowCancelledStopsBeforeTheDownload) {
    Page("setup.exe");
    server.Serve("/setup.exe", HttpResponse::Page(file));
    fw::TWebBrowser::SetEmbeddingAllowed(false);
    update.OnBeforeShowInfo = nullptr;
    bool afterShow = false, checked = false;
    update.OnAfterShowInfo = [&](TWebUpdate*, bool check) {
        afterShow = true;
        checked = check;
    };
    update.InfoCaption() = {L"&OK", L"&Annulla", L"Controlla aggiornamenti futuri"};
    DialogExpectations dialogs;
    dialogs.Expect(L"frm_ShowInfoUpdate", L"", fw::mrCancel);
    EXPECT_FALSE(update.CheckAndUpdate());
    EXPECT_EQ(server.RequestCount("/setup.exe"), 0u);
    EXPECT_TRUE(afterShow);
    EXPECT_TRUE(checked);
    ASSERT_NE(update.InfoForm(), nullptr);
    EXPECT_EQ(update.InfoForm()->btn_Cancel->Caption(), L"&Annulla");
    EXPECT_EQ(update.InfoForm()->chk_FutureUpdate->Caption(), L"Controlla aggiornamenti futuri");
    EXPECT_EQ(update.InfoForm()->WebBrowser->LocationURL(), server.Url("/info.htm"));
    fw::TWebBrowser::SetEmbeddingAllowed(true);
}

}  // namespace
