// One HTTP GET through WinInet on a thread of its own. The caller takes what has arrived when
// it likes and may walk away at any time: no server behaviour can hold the caller's thread,
// because only the fetch's own thread ever waits inside WinInet.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct THttpFetchRequest {
    std::wstring Host, Path;
    std::wstring UserName, Password;
    // Each wait for the server (connecting, sending, every read) ends after this long.
    DWORD TimeoutMs = 10000;
    // HTTP redirections followed before the fetch fails.
    int MaxRedirections = 8;
};

class THttpFetch {
public:
    // What the fetch has produced since the last Take.
    struct TTaken {
        // The answer's head has arrived (after any redirections).
        bool Answered = false;
        // Its Content-Length text, when it had one; set with the first Take after the answer.
        std::optional<std::wstring> ContentLength;
        std::deque<std::string> Chunks;
        // No more chunks will come; Failed when the request was never answered.
        bool Ended = false;
        bool Failed = false;
    };

    // Starts the fetch; its thread runs on its own from here.
    static std::shared_ptr<THttpFetch> Start(const THttpFetchRequest& request);
    ~THttpFetch();
    THttpFetch(const THttpFetch&) = delete;
    THttpFetch& operator=(const THttpFetch&) = delete;

    // Set whenever something new can be taken.
    HANDLE Signal() const { return signal_; }
    TTaken Take();
    // The caller wants nothing more. The thread ends as soon as WinInet lets it; the handles
    // of an answer not read to its end are then left open, because closing them makes WinInet
    // read the rest of whatever length the server declared, which can be endless.
    void Abandon();

    // Chunks are at most this long, so progress is reported in small steps.
    static constexpr DWORD kChunkBytes = 1025;
    // The thread stops reading while this much waits to be taken.
    static constexpr size_t kMaxQueuedBytes = 1u << 20;

private:
    THttpFetch();
    void Run(const THttpFetchRequest& request);
    // Waits while the queue is full; false when the fetch was abandoned.
    bool Push(std::string chunk);
    void Finish(bool failed);
    bool Abandoned();

    std::mutex lock_;
    std::condition_variable roomFreed_;
    HANDLE signal_ = nullptr;
    bool abandoned_ = false;
    bool answered_ = false, answerTaken_ = false, ended_ = false, failed_ = false;
    std::optional<std::wstring> contentLength_;
    std::deque<std::string> chunks_;
    size_t queuedBytes_ = 0;
};
