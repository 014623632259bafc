// How fast the search window finds files by mask and by contained text, and whether the walk's
// memory stays flat, measured on the tree tools/search-bench.sh makes:
//
//   SearchBench.exe <tree folder> <needle> <grep seconds> <tree bytes>
//
// The mask search ("*.txt", recursive, no text) is timed against a bare recursive
// FindFirstFileExW walk of the same tree; the content search (every file, the needle) against
// `grep -r -F -i -l` over the same files, timed by the script with a warm cache, and against the
// bare platform calls it cannot do without: opening, reading once and closing every file, by one
// thread and by four. Each figure is the best of three runs (two for the long ones), so that all
// of them meet a warm cache.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "commander/FileContent.h"
#include "commander/FileSearch.h"
#include "commander/SearchFileMainForm.h"
#include "framework/Application.h"

namespace {

constexpr int kRuns = 3, kLongRuns = 2;

double Now() {
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

// Committed private memory (Wine keeps it in PagefileUsage and leaves PrivateUsage at 0).
size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof(pmc);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc));
    return pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
}

// The floor: the same walk with nothing but the find-file calls; `paths` gets the files when given.
void BareWalk(std::wstring& folder, long& files, std::vector<std::wstring>* paths = nullptr) {
    WIN32_FIND_DATAW fd;
    size_t n = folder.size();
    folder += L"\\*";
    HANDLE h = FindFirstFileExW(folder.c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr,
                                FIND_FIRST_EX_LARGE_FETCH);
    folder.resize(n);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.cFileName[0] == L'.' && (!fd.cFileName[1] || (fd.cFileName[1] == L'.' && !fd.cFileName[2]))) continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            folder += L'\\';
            folder += fd.cFileName;
            BareWalk(folder, files, paths);
            folder.resize(n);
        } else {
            ++files;
            if (paths) paths->push_back(folder + L'\\' + fd.cFileName);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// Every file opened, read once (up to 256 KB) and closed by `threads` threads: what any content
// test must pay for at least.
double OpenReadClose(const std::vector<std::wstring>& paths, int threads) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    double t0 = Now();
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            std::vector<char> block(256 * 1024);
            for (size_t i; (i = next++) < paths.size();) {
                HANDLE h = CreateFileW(paths[i].c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
                if (h == INVALID_HANDLE_VALUE) continue;
                DWORD got = 0;
                ReadFile(h, block.data(), static_cast<DWORD>(block.size()), &got, nullptr);
                CloseHandle(h);
            }
        });
    for (auto& t : pool) t.join();
    return Now() - t0;
}

// One call that the system answers at once (under Wine: a round trip to its server).
double SystemCallMicroseconds() {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    constexpr int kCalls = 20000;
    double t0 = Now();
    for (int i = 0; i < kCalls; ++i) ResetEvent(event);
    double t = Now() - t0;
    CloseHandle(event);
    return t / kCalls * 1e6;
}

// A content search, best of its runs, and its time against the bare calls timed right before each run.
struct TAgainstBareCalls {
    double best = 1e9, ratio = 1e9;
};
template <class F>
TAgainstBareCalls AgainstBareCalls(const std::vector<std::wstring>& paths, F&& run) {
    TAgainstBareCalls r;
    for (int i = 0; i < kLongRuns; ++i) {
        double floor = OpenReadClose(paths, 1);
        double t0 = Now();
        run();
        double t = Now() - t0;
        r.best = std::min(r.best, t);
        r.ratio = std::min(r.ratio, t / floor);
    }
    return r;
}

template <class F>
double Best(F&& run, int runs = kRuns) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        double t0 = Now();
        run();
        best = std::min(best, Now() - t0);
    }
    return best;
}

