// A small HTTP/1.0 server on a loopback address of its own (127.0.0.x, port 80), running in a
// thread of the test process. Each page is served as configured, including on purpose wrong
// answers: no or a non-numeric Content-Length, redirections, huge bodies, silence.
#pragma once
#include <winsock2.h>
#include <windows.h>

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

    static HttpResponse Page(std::string body) {
        HttpResponse r;
        r.body = std::move(body);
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

}  // namespace testing_support
