#include "about/WebUpdate.h"

#include <shellapi.h>
#include <softpub.h>
#include <wininet.h>
#include <wintrust.h>

#include <algorithm>

#include "about/PageDecoding.h"
#include "about/UpdateInfoForm.h"
#include "framework/Application.h"
#include "framework/Form.h"

namespace {

constexpr BYTE kComponentMajor = 1;
constexpr BYTE kComponentMinor = 2;
constexpr DWORD kReadChunk = 1025;

class TInternetHandle {
public:
    explicit TInternetHandle(HINTERNET h = nullptr) : h_(h) {}
    ~TInternetHandle() { Close(); }
    TInternetHandle(const TInternetHandle&) = delete;
    TInternetHandle& operator=(const TInternetHandle&) = delete;
    void Close() {
        if (h_) InternetCloseHandle(h_);
        h_ = nullptr;
    }
    void Reset(HINTERNET h) {
        Close();
        h_ = h;
    }
    HINTERNET get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HINTERNET h_;
};

class TFileHandle {
public:
    ~TFileHandle() { Close(); }
    bool Create(const std::wstring& path) {
        h_ = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        return h_ != INVALID_HANDLE_VALUE;
    }
    bool Write(const char* data, DWORD size) {
        DWORD written = 0;
        return WriteFile(h_, data, size, &written, nullptr) && written == size;
    }
    void Close() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// Where a redirection answer points, or empty for any other answer.
std::wstring RedirectLocation(HINTERNET request) {
    DWORD status = 0, size = sizeof(status);
    if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        return {};
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return {};
    wchar_t location[2048] = {};
    size = sizeof(location) - sizeof(wchar_t);
    if (!HttpQueryInfoW(request, HTTP_QUERY_LOCATION, location, &size, nullptr)) return {};
    return location;
}

// Clears the busy flag on every way out of the check.
struct TBusyGuard {
    explicit TBusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TBusyGuard() { flag_ = false; }
    bool& flag_;
};

}  // namespace

TWebUpdate::TWebUpdate() = default;

TWebUpdate::~TWebUpdate() {
    Abort();
    infoForm_.reset();
}

std::wstring TWebUpdate::Version() const {
    return std::to_wstring(kComponentMajor) + L"." + std::to_wstring(kComponentMinor);
}

void TWebUpdate::DoDownload() {
    if (OnDownload) OnDownload(this, totalSize_, downloadedSize_);
}
void TWebUpdate::DoDownloadError() {
    if (OnDownloadError) OnDownloadError(this);
}
void TWebUpdate::DoBeforeDownload() {
    if (OnBeforeDownload) OnBeforeDownload(this, localFileName_);
}
void TWebUpdate::DoAfterDownload() {
    if (OnAfterDownload) OnAfterDownload(this, localFileName_);
}
void TWebUpdate::DoNoUpdateFound() {
    if (OnNoUpdateFound) OnNoUpdateFound(this);
}
void TWebUpdate::DoAfterGetInfo() {
    if (OnAfterGetInfo) OnAfterGetInfo(this);
}
void TWebUpdate::DoBeforeGetInfo() {
    if (OnBeforeGetInfo) OnBeforeGetInfo(this);
}
void TWebUpdate::DoCannotExecute() {
    if (OnCannotExecute) OnCannotExecute(this);
}

TUrlParts TWebUpdate::SplitUrl(const std::wstring& url) { return SplitUrlParts(url); }

bool TWebUpdate::CheckAndUpdate() {
    if (busy_) return false;
    TBusyGuard busy(busy_);
    info_.Redirection.clear();
    DoBeforeGetInfo();
    GetInfo();
    DoAfterGetInfo();
    if (info_.Product.empty() || info_.Version.empty()) {
        DoDownloadError();
        transferOk_ = false;
    }
    if (!transferOk_) return false;
    if (!IsNewerVersion()) return false;
    bool canUpdate = true;
    if (OnUpdateAvailable) OnUpdateAvailable(this, productInfo_.Version(), info_.Version, canUpdate);
    if (!canUpdate) return false;
    if (!ShowInfo()) return false;
    DownloadUpdate();
    if (!transferOk_) return false;
    if (options_.Contains(TUpdateOption::uoRunUpdate)) RunDownloadedFile();
    return true;
}

void TWebUpdate::RunDownloadedFile() {
    if (!IsTrustedSignedFile(localFileName_)) {
        DoCannotExecute();
    } else {
        fw::TForm* main = fw::Application().MainForm();
        auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(main ? main->Handle() : nullptr, L"open",
                                                              localFileName_.c_str(), info_.RunParameters.c_str(),
                                                              L"", SW_SHOWNORMAL));
        if (result <= 32) DoCannotExecute();
    }
    if (options_.Contains(TUpdateOption::uoTerminate)) fw::Application().Terminate();
}

void TWebUpdate::GetInfo() { GetInfoFrom(0); }

void TWebUpdate::GetInfoFrom(int redirections) {
    info_.Version.clear();
    info_.Download.clear();
    info_.Author.clear();
    info_.Email.clear();
    info_.Product.clear();
    info_.RunParameters.clear();
    HttpTransfer(info_.Redirection.empty() ? productInfo_.URL() : info_.Redirection, userName_, password_, false,
                 false, L"");
    if (!transferOk_) return;
    ParseInfo();
    if (info_.Redirection.empty()) return;
    if (redirections >= kMaxRedirections) {
        // A chain this long is taken for a loop: the check fails as a failed transfer would.
        transferOk_ = false;
        DoDownloadError();
        return;
    }
    GetInfoFrom(redirections + 1);
}

void TWebUpdate::ParseInfo() { info_ = ParseInfoLines(infoLines_, tagInfo_); }

bool TWebUpdate::IsNewerVersion() {
    bool newer = ::IsNewerVersion(productInfo_.Version(), info_.Version, productInfo_.VersionFormat());
    if (!newer) DoNoUpdateFound();
    return newer;
}

std::wstring TWebUpdate::GetDefaultClientFileName() {
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    std::wstring folder(temp, n <= MAX_PATH ? n : 0);
    return folder + BareFileName(info_.ClientFileName);
}

void TWebUpdate::DownloadUpdate() {
    localFileName_ = GetDefaultClientFileName();
    if (OnGetClientFileName) OnGetClientFileName(this, localFileName_);
    transferOk_ = false;
    // The page names the file; whatever it says, the file goes into the download folder.
    size_t cut = localFileName_.find_last_of(L"\\/");
    std::wstring folder = cut == std::wstring::npos ? std::wstring() : localFileName_.substr(0, cut + 1);
    std::wstring bare = BareFileName(localFileName_);
    if (bare.empty()) {
        DoDownloadError();
        return;
    }
    localFileName_ = folder + bare;
    if (GetFileAttributesW(localFileName_.c_str()) != INVALID_FILE_ATTRIBUTES) {
        bool overwrite = options_.Contains(TUpdateOption::uoOverwrite);
        if (OnClientFileExists) OnClientFileExists(this, localFileName_, overwrite);
        if (!overwrite) {
            DoDownloadError();
            return;
        }
    }
    DoBeforeDownload();
    HttpTransfer(info_.Download, userName_, password_, true, true, localFileName_);
    DoAfterDownload();
}