// A search run through the window as the user runs it: the window shown, "Cerca" clicked.
int SearchInWindow(TSearchFileMainForm& form, const std::wstring& root, const std::wstring& mask,
                   const std::wstring& text) {
    form.DirectoryBox1->SetText(root);
    form.edFileMask->SetText(mask);
    form.cbContainText->SetText(text);
    form.btnSearch->Click();
    return form.reFoundFiles->LineCount();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: SearchBench <tree folder> <needle> <grep seconds> <tree bytes>\n");
        return 2;
    }
    std::wstring root = argv[1], needle = argv[2];
    double grepSeconds = _wtof(argv[3]);
    double treeBytes = _wtof(argv[4]);
    fw::Application().Initialize();

    long files = 0;
    double floor = Best([&] {
        files = 0;
        std::wstring f = L"\\\\?\\" + root;
        BareWalk(f, files);
    });
    std::printf("tree: %ld files, %.0f MB; bare FindFirstFileExW walk %.3f s\n", files, treeBytes / 1e6, floor);

    // The bare calls under the content test.
    std::vector<std::wstring> paths;
    {
        long listed = 0;
        std::wstring f = L"\\\\?\\" + root;
        BareWalk(f, listed, &paths);
    }
    double call = std::min({SystemCallMicroseconds(), SystemCallMicroseconds(), SystemCallMicroseconds()});
    // Load from other work changes these times by half between runs: each figure is set against
    // the one taken right before it.
    double reads1 = 1e9, reads4 = 1e9, byFour = 1e9;
    for (int i = 0; i < kLongRuns; ++i) {
        double one = OpenReadClose(paths, 1), four = OpenReadClose(paths, 4);
        reads1 = std::min(reads1, one);
        reads4 = std::min(reads4, four);
        byFour = std::min(byFour, four / one);
    }
    std::printf("bare calls: ResetEvent %.1f us; every file opened, read once and closed: %.3f s = %.1f us a file "
                "by one thread; by four threads %.3f s = %.2fx one thread's time; grep's whole search %.1f us a "
                "file\n",
                call, reads1, reads1 / paths.size() * 1e6, reads4, byFour, grepSeconds / paths.size() * 1e6);

    // The walk alone, keeping nothing, with its memory sampled at every progress event.
    TSearchFiles walk;
    walk.SetFileMask(L"*.txt");
    walk.SetOptions({TSearchOption::soSearchFiles, TSearchOption::soOwnerData});
    walk.SetRootDirectory(root);
    long matched = 0;
    size_t start = 0, most = 0;
    walk.OnFindFile = [&](TSearchFiles*, const std::wstring&) { ++matched; };
    walk.OnProgress = [&](TSearchFiles*) { most = std::max(most, PrivateBytes()); };
    double walkOnly = Best([&] {
        matched = 0;
        start = PrivateBytes();
        most = start;
        walk.Search();
    });
    std::printf("walk alone, \"*.txt\": %ld found, %.3f s = %.2fx the floor; memory during the walk +%.1f KB\n",
                matched, walkOnly, walkOnly / floor, static_cast<double>(most - start) / 1024.0);

    // The walk with the content test on every file, without the window.
    {
        auto ansi = AnsiSearchText(needle);
        TContentMatcher matcher(*ansi, LocaleLowerCaseFold());
        long containing = 0;
        walk.SetFileMask(L"*.*");
        walk.OnFindFile = [&](TSearchFiles* s, const std::wstring& path) {
            if (FileContainsText(path, matcher, [s] { return s->Tick(); }) == TContentResult::crContains) ++containing;
        };
        auto content = AgainstBareCalls(paths, [&] {
            containing = 0;
            walk.Search();
        });
        std::printf("walk alone with the content test: %ld containing, %.3f s, %.0f MB/s = %.2fx grep's speed, "
                    "%.2fx the bare calls' time\n",
                    containing, content.best, treeBytes / 1e6 / content.best, grepSeconds / content.best,
                    content.ratio);
    }

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring options = std::wstring(temp) + L"SearchBench-" + std::to_wstring(GetCurrentProcessId()) + L".ini";
    {
        TSearchFileMainForm form(nullptr, TSearchOptionsFile(options, options + L".fallback"));
        form.Show();
        fw::Application().ProcessMessages();
        int found = 0;
        double mask = Best([&] { found = SearchInWindow(form, root, L"*.txt", L""); });
        std::printf("window, mask \"*.txt\", no text: %d found, %.3f s = %.2fx the floor (target at most 1.25x)\n",
                    found, mask, mask / floor);
        auto content = AgainstBareCalls(paths, [&] { found = SearchInWindow(form, root, L"*.*", needle); });
        std::printf("window, every file containing \"%ls\": %d found, %.3f s, %.0f MB/s; grep -r -F -i -l %.3f s: "
                    "%.2fx grep's speed (target at least 0.5x), %.2fx the bare calls' time\n",
                    needle.c_str(), found, content.best, treeBytes / 1e6 / content.best, grepSeconds,
                    grepSeconds / content.best, content.ratio);
        form.Hide();
    }
    DeleteFileW(options.c_str());
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
