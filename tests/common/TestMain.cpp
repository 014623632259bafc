// Entry point of every test executable: the application object, the dialog seam, and a
// watchdog that fails a test which runs too long instead of letting it hang the run.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "framework/Application.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"

namespace {

std::atomic<DWORD> g_testStart{0};
std::string g_testName;
CRITICAL_SECTION g_nameLock;

class Watchdog : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& info) override {
        EnterCriticalSection(&g_nameLock);
        g_testName = std::string(info.test_suite_name()) + "." + info.name();
        LeaveCriticalSection(&g_nameLock);
        g_testStart = GetTickCount();
        testing_support::InstallUnexpectedDialogHandler();
        fw::Application().ResetTerminated();
    }
    void OnTestEnd(const testing::TestInfo&) override { g_testStart = 0; }
    // A failure about a fixture drive is read together with what the system says of it then.
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed()) return;
        std::string drives = testing_support::DriveMapping::DescribeLiveDrives();
        if (!drives.empty()) std::fputs(drives.c_str(), stdout);
    }
};

DWORD TestTimeoutMs() {
    std::wstring v = testing_support::EnvVar(L"TARVO_TEST_TIMEOUT_MS");
    return v.empty() ? 60000 : static_cast<DWORD>(std::stoul(v));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    InitializeCriticalSection(&g_nameLock);
    testing::InitGoogleTest(&argc, argv);
    fw::Application().Initialize();
    testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    DWORD limit = TestTimeoutMs();
    std::thread([limit] {
        for (;;) {
            Sleep(500);
            DWORD start = g_testStart;
            if (start && GetTickCount() - start > limit) {
                EnterCriticalSection(&g_nameLock);
                std::fprintf(stdout, "\n[  FAILED  ] %s timed out after %lu ms\n", g_testName.c_str(),
                             static_cast<unsigned long>(limit));
                LeaveCriticalSection(&g_nameLock);
                std::fflush(stdout);
                ExitProcess(3);
            }
        }
    }).detach();
    int rc = RUN_ALL_TESTS();
    std::fflush(stdout);
    // End here without static destructors or DLL detach of windows, COM and Wine's own threads:
    // under load Wine now and then crashes in that teardown after every test has passed.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(rc));
    return rc;
}