void TWebUpdate::HttpTransfer(const std::wstring& url, const std::wstring& userName, const std::wstring& password,
                              bool lengthRequired, bool toFile, const std::wstring& fileName) {
    aborted_ = false;
    transferOk_ = false;
    TUrlParts parts = SplitUrl(url);
    bool raised = false;  // a failure of our own side: no download-error event
    std::string text;
    bool fileCreated = false;
    {
        TInternetHandle inet(InternetOpenW(L"TWebUpdate", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
        if (!inet) {
            DoDownloadError();
            return;
        }
        auto setTimeouts = [this](HINTERNET h) {
            for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                                 INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
                DWORD ms = timeoutMs_;
                InternetSetOptionW(h, option, &ms, sizeof(ms));
            }
        };
        setTimeouts(inet.get());
        TInternetHandle connection, request;
        // Redirections are followed here, a bounded number of times: WinInet's own following
        // has no bound everywhere, and a server that redirects to itself would hold the program.
        std::wstring target = url;
        bool sent = false;
        for (int hop = 0; hop <= kMaxRedirections; ++hop) {
            request.Close();
            connection.Close();
            connection.Reset(InternetConnectW(inet.get(), parts.Host.c_str(), INTERNET_DEFAULT_HTTP_PORT,
                                              userName.c_str(), password.c_str(), INTERNET_SERVICE_HTTP, 0, 0));
            const wchar_t* acceptTypes[] = {L"*/*", nullptr};
            if (connection) {
                setTimeouts(connection.get());
                request.Reset(HttpOpenRequestW(connection.get(), L"GET", parts.Path.c_str(), L"HTTP/1.0", nullptr,
                                               acceptTypes, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_AUTO_REDIRECT, 0));
            }
            if (request) setTimeouts(request.get());
            if (!request || parts.Host.empty() || !HttpSendRequestW(request.get(), nullptr, 0, nullptr, 0)) break;
            std::wstring location = RedirectLocation(request.get());
            if (location.empty()) {
                sent = true;
                break;
            }
            // A path alone stays on the same host.
            target = location[0] == L'/' ? L"http://" + parts.Host + location : location;
            parts = SplitUrl(target);
        }
        if (!sent) {
            request.Close();
            connection.Close();
            inet.Close();
            DoDownloadError();
            return;
        }
        if (aborted_) return;

        wchar_t lengthText[512] = {};
        DWORD lengthSize = sizeof(lengthText);
        transferOk_ = HttpQueryInfoW(request.get(), HTTP_QUERY_CONTENT_LENGTH, lengthText, &lengthSize, nullptr);
        if (aborted_) {
            transferOk_ = false;
            return;
        }
        if (transferOk_ || !lengthRequired) {
            if (transferOk_) {
                std::optional<int> length = ParseContentLength(lengthText);
                if (!length) {
                    transferOk_ = false;
                    return;
                }
                totalSize_ = *length;
            }
            downloadedSize_ = 0;
            TFileHandle file;
            if (toFile) {
                if (!file.Create(fileName)) {
                    transferOk_ = false;
                    return;
                }
                fileCreated = true;
            }
            DWORD started = GetTickCount();
            char buffer[kReadChunk];
            for (;;) {
                if (aborted_) {
                    transferOk_ = false;
                    break;
                }
                // Wait only for what has arrived: a read of a full chunk would wait for every
                // byte of it, and a server sending a byte now and then would hold it for hours.
                DWORD available = 0;
                if (!InternetQueryDataAvailable(request.get(), &available, 0, 0) || available == 0) break;
                DWORD read = 0;
                if (!InternetReadFile(request.get(), buffer, std::min<DWORD>(available, kReadChunk), &read) || read == 0)
                    break;
                if (toFile) {
                    if (!file.Write(buffer, read)) {
                        raised = true;
                        break;
                    }
                } else {
                    if (text.size() + read > kMaxInfoPageBytes || GetTickCount() - started > infoPageDeadlineMs_) {
                        text.clear();
                        downloadedSize_ = 0;
                        break;
                    }
                    text.append(buffer, read);
                }
                downloadedSize_ += static_cast<int>(read);
                DoDownload();
                fw::Application().ProcessMessages();
            }
            if (!aborted_ && !raised) transferOk_ = toFile ? totalSize_ == downloadedSize_ : downloadedSize_ > 0;
            if (raised) transferOk_ = false;
        }
    }
    if (toFile && fileCreated && !transferOk_) DeleteFileW(fileName.c_str());
    if (aborted_ || raised) return;
    if (!transferOk_) {
        DoDownloadError();
    } else if (!toFile) {
        infoLines_ = SplitLines(DecodePage(text));
    }
}

bool IsTrustedSignedFile(const std::wstring& path) {
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = path.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return status == ERROR_SUCCESS;
}

bool TWebUpdate::ShowInfo() {
    bool showInfo = true, checkForUpdate = true;
    if (OnBeforeShowInfo) OnBeforeShowInfo(this, showInfo, checkForUpdate);
    if (!showInfo) return true;
    if (!infoForm_) infoForm_ = std::make_unique<Tfrm_ShowInfoUpdate>();
    infoForm_->chk_FutureUpdate->SetChecked(checkForUpdate);
    infoForm_->btn_OK->SetCaption(infoCaption_.OkButton);
    infoForm_->btn_Cancel->SetCaption(infoCaption_.CancelButton);
    infoForm_->chk_FutureUpdate->SetCaption(infoCaption_.CheckForUpdate);
    infoForm_->WebBrowser->Navigate(info_.Redirection.empty() ? productInfo_.URL() : info_.Redirection);
    bool ok = infoForm_->ShowModal() == fw::mrOk;
    if (OnAfterShowInfo) OnAfterShowInfo(this, infoForm_->chk_FutureUpdate->Checked());
    return ok;
}
