// A small HTTP/1.0 server on a loopback address of its own (127.0.0.x, port 80), running in a
// thread of the test process. Each page is served as configured, including on purpose wrong
// answers: no, a non-numeric or a lying Content-Length, redirections, huge or endless bodies,
// late answers, silence.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct HttpResponse {
    enum class Length { Exact, None, Custom };
    int status = 200;
    std::string body;
    // The body is sent this many times in a row (for pages of megabytes).
    size_t repeat = 1;
    Length length = Length::Exact;
    std::string customLength;  // the Content-Length text with Length::Custom
    std::string location;      // a Location header (redirections)
    // Reads the request and then says nothing, holding the connection until the server stops.
    bool silent = false;
    // Sends the body one byte at a time with this pause between bytes (0: all at once).
    DWORD trickleMs = 0;
    // Waits this long after the request before it answers.
    DWORD answerDelayMs = 0;
    // Sends the body again and again until the client goes or the server stops.
    bool endless = false;

    static HttpResponse Page(std::string body) {
        HttpResponse r;
        r.body = std::move(body);
        return r;
    }
    // A 200 (or other status) that declares `length` bytes and then sends without end.
    static HttpResponse Endless(std::string length, int status = 200) {
        HttpResponse r;
        r.status = status;
        r.body = std::string(65536, 'x');
        r.length = Length::Custom;
        r.customLength = std::move(length);
        r.endless = true;
        return r;
    }
};

// A received request: its first line and its headers as sent.
struct HttpRequest {
    std::string method, path, version;
    std::string head;  // the whole request head
    // The value of a header, or empty (names compared without regard to case).
    std::string Header(const std::string& name) const;
};

class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool Listening() const { return listener_ != INVALID_SOCKET; }
    const std::string& Error() const { return error_; }
    // "127.0.0.x"
    std::wstring Host() const;
    // "http://127.0.0.x" + path
    std::wstring Url(const std::string& path) const;

    void Serve(const std::string& path, HttpResponse response);
    std::vector<HttpRequest> Requests() const;
    size_t RequestCount(const std::string& path) const;
    // Body bytes sent so far, on all connections.
    unsigned long long BytesSent() const { return bytesSent_; }

private:
    void AcceptLoop();
    void Handle(SOCKET client);
    SOCKET listener_ = INVALID_SOCKET;
    in_addr address_{};
    std::string error_;
    HANDLE stop_ = nullptr;
    std::thread acceptThread_;
    mutable std::mutex lock_;
    std::map<std::string, HttpResponse> pages_;
    std::vector<HttpRequest> requests_;
    std::vector<std::thread> clients_;
    std::vector<SOCKET> openSockets_;
    std::atomic<unsigned long long> bytesSent_{0};
};

// A loopback address on which nothing listens: connections to port 80 there are refused.
class RefusingAddress {
public:
    RefusingAddress();
    ~RefusingAddress();
    std::wstring Url(const std::string& path) const;

private:
    SOCKET socket_ = INVALID_SOCKET;
    in_addr address_{};
};

// A loopback address whose connections are silently dropped, as by a firewall: it listens but
// never accepts, and its queue of waiting connections is full, so a new connection attempt
// gets no answer at all and waits for the system's retries.
class DroppingAddress {
public:
    DroppingAddress();
    ~DroppingAddress();
    DroppingAddress(const DroppingAddress&) = delete;
    DroppingAddress& operator=(const DroppingAddress&) = delete;
    // False when the queue could not be filled.
    bool Dropping() const { return dropping_; }
    std::wstring Url(const std::string& path) const;

private:
    SOCKET listener_ = INVALID_SOCKET;
    std::vector<SOCKET> fillers_;
    in_addr address_{};
    bool dropping_ = false;
};

}  // namespace testing_support
