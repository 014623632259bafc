// The delivered tarvoabout.exe, started as the user starts it, from a folder holding a copy of
// commander.exe, the shipped logo and settings pointing at a local update page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/GuiHelpers.h"
#include "tests/common/HttpServer.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

std::wstring Shipped(const wchar_t* name) { return DosPathOf(Narrow(EnvVar(L"TARVO_BIN_DIR"))) + L"\\" + name; }

struct Found {
    DWORD pid;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<Found*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == f->pid && IsWindowVisible(hwnd)) f->windows.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> VisibleWindowsOf(DWORD pid) {
    Found f{pid, {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&f));
    return f.windows;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
    for (HWND c : ChildrenOf(parent))
        if (WindowText(c) == text) return c;
    return nullptr;
}

class Process {
public:
    explicit Process(const std::wstring& exe) {
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        std::wstring cmd = L"\"" + exe + L"\"";
        started = CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    }
    ~Process() {
        if (!started) return;
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // The exit code once it has ended within the time, else STILL_ACTIVE.
    DWORD WaitExit(DWORD ms) {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }
    bool started = false;
    PROCESS_INFORMATION pi{};
};

}  // namespace

TEST(TarvoAboutProgram, ShowsCommandersVersionAndTheUpdateAndRunsOnce) {
    HttpServer server;
    ASSERT_TRUE(server.Listening()) << server.Error();
    server.Serve("/update.htm",
                 HttpResponse::Page("<META NAME=\"updProduct\" CONTENT=\"TARVO Commander\">\r\n"
                                    "<META NAME=\"updVersion\" CONTENT=\"1.0.0.9\">\r\n"));
    TempFolder folder;
    for (const wchar_t* f : {L"tarvoabout.exe", L"commander.exe", L"logo.gif"})
        ASSERT_TRUE(CopyFileW(Shipped(f).c_str(), (folder / f).c_str(), FALSE)) << Narrow(f);
    // The shipped settings, with the update page moved to the local server.
    std::string ini = ReadFileBytes(Shipped(L"tarvoabout.ini"));
    ASSERT_NE(ini.find("UpdateExe=commander.exe"), std::string::npos);
    size_t at = ini.find("UpdateUrl=");
    ASSERT_NE(at, std::string::npos);
    ini = ini.substr(0, at) + "UpdateUrl=" + Narrow(server.Url("/update.htm")) + "\r\n";
    folder.WriteFile(L"tarvoabout.ini", ini);

    Process first(folder / L"tarvoabout.exe");
    ASSERT_TRUE(first.started);
    HWND about = nullptr, notice = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (HWND w : VisibleWindowsOf(first.pi.dwProcessId)) {
                if (WindowText(w) == L"TARVO Commander") about = w;
                if (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) notice = w;
            }
            return about && notice;
        },
        20000));
    EXPECT_NE(ChildWithText(about, L"1.0.0.1"), nullptr);  // commander.exe's own version
    EXPECT_NE(ChildWithText(about, L"1.0.0.9"), nullptr);
    HWND update = ChildWithText(about, L"&Aggiorna");
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(IsWindowEnabled(update));
    RECT r;
    GetWindowRect(notice, &r);
    EXPECT_EQ(r.right - r.left, 380);
    EXPECT_EQ(r.bottom - r.top, 80);
    SaveScreenshot(about, L"tarvoabout-program");

    // A second start brings the running one forward and ends with code 0.
    Process second(folder / L"tarvoabout.exe");
    ASSERT_TRUE(second.started);
    EXPECT_EQ(second.WaitExit(20000), 0u);
    EXPECT_EQ(server.RequestCount("/update.htm"), 1u);
    EXPECT_TRUE(IsWindowVisible(about));

    // OK ends the program; it has written nothing into its folder.
    PostMessageW(ChildWithText(about, L"OK"), BM_CLICK, 0, 0);
    EXPECT_EQ(first.WaitExit(20000), 0u);
    EXPECT_FALSE(FolderExists(folder / L"temp"));
}
