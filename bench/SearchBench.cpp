// How fast the search window finds files by mask and by contained text, and whether the walk's
// memory stays flat, measured on the tree tools/search-bench.sh makes:
//
//   SearchBench.exe <tree folder> <needle> <grep seconds> <tree bytes>
//
// The mask search ("*.txt", recursive, no text) is timed against a bare recursive
// FindFirstFileExW walk of the same tree; the content search (every file, the needle) against
// `grep -r -F -i -l` over the same files, timed by the script with a warm cache. Each figure is
// the best of three runs, so that all of them meet a warm cache.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "commander/FileContent.h"
#include "commander/FileSearch.h"
#include "commander/SearchFileMainForm.h"
#include "framework/Application.h"

namespace {

constexpr int kRuns = 3;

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

// The floor: the same walk with nothing but the find-file calls.
void BareWalk(std::wstring& folder, long& files) {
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
            BareWalk(folder, files);
            folder.resize(n);
        } else {
            ++files;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

template <class F>
double Best(F&& run) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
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
        double content = Best([&] {
            containing = 0;
            walk.Search();
        });
        std::printf("walk alone with the content test: %ld containing, %.3f s, %.0f MB/s = %.2fx grep's speed\n",
                    containing, content, treeBytes / 1e6 / content, grepSeconds / content);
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
        double content = Best([&] { found = SearchInWindow(form, root, L"*.*", needle); });
        std::printf("window, every file containing \"%ls\": %d found, %.3f s, %.0f MB/s; grep -r -F -i -l %.3f s: "
                    "%.2fx grep's speed (target at least 0.5x)\n",
                    needle.c_str(), found, content, treeBytes / 1e6 / content, grepSeconds,
                    grepSeconds / content);
        form.Hide();
    }
    DeleteFileW(options.c_str());
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
