#include "tests/common/HttpServer.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace testing_support {

namespace {

void StartWinsock() {
    static bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

// Binds a socket to port 80 of a loopback address no other test holds. The addresses are
// tried from a point that differs between processes, so parallel tests rarely meet.
SOCKET BindFreeLoopback(in_addr& address, std::string& error) {
    StartWinsock();
    static std::atomic<unsigned> next{(GetCurrentProcessId() * 37u) % 250u};
    for (int attempt = 0; attempt < 250; ++attempt) {
        unsigned x = 2 + (next++ % 250u);
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (s == INVALID_SOCKET) {
            error = "socket failed: " + std::to_string(WSAGetLastError());
            return INVALID_SOCKET;
        }
        BOOL exclusive = TRUE;
        setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof(exclusive));
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(80);
        sa.sin_addr.s_addr = htonl((127u << 24) | x);
        if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0) {
            address = sa.sin_addr;
            return s;
        }
        error = "bind failed: " + std::to_string(WSAGetLastError());
        closesocket(s);
    }
    return INVALID_SOCKET;
}

std::wstring AddressText(in_addr a) {
    unsigned long v = ntohl(a.s_addr);
    return std::to_wstring(v >> 24) + L"." + std::to_wstring((v >> 16) & 255) + L"." +
           std::to_wstring((v >> 8) & 255) + L"." + std::to_wstring(v & 255);
}

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Sends everything unless the client stops taking it and `stop` is set meanwhile: a client that
// keeps its connection open without reading must not hold the server's end.
bool SendAll(SOCKET s, const char* data, size_t size, HANDLE stop) {
    while (size > 0) {
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(s, &writable);
        timeval wait{0, 100000};
        int ready = select(0, nullptr, &writable, nullptr, &wait);
        if (ready < 0) return false;
        if (ready == 0) {
            if (WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) return false;
            continue;
        }
        int n = send(s, data, static_cast<int>(std::min<size_t>(size, 65536)), 0);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 307: return "Temporary Redirect";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

std::string HttpRequest::Header(const std::string& name) const {
    size_t pos = 0;
    while ((pos = head.find("\r\n", pos)) != std::string::npos) {
        pos += 2;
        size_t colon = head.find(':', pos);
        size_t end = head.find("\r\n", pos);
        if (colon == std::string::npos || end == std::string::npos || colon > end) continue;
        if (_strnicmp(head.c_str() + pos, name.c_str(), name.size()) == 0 && colon - pos == name.size()) {
            size_t v = colon + 1;
            while (v < end && head[v] == ' ') ++v;
            return head.substr(v, end - v);
        }
    }
    return {};
}

HttpServer::HttpServer() {
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    listener_ = BindFreeLoopback(address_, error_);
    if (listener_ == INVALID_SOCKET) return;
    if (listen(listener_, 16) != 0) {
        error_ = "listen failed: " + std::to_string(WSAGetLastError());
        closesocket(listener_);
        listener_ = INVALID_SOCKET;
        return;
    }
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpServer::~HttpServer() {
    SetEvent(stop_);
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
    if (acceptThread_.joinable()) acceptThread_.join();
    {
        std::lock_guard<std::mutex> g(lock_);
        for (SOCKET s : openSockets_) shutdown(s, SD_BOTH);
    }
    for (auto& t : clients_) t.join();
    CloseHandle(stop_);
}

std::wstring HttpServer::Host() const { return AddressText(address_); }
std::wstring HttpServer::Url(const std::string& path) const { return L"http://" + Host() + Wide(path); }

void HttpServer::Serve(const std::string& path, HttpResponse response) {
    std::lock_guard<std::mutex> g(lock_);
    pages_[path] = std::move(response);
}

std::vector<HttpRequest> HttpServer::Requests() const {
    std::lock_guard<std::mutex> g(lock_);
    return requests_;
}

size_t HttpServer::RequestCount(const std::string& path) const {
    std::lock_guard<std::mutex> g(lock_);
    return static_cast<size_t>(
        std::count_if(requests_.begin(), requests_.end(), [&](const HttpRequest& r) { return r.path == path; }));
}

void HttpServer::AcceptLoop() {
    for (;;) {
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) return;  // the listener was closed
        if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) {
            closesocket(client);
            return;
        }
        std::lock_guard<std::mutex> g(lock_);
        openSockets_.push_back(client);
        clients_.emplace_back([this, client] { Handle(client); });
    }
}

void HttpServer::Handle(SOCKET client) {
    DWORD timeout = 10000;
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        int n = recv(client, buf, sizeof(buf), 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    HttpRequest req;
    req.head = head;
    size_t sp1 = head.find(' '), sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
    size_t eol = head.find("\r\n");
    if (sp2 != std::string::npos && eol != std::string::npos && sp2 < eol) {
        req.method = head.substr(0, sp1);
        req.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
        req.version = head.substr(sp2 + 1, eol - sp2 - 1);
    }
    HttpResponse resp;
    bool found = false;
    {
        std::lock_guard<std::mutex> g(lock_);
        requests_.push_back(req);
        auto it = pages_.find(req.path);
        if (it != pages_.end()) {
            resp = it->second;
            found = true;
        }
    }
    if (!found) {
        resp.status = 404;
        resp.body = "<html><body>Not here</body></html>";
    }
    if (resp.silent) {
        WaitForSingleObject(stop_, INFINITE);
    } else {
        std::string out = "HTTP/1.0 " + std::to_string(resp.status) + " " + Reason(resp.status) + "\r\n";
        out += "Content-Type: text/html\r\n";
        if (resp.length == HttpResponse::Length::Exact)
            out += "Content-Length: " + std::to_string(resp.body.size() * resp.repeat) + "\r\n";
        else if (resp.length == HttpResponse::Length::Custom)
            out += "Content-Length: " + resp.customLength + "\r\n";
        if (!resp.location.empty()) out += "Location: " + resp.location + "\r\n";
        out += "Connection: close\r\n\r\n";
        bool answer = WaitForSingleObject(stop_, resp.answerDelayMs) == WAIT_TIMEOUT;
        if (answer && SendAll(client, out.data(), out.size(), stop_)) {
            if (resp.trickleMs) {
                for (char c : resp.body) {
                    if (WaitForSingleObject(stop_, resp.trickleMs) == WAIT_OBJECT_0 || !SendAll(client, &c, 1, stop_)) break;
                    ++bytesSent_;
                }
            } else {
                for (size_t i = 0; resp.endless || i < resp.repeat; ++i) {
                    if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) break;
                    if (!SendAll(client, resp.body.data(), resp.body.size(), stop_)) break;
                    bytesSent_ += resp.body.size();
                }
            }
        }
        shutdown(client, SD_SEND);
        // Let the client read everything before the socket goes away, but do not wait past
        // the server's end for a client that keeps its connection open.
        DWORD shortWait = 100;
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&shortWait), sizeof(shortWait));
        for (;;) {
            int n = recv(client, buf, sizeof(buf), 0);
            if (n > 0) continue;
            if (n == 0 || WSAGetLastError() != WSAETIMEDOUT || WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) break;
        }
    }
    std::lock_guard<std::mutex> g(lock_);
    openSockets_.erase(std::remove(openSockets_.begin(), openSockets_.end(), client), openSockets_.end());
    closesocket(client);
}

