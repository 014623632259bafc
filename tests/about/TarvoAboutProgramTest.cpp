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

// The delivered files in a folder of their own, with the shipped settings but the update page
// moved to `updateUrl`.
void Install(const TempFolder& folder, const std::wstring& updateUrl) {
    for (const wchar_t* f : {L"tarvoabout.exe", L"commander.exe", L"logo.gif"})
        ASSERT_TRUE(CopyFileW(Shipped(f).c_str(), (folder / f).c_str(), FALSE)) << Narrow(f);
    std::string ini = ReadFileBytes(Shipped(L"tarvoabout.ini"));
    ASSERT_NE(ini.find("UpdateExe=commander.exe"), std::string::npos);
    size_t at = ini.find("UpdateUrl=");
    ASSERT_NE(at, std::string::npos);
    size_t end = ini.find_first_of("\r\n", at);
    ini = ini.substr(0, at) + "UpdateUrl=" + Narrow(updateUrl) + (end == std::string::npos ? "" : ini.substr(end));
    folder.WriteFile(L"tarvoabout.ini", ini);
}

// The about window of the process once it is visible, else null.
HWND AboutWindowOf(DWORD pid, const std::wstring& title) {
    for (HWND w : VisibleWindowsOf(pid))
        if (WindowText(w) == title) return w;
    return nullptr;
}

}  // namespace

TEST(TarvoAboutProgram, ShowsCommandersVersionAndTheUpdateAndRunsOnce) {
    HttpServer server;
    ASSERT_TRUE(server.Listening()) << server.Error();
    server.Serve("/update.htm",
                 HttpResponse::Page("<META NAME=\"updProduct\" CONTENT=\"TARVO Commander\">\r\n"
                                    "<META NAME=\"updVersion\" CONTENT=\"1.0.0.9\">\r\n"));
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(Install(folder, server.Url("/update.htm")));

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

// Servers that lie or stall in every way a server can, each behind the update page of a fresh
// start of the program. Whatever they do, the about window comes once the check's deadline has
// passed, and the program ends at once when it is closed, even while its abandoned transfer is
// still held by the server.
struct HostileCase {
    const char* name;
    // Sets up the server and returns the update page address.
    std::wstring (*prepare)(HttpServer& server, DroppingAddress& dropping);
    // The available version the window shows: the check fails, except behind a redirection.
    const wchar_t* shown;
};

std::string TagPage(const std::string& version, const std::string& more = "") {
    return "<META NAME=\"updProduct\" CONTENT=\"TARVO Commander\">\r\n<META NAME=\"updVersion\" CONTENT=\"" +
           version + "\">\r\n" + more;
}

class TarvoAboutHostileServer : public testing::TestWithParam<HostileCase> {};

TEST_P(TarvoAboutHostileServer, WindowComesWithinTheDeadlineAndTheProgramEndsPromptly) {
    HttpServer server;
    ASSERT_TRUE(server.Listening()) << server.Error();
    DroppingAddress dropping;
    std::wstring url = GetParam().prepare(server, dropping);
    ASSERT_FALSE(url.empty());
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(Install(folder, url));

    DWORD started = GetTickCount();
    Process program(folder / L"tarvoabout.exe");
    ASSERT_TRUE(program.started);
    HWND about = nullptr;
    // The deadline is 20 s from the start of the check; the margin is for a loaded machine.
    const DWORD bound = 20000 + 15000;
    EXPECT_TRUE(PumpUntil([&] { return (about = AboutWindowOf(program.pi.dwProcessId, L"TARVO Commander")) != nullptr; },
                          bound + 5000));
    ASSERT_NE(about, nullptr);
    DWORD shownAfter = GetTickCount() - started;
    EXPECT_LT(shownAfter, bound);
    EXPECT_NE(ChildWithText(about, GetParam().shown), nullptr) << Narrow(GetParam().shown);
    SaveScreenshot(about, std::wstring(L"tarvoabout-hostile-") + std::wstring(GetParam().name, GetParam().name + strlen(GetParam().name)));

    // Still answering: OK ends the program.
    PostMessageW(ChildWithText(about, L"OK"), BM_CLICK, 0, 0);
    EXPECT_EQ(program.WaitExit(10000), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, TarvoAboutHostileServer,
    testing::Values(
        HostileCase{"HugeLengthEndlessBody",
                    [](HttpServer& s, DroppingAddress&) {
                        s.Serve("/update.htm", HttpResponse::Endless("99999999999"));
                        return s.Url("/update.htm");
                    },
                    L"0.0.0.0"},
        HostileCase{"LargestLengthEndlessBody",
                    [](HttpServer& s, DroppingAddress&) {
                        s.Serve("/update.htm", HttpResponse::Endless("2147483647"));
                        return s.Url("/update.htm");
                    },
                    L"0.0.0.0"},
        HostileCase{"RedirectionWithHugeLengthEndlessBody",
                    [](HttpServer& s, DroppingAddress&) {
                        HttpResponse moved = HttpResponse::Endless("99999999999", 302);
                        moved.location = "/moved.htm";
                        s.Serve("/update.htm", moved);
                        s.Serve("/moved.htm", HttpResponse::Page(TagPage("1.0.0.7")));
                        return s.Url("/update.htm");
                    },
                    L"1.0.0.7"},
        HostileCase{"HundredMegabytePage",
                    [](HttpServer& s, DroppingAddress&) {
                        HttpResponse big = HttpResponse::Page(std::string(1 << 20, ' '));
                        big.repeat = 100;
                        s.Serve("/update.htm", big);
                        return s.Url("/update.htm");
                    },
                    L"0.0.0.0"},
        HostileCase{"ConnectionsSilentlyDropped",
                    [](HttpServer&, DroppingAddress& d) { return d.Dropping() ? d.Url("/update.htm") : std::wstring(); },
                    L"0.0.0.0"},
        HostileCase{"EveryLimitJustUnderItsBound",
                    [](HttpServer& s, DroppingAddress&) {
                        // Each answer after 9 s, each page behind 8 HTTP redirections and sent a
                        // byte at a time, each naming the next page, 8 times.
                        for (int page = 0; page <= 8; ++page) {
                            std::string base = "/p" + std::to_string(page);
                            for (int hop = 0; hop < 8; ++hop) {
                                HttpResponse moved = HttpResponse::Page("moved");
                                moved.status = 302;
                                moved.location = base + "-" + std::to_string(hop + 1) + ".htm";
                                moved.answerDelayMs = 9000;
                                s.Serve(base + "-" + std::to_string(hop) + ".htm", moved);
                            }
                            std::string next = page < 8 ? "<META NAME=\"updRedirection\" CONTENT=\"" +
                                                              Narrow(s.Url("/p" + std::to_string(page + 1) + "-0.htm")) +
                                                              "\">\r\n"
                                                        : "";
                            HttpResponse r = HttpResponse::Page(TagPage("9.9.9.9", next) + std::string(200, ' '));
                            r.answerDelayMs = 9000;
                            r.trickleMs = 50;
                            s.Serve(base + "-8.htm", r);
                        }
                        return s.Url("/p0-0.htm");
                    },
                    L"0.0.0.0"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });
