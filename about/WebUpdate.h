// The web update component: fetches the update information page over HTTP, compares the
// version there with the version in use, and can download and start the update file.
// Each transfer runs on a thread of its own; the GUI thread handles its messages while it waits
// for the data and hands each chunk to the events, and it stops waiting when the check's
// deadline has passed, whatever the server does.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "about/UpdateInfo.h"
#include "about/UpdateRules.h"
#include "about/UpdateSignature.h"
#include "framework/Set.h"

class Tfrm_ShowInfoUpdate;

enum class TUpdateOption { uoRunUpdate, uoTerminate, uoOverwrite };
using TUpdateOptions = fw::TSet<TUpdateOption>;

class TProductInfo {
public:
    const std::wstring& URL() const { return url_; }
    // An address that does not start with "http://" gets it in front; empty becomes "http://".
    void SetURL(const std::wstring& url) { url_ = WithHttpScheme(url); }
    const std::wstring& Version() const { return version_; }
    void SetVersion(const std::wstring& v) { version_ = v; }
    TVersionFormat VersionFormat() const { return format_; }
    void SetVersionFormat(TVersionFormat f) { format_ = f; }

private:
    std::wstring url_ = L"http://";
    std::wstring version_ = L"1.0";
    TVersionFormat format_ = TVersionFormat::vfStandard;
};

struct TInfoCaption {
    std::wstring OkButton = L"&OK";
    std::wstring CancelButton = L"&Cancel";
    std::wstring CheckForUpdate = L"C&heck for updates in the future";
};

class TWebUpdate {
public:
    using TNotifyEvent = std::function<void(TWebUpdate*)>;

    TWebUpdate();
    virtual ~TWebUpdate();
    TWebUpdate(const TWebUpdate&) = delete;
    TWebUpdate& operator=(const TWebUpdate&) = delete;

    TTagInfo& TagInfo() { return tagInfo_; }
    TProductInfo& ProductInfo() { return productInfo_; }
    TInfoCaption& InfoCaption() { return infoCaption_; }
    const std::wstring& UserName() const { return userName_; }
    void SetUserName(const std::wstring& v) { userName_ = v; }
    const std::wstring& Password() const { return password_; }
    void SetPassword(const std::wstring& v) { password_ = v; }
    // The maker's signer, as the setting "UpdateSigner" names it: a downloaded file is started
    // only when it carries a valid signature of that signer.
    const std::wstring& UpdateSigner() const { return updateSigner_; }
    void SetUpdateSigner(const std::wstring& v) { updateSigner_ = v; }
    TUpdateOptions Options() const { return options_; }
    void SetOptions(TUpdateOptions v) { options_ = v; }
    // The component's own version.
    std::wstring Version() const;

    // The whole check, from its start to its last byte (page, redirections, download), ends
    // after this long; a transfer outside a check has the same bound of its own.
    static constexpr DWORD kCheckDeadlineMs = 20000;
    DWORD CheckDeadlineMs() const { return checkDeadlineMs_; }
    void SetCheckDeadlineMs(DWORD ms) { checkDeadlineMs_ = ms; }
    // Each wait for the server (connecting, sending, every read) ends after this long.
    DWORD TimeoutMs() const { return timeoutMs_; }
    void SetTimeoutMs(DWORD ms) { timeoutMs_ = ms; }
    // An information page longer than this, or one that takes longer than the deadline to
    // arrive, fails the check, so a server cannot keep the program from starting.
    static constexpr size_t kMaxInfoPageBytes = 16u << 20;
    DWORD InfoPageDeadlineMs() const { return infoPageDeadlineMs_; }
    void SetInfoPageDeadlineMs(DWORD ms) { infoPageDeadlineMs_ = ms; }
    // Redirections followed from one information page to the next before the check gives up.
    static constexpr int kMaxRedirections = 8;

