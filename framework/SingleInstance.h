// At most one running instance of a program: the first claims a named mutex and publishes
// its main window; a later one hands over its command line, brings that window to the front
// and is told to exit.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace fw {

class TSingleInstance {
public:
    // `name` identifies the program (one per user session).
    explicit TSingleInstance(std::wstring name);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when this is the first instance: `window` becomes the one later instances activate.
    // False when another instance runs: its window has been brought to the front and has been
    // passed `commandLine`; the caller then exits.
    bool Claim(HWND window, const std::wstring& commandLine);
    bool First() const { return first_; }

    // In the first instance: the command line a later instance passed on.
    std::function<void(const std::wstring& commandLine)> OnCmdLineReceived;

private:
    static LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    std::wstring name_;
    HANDLE mutex_ = nullptr;
    HANDLE mapping_ = nullptr;
    HWND receiver_ = nullptr;
    bool first_ = false;
};

}  // namespace fw