RefusingAddress::RefusingAddress() {
    std::string error;
    // Bound but not listening: the address is ours, and connecting to it is refused.
    socket_ = BindFreeLoopback(address_, error);
}

RefusingAddress::~RefusingAddress() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

std::wstring RefusingAddress::Url(const std::string& path) const { return L"http://" + AddressText(address_) + Wide(path); }

DroppingAddress::DroppingAddress() {
    std::string error;
    listener_ = BindFreeLoopback(address_, error);
    // A queue of one: the system keeps at most two connections waiting to be accepted, and
    // drops the first packet of any further one without an answer.
    if (listener_ == INVALID_SOCKET || listen(listener_, 1) != 0) return;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(80);
    sa.sin_addr = address_;
    for (int i = 0; i < 8 && !dropping_; ++i) {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (s == INVALID_SOCKET) return;
        u_long nonBlocking = 1;
        ioctlsocket(s, FIONBIO, &nonBlocking);
        connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
        fillers_.push_back(s);
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(s, &writable);
        timeval wait{1, 0};
        // The first connection that does not complete shows that the queue is full.
        dropping_ = select(0, nullptr, &writable, nullptr, &wait) == 0;
    }
}

DroppingAddress::~DroppingAddress() {
    for (SOCKET s : fillers_) closesocket(s);
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
}

std::wstring DroppingAddress::Url(const std::string& path) const { return L"http://" + AddressText(address_) + Wide(path); }

}  // namespace testing_support