    // The whole check; true only when an update was downloaded.
    bool CheckAndUpdate();
    void GetInfo();
    void ParseInfo();
    bool IsNewerVersion();
    void DownloadUpdate();
    void HttpTransfer(const std::wstring& url, const std::wstring& userName, const std::wstring& password,
                      bool lengthRequired, bool toFile, const std::wstring& fileName);
    void Abort() { aborted_ = true; }

    // What the last fetched page said, and how the last transfer went.
    const std::vector<std::wstring>& InfoLines() const { return infoLines_; }
    const std::wstring& InfoProduct() const { return info_.Product; }
    const std::wstring& InfoVersion() const { return info_.Version; }
    const std::wstring& InfoAuthor() const { return info_.Author; }
    const std::wstring& InfoEmail() const { return info_.Email; }
    const std::wstring& InfoDownload() const { return info_.Download; }
    const std::wstring& InfoClientFileName() const { return info_.ClientFileName; }
    const std::wstring& InfoRedirection() const { return info_.Redirection; }
    const std::wstring& InfoRunParameters() const { return info_.RunParameters; }
    const std::wstring& LocalFileName() const { return localFileName_; }
    bool TransferOk() const { return transferOk_; }
    int TotalSize() const { return totalSize_; }
    int DownloadedSize() const { return downloadedSize_; }
    bool Busy() const { return busy_; }
    bool Aborted() const { return aborted_; }
    Tfrm_ShowInfoUpdate* InfoForm() const { return infoForm_.get(); }

    TNotifyEvent OnBeforeGetInfo, OnAfterGetInfo, OnNoUpdateFound, OnDownloadError, OnCannotExecute;
    std::function<void(TWebUpdate*, const std::wstring& actualVersion, const std::wstring& newVersion,
                       bool& canUpdate)>
        OnUpdateAvailable;
    std::function<void(TWebUpdate*, bool& showInfo, bool& checkForUpdate)> OnBeforeShowInfo;
    std::function<void(TWebUpdate*, bool checkForUpdate)> OnAfterShowInfo;
    std::function<void(TWebUpdate*, std::wstring& fileName)> OnGetClientFileName;
    std::function<void(TWebUpdate*, std::wstring& fileName, bool& overwrite)> OnClientFileExists;
    std::function<void(TWebUpdate*, const std::wstring& fileName)> OnBeforeDownload, OnAfterDownload;
    std::function<void(TWebUpdate*, int total, int downloaded)> OnDownload;

protected:
    virtual void DoDownload();
    virtual void DoDownloadError();
    virtual void DoBeforeDownload();
    virtual void DoAfterDownload();
    virtual void DoNoUpdateFound();
    virtual void DoAfterGetInfo();
    virtual void DoBeforeGetInfo();
    virtual void DoCannotExecute();
    virtual bool ShowInfo();
    virtual std::wstring GetDefaultClientFileName();
    virtual TUrlParts SplitUrl(const std::wstring& url);

private:
    void GetInfoFrom(int redirections);
    // Handles messages until the fetch signals (true), or the deadline passes or the transfer
    // is aborted (false).
    bool WaitForFetch(HANDLE signal, ULONGLONG deadline);
    void RunDownloadedFile();

    TTagInfo tagInfo_;
    TProductInfo productInfo_;
    TInfoCaption infoCaption_;
    std::wstring userName_, password_, updateSigner_;
    TUpdateOptions options_{TUpdateOption::uoRunUpdate, TUpdateOption::uoTerminate};
    DWORD timeoutMs_ = 10000;
    DWORD infoPageDeadlineMs_ = 30000;
    DWORD checkDeadlineMs_ = kCheckDeadlineMs;
    ULONGLONG checkDeadline_ = 0;  // tick count at which the running check ends; 0 outside a check

    std::wstring localFileName_;
    std::vector<std::wstring> infoLines_;
    TUpdateInfoValues info_;
    bool transferOk_ = false;
    int totalSize_ = 0;
    int downloadedSize_ = 0;
    bool busy_ = false;
    bool aborted_ = false;
    std::unique_ptr<Tfrm_ShowInfoUpdate> infoForm_;
};
