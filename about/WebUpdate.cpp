#include "about/WebUpdate.h"

#include <shellapi.h>

#include <algorithm>

#include "about/HttpFetch.h"
#include "about/PageDecoding.h"
#include "about/UpdateInfoForm.h"
#include "framework/Application.h"
#include "framework/Form.h"

namespace {

constexpr BYTE kComponentMajor = 1;
constexpr BYTE kComponentMinor = 2;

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
    checkDeadline_ = GetTickCount64() + checkDeadlineMs_;
    struct TDeadlineGuard {
        ULONGLONG& deadline;
        ~TDeadlineGuard() { deadline = 0; }
    } deadlineGuard{checkDeadline_};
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
    TFileHold hold(localFileName_);
    if (!hold.Held() || CheckUpdateFile(localFileName_, updateSigner_).Verdict != TSignerVerdict::svStart) {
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
    ULONGLONG deadline = checkDeadline_ ? checkDeadline_ : GetTickCount64() + checkDeadlineMs_;
    if (GetTickCount64() >= deadline) {
        DoDownloadError();
        return;
    }
    TUrlParts parts = SplitUrl(url);
    THttpFetchRequest request{parts.Host, parts.Path, userName, password, timeoutMs_, kMaxRedirections};
    std::shared_ptr<THttpFetch> fetch = THttpFetch::Start(request);
    struct TAbandonGuard {
        THttpFetch& fetch;
        ~TAbandonGuard() { fetch.Abandon(); }
    } abandon{*fetch};

    enum class TEnd { Received, Failed, Raised, Aborted };
    TEnd end = TEnd::Failed;
    std::string text;
    TFileHandle file;
    bool fileCreated = false, answered = false;
    ULONGLONG pageStarted = 0;
    for (;;) {
        if (aborted_ || fw::Application().Terminated()) {
            end = TEnd::Aborted;
            break;
        }
        THttpFetch::TTaken taken = fetch->Take();
        if (taken.Answered && !answered) {
            answered = true;
            transferOk_ = taken.ContentLength.has_value();
            if (!transferOk_ && lengthRequired) break;
            if (taken.ContentLength) {
                std::optional<int> length = ParseContentLength(*taken.ContentLength);
                if (!length) {
                    end = TEnd::Raised;
                    break;
                }
                totalSize_ = *length;
            }
            downloadedSize_ = 0;
            if (toFile) {
                if (!file.Create(fileName)) {
                    end = TEnd::Raised;
                    break;
                }
                fileCreated = true;
            }
            pageStarted = GetTickCount64();
        }
        bool stopped = false;
        for (const std::string& chunk : taken.Chunks) {
            if (aborted_) break;
            if (toFile) {
                if (!file.Write(chunk.data(), static_cast<DWORD>(chunk.size()))) {
                    end = TEnd::Raised;
                    stopped = true;
                    break;
                }
            } else if (text.size() + chunk.size() > kMaxInfoPageBytes ||
                       GetTickCount64() - pageStarted > infoPageDeadlineMs_) {
                // A page this long or this slow is not an information page.
                text.clear();
                downloadedSize_ = 0;
                stopped = true;
                break;
            } else {
                text.append(chunk);
            }
            downloadedSize_ += static_cast<int>(chunk.size());
            DoDownload();
            fw::Application().ProcessMessages();
        }
        if (stopped) break;
        if (aborted_) continue;
        if (taken.Ended) {
            end = taken.Failed ? TEnd::Failed : TEnd::Received;
            break;
        }
        if (!WaitForFetch(fetch->Signal(), deadline)) {
            // The check's time is up: whatever the server still does, the check has failed.
            if (!aborted_ && !fw::Application().Terminated()) break;
        }
    }
    file.Close();
    if (end == TEnd::Received) transferOk_ = toFile ? totalSize_ == downloadedSize_ : downloadedSize_ > 0;
    else transferOk_ = false;
    if (toFile && fileCreated && !transferOk_) DeleteFileW(fileName.c_str());
    if (end == TEnd::Aborted || end == TEnd::Raised) return;
    if (!transferOk_) {
        DoDownloadError();
    } else if (!toFile) {
        infoLines_ = SplitLines(DecodePage(text));
    }
}

bool TWebUpdate::WaitForFetch(HANDLE signal, ULONGLONG deadline) {
    for (;;) {
        ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        DWORD wait = MsgWaitForMultipleObjectsEx(1, &signal, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                                 MWMO_INPUTAVAILABLE);
        if (wait == WAIT_OBJECT_0) return true;
        if (wait == WAIT_OBJECT_0 + 1) {
            fw::Application().ProcessMessages();
            if (aborted_ || fw::Application().Terminated()) return false;
        } else if (wait != WAIT_TIMEOUT) {
            return false;
        }
    }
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
