#include "about/HttpFetch.h"

#include <wininet.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "about/UpdateRules.h"

namespace {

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

void SetTimeouts(HINTERNET h, DWORD ms) {
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                         INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
        DWORD value = ms;
        InternetSetOptionW(h, option, &value, sizeof(value));
    }
}

// Reads an answer's body to its end, at most `limit` bytes; true when the end was reached.
bool ReadToEnd(HINTERNET request, size_t limit) {
    char buffer[4096];
    size_t total = 0;
    while (total <= limit) {
        DWORD available = 0, read = 0;
        if (!InternetQueryDataAvailable(request, &available, 0, 0)) return false;
        if (available == 0) return true;
        if (!InternetReadFile(request, buffer, std::min<DWORD>(available, sizeof(buffer)), &read)) return false;
        if (read == 0) return true;
        total += read;
    }
    return false;
}

// The handles of one fetch, closed together at its end, children first. Closing is safe only
// when no answer is left with unread body: WinInet would read it all first, however long.
class THandles {
public:
    HINTERNET Keep(HINTERNET h) {
        if (h) handles_.push_back(h);
        return h;
    }
    void MarkBodyLeft() { bodyLeft_ = true; }
    ~THandles() {
        if (bodyLeft_) return;
        for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) InternetCloseHandle(*it);
    }

private:
    std::vector<HINTERNET> handles_;
    bool bodyLeft_ = false;
};

}  // namespace

THttpFetch::THttpFetch() : signal_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

THttpFetch::~THttpFetch() {
    if (signal_) CloseHandle(signal_);
}

std::shared_ptr<THttpFetch> THttpFetch::Start(const THttpFetchRequest& request) {
    std::shared_ptr<THttpFetch> fetch(new THttpFetch());
    std::thread([fetch, request] { fetch->Run(request); }).detach();
    return fetch;
}

THttpFetch::TTaken THttpFetch::Take() {
    std::lock_guard<std::mutex> guard(lock_);
    TTaken taken;
    taken.Answered = answered_;
    if (answered_ && !answerTaken_) {
        taken.ContentLength = contentLength_;
        answerTaken_ = true;
    }
    taken.Chunks.swap(chunks_);
    queuedBytes_ = 0;
    taken.Ended = ended_;
    taken.Failed = failed_;
    ResetEvent(signal_);
    roomFreed_.notify_all();
    return taken;
}

void THttpFetch::Abandon() {
    std::lock_guard<std::mutex> guard(lock_);
    abandoned_ = true;
    roomFreed_.notify_all();
}

bool THttpFetch::Abandoned() {
    std::lock_guard<std::mutex> guard(lock_);
    return abandoned_;
}

bool THttpFetch::Push(std::string chunk) {
    std::unique_lock<std::mutex> guard(lock_);
    roomFreed_.wait(guard, [this] { return abandoned_ || queuedBytes_ < kMaxQueuedBytes; });
    if (abandoned_) return false;
    queuedBytes_ += chunk.size();
    chunks_.push_back(std::move(chunk));
    SetEvent(signal_);
    return true;
}

void THttpFetch::Finish(bool failed) {
    std::lock_guard<std::mutex> guard(lock_);
    ended_ = true;
    failed_ = failed;
    SetEvent(signal_);
}

void THttpFetch::Run(const THttpFetchRequest& request) {
    THandles handles;
    HINTERNET inet =
        handles.Keep(InternetOpenW(L"TWebUpdate", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!inet) {
        Finish(true);
        return;
    }
    SetTimeouts(inet, request.TimeoutMs);
    // Redirections are followed here, a bounded number of times: WinInet's own following has
    // no bound everywhere, and a server that redirects to itself would hold the fetch forever.
    std::wstring host = request.Host, path = request.Path;
    HINTERNET answer = nullptr;
    for (int hop = 0; hop <= request.MaxRedirections && !Abandoned(); ++hop) {
        HINTERNET connection =
            handles.Keep(InternetConnectW(inet, host.c_str(), INTERNET_DEFAULT_HTTP_PORT, request.UserName.c_str(),
                                          request.Password.c_str(), INTERNET_SERVICE_HTTP, 0, 0));
        if (!connection) break;
        SetTimeouts(connection, request.TimeoutMs);
        const wchar_t* acceptTypes[] = {L"*/*", nullptr};
        // Never from the cache and never into it: the user's web cache is no place for pages
        // and files of ours, least of all for what a hostile server sends.
        HINTERNET sent = handles.Keep(HttpOpenRequestW(
            connection, L"GET", path.c_str(), L"HTTP/1.0", nullptr, acceptTypes,
            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT, 0));
        if (!sent) break;
        SetTimeouts(sent, request.TimeoutMs);
        if (host.empty() || !HttpSendRequestW(sent, nullptr, 0, nullptr, 0)) break;
        std::wstring location = RedirectLocation(sent);
        if (location.empty()) {
            answer = sent;
            break;
        }
        // A redirection's own body is short; one that is not is left unread.
        if (!ReadToEnd(sent, 65536)) handles.MarkBodyLeft();
        // A path alone stays on the same host.
        TUrlParts next = SplitUrlParts(location[0] == L'/' ? L"http://" + host + location : location);
        host = next.Host;
        path = next.Path;
    }
    if (!answer) {
        Finish(true);
        return;
    }
    {
        wchar_t lengthText[512] = {};
        DWORD lengthSize = sizeof(lengthText);
        std::lock_guard<std::mutex> guard(lock_);
        if (HttpQueryInfoW(answer, HTTP_QUERY_CONTENT_LENGTH, lengthText, &lengthSize, nullptr))
            contentLength_ = lengthText;
        answered_ = true;
        SetEvent(signal_);
    }
    bool readToEnd = false;
    char buffer[kChunkBytes];
    while (!Abandoned()) {
        // Wait only for what has arrived: a read of a full chunk would wait for every byte of
        // it, and a server sending a byte now and then would hold it for hours.
        DWORD available = 0, read = 0;
        if (!InternetQueryDataAvailable(answer, &available, 0, 0)) break;
        if (available == 0) {
            readToEnd = true;
            break;
        }
        if (!InternetReadFile(answer, buffer, std::min<DWORD>(available, kChunkBytes), &read)) break;
        if (read == 0) {
            readToEnd = true;
            break;
        }
        if (!Push(std::string(buffer, read))) break;
    }
    if (!readToEnd) handles.MarkBodyLeft();
    Finish(false);
}
