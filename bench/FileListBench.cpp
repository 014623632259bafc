// How fast the file list reads and sorts large folders, and how much memory an entry costs,
// measured against a bare FindFirstFileW/FindNextFileW loop over the same folder.
//
//   FileListBench.exe [data folder]
//
// The folders of 10,000 and 100,000 entries are made in the data folder on first use and kept.
// Each size is measured in a child process of its own, so that the memory one size leaves in
// the heap does not hide what the next one needs.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "explorer/FileListView.h"
#include "explorer/ShellInfoRules.h"
#include "framework/Application.h"
#include "framework/Form.h"

namespace {

constexpr int kSizes[] = {10000, 100000};
constexpr int kRuns = 5;
const wchar_t* const kColumnNames[] = {L"Name", L"Size", L"Type", L"Modified", L"Attr"};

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

// Committed private memory. Wine leaves PrivateUsage at 0 and keeps the same figure in
// PagefileUsage, which Windows fills as well.
size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof(pmc);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc));
    return pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
}

// Bytes in use in all heaps of the process: what the entries hold once the listing is done,
// without the heap room that transient work (the first sort's keys) left committed.
size_t LiveHeapBytes() {
    HANDLE heaps[64];
    DWORD count = GetProcessHeaps(64, heaps);
    size_t total = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        PROCESS_HEAP_ENTRY entry{};
        HeapLock(heaps[i]);
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return total;
}

// A small deterministic generator, so every machine measures the same folder.
struct Lcg {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Names in mixed case with digits and a handful of extensions; about one entry in fifty is a
// folder, one in twenty read-only; sizes up to a few MB (sparse) and times spread over 25 years.
bool MakeFolder(const std::wstring& folder, int count) {
    CreateDirectoryW(folder.c_str(), nullptr);
    const wchar_t* words[] = {L"Report", L"budget", L"Photo", L"notes", L"Invoice", L"draft", L"Scan", L"zeta"};
    const wchar_t* exts[] = {L".txt", L".doc", L".jpg", L".cpp", L".h", L".exe", L".zip", L".pdf", L".xls", L""};
    Lcg rng{12345};
    for (int i = 0; i < count; ++i) {
        wchar_t name[96];
        uint32_t r = rng.Next();
        swprintf(name, 96, L"%ls %06u %ls%ls", words[r % 8], rng.Next() % 1000000, words[(r >> 3) % 8],
                 exts[(r >> 6) % 10]);
        std::wstring path = folder + L"\\" + std::to_wstring(i) + L" " + name;
        uint64_t t = 125911584000000000ull + (static_cast<uint64_t>(rng.Next()) << 26) % 7900000000000000ull;
        FILETIME ft{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
        if (i % 50 == 7) {
            if (!CreateDirectoryW(path.c_str(), nullptr)) return false;
            continue;
        }
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        LARGE_INTEGER size;
        size.QuadPart = rng.Next() % (8 * 1024 * 1024);
        SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
        SetEndOfFile(h);
        SetFileTime(h, nullptr, nullptr, &ft);
        CloseHandle(h);
        if (i % 20 == 3) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    return true;
}

// The floor: what reading the folder costs at least (entries as the list counts them, with
// ".."). Also the UTF-16 bytes of the names the
// list keeps per entry (the name and the full path), which the memory figure leaves out.
struct Scan {
    int entries = 0;
    size_t nameBytes = 0;
};

Scan FloorScan(const std::wstring& folder) {
    Scan scan;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return scan;
    size_t base = folder.size() + 1;
    do {
        if (fd.cFileName[0] == L'.' && fd.cFileName[1] == 0) continue;  // ".." is listed, "." is not
        ++scan.entries;
        size_t len = wcslen(fd.cFileName);
        scan.nameBytes += (len + base + len) * sizeof(wchar_t);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return scan;
}

std::wstring FolderFor(const std::wstring& dataFolder, int count) {
    return dataFolder + L"\\entries-" + std::to_wstring(count);
}

// Makes the folder unless a finished one is there (a marker beside it says so).
bool PrepareFolder(const std::wstring& dataFolder, int count) {
    std::wstring folder = FolderFor(dataFolder, count);
    std::wstring marker = folder + L".ready";
    if (GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES && FloorScan(folder).entries == count + 1)
        return true;
    std::fwprintf(stdout, L"making %d entries in %ls ...\n", count, folder.c_str());
    std::fflush(stdout);
    double t0 = Now();
    if (GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
        std::fwprintf(stderr, L"%ls exists but is not complete: remove it first\n", folder.c_str());
        return false;
    }
    if (!MakeFolder(folder, count)) {
        std::fwprintf(stderr, L"could not make %ls (error %lu)\n", folder.c_str(), GetLastError());
        return false;
    }
    HANDLE h = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    std::fwprintf(stdout, L"  made in %.1f s\n", Now() - t0);
    return true;
}

template <typename F>
double BestOf(int runs, F&& f) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        double t0 = Now();
        f();
        best = std::min(best, Now() - t0);
    }
    return best;
}

// One folder, measured in this process; prints one result line the parent reads.
int MeasureOne(const std::wstring& folder) {
    fw::Application().Initialize();
    Scan scan = FloorScan(folder);  // warms the caches for everything below
    double floor = BestOf(kRuns, [&] { scan = FloorScan(folder); });

    // The form stays hidden while the listing and the sorts are timed, so no row is painted:
    // what is timed is the list's own work. The first paint is timed on its own below.
    fw::TForm form;
    form.SetCaption(L"FileListBench");
    form.SetBounds(0, 0, 900, 700);
    TFxFilelistView28 list(&form);
    list.SetAlign(fw::TAlign::alClient);
    fw::Application().ProcessMessages();

    size_t before = PrivateBytes(), liveBefore = LiveHeapBytes();
    double t0 = Now();
    list.SetDirectory(folder);
    double first = Now() - t0;
    size_t after = PrivateBytes(), liveAfter = LiveHeapBytes();
    int rows = list.ItemCount();
    bool byName = list.SortColumn() == 0 && !list.SortDescending();
    double listing = std::min(first, BestOf(kRuns - 1, [&] { list.UpdateFileList(); }));

    // Each sort starts from the order of another column, as when the user clicks a new header.
    double sorts[5] = {1e30, 1e30, 1e30, 1e30, 1e30};
    for (int run = 0; run < kRuns; ++run) {
        for (int c : {1, 2, 3, 4, 0}) {
            double s0 = Now();
            list.ColumnClickSort(c);
            sorts[c] = std::min(sorts[c], Now() - s0);
        }
    }

    // The first screen: the rows shown ask the shell for their icon and type name.
    list.UpdateFileList();
    t0 = Now();
    form.Show();
    UpdateWindow(list.Handle());
    fw::Application().ProcessMessages();
    double paint = Now() - t0;
    int visible = static_cast<int>(SendMessageW(list.Handle(), LVM_GETCOUNTPERPAGE, 0, 0));

    // The last screen, files only: the programs among them show their own pictures.
    const int last = list.ItemCount() - 1;
    int own = 0;
    for (int i = std::max(0, last - visible + 1); i <= last; ++i)
        if (IconSourceOf(list.FileInfo(i).Name, list.FileInfo(i).Attributes) == TIconSource::EntryItself) ++own;
    t0 = Now();
    list.MakeVisible(last);
    UpdateWindow(list.Handle());
    fw::Application().ProcessMessages();
    double filesPaint = Now() - t0;

    double perEntry = rows ? static_cast<double>(after - before) / rows : 0;
    double perEntryBeyondNames = rows ? (static_cast<double>(after - before) - scan.nameBytes) / rows : 0;
    double livePerEntry = rows ? (static_cast<double>(liveAfter) - static_cast<double>(liveBefore) -
                                  static_cast<double>(scan.nameBytes)) / rows
                               : 0;
    std::wprintf(L"RESULT %d %d %d %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.1f %.1f %.6f %d %.1f %.6f %d\n", scan.entries,
                 rows, byName ? 1 : 0, floor, listing, sorts[0], sorts[1], sorts[2], sorts[3], sorts[4], perEntry,
                 perEntryBeyondNames, paint, visible, livePerEntry, filesPaint, own);
    std::fflush(stdout);
    return rows == scan.entries && byName ? 0 : 1;
}

struct Result {
    int entries = 0, rows = 0, byName = 0;
    double floor = 0, listing = 0, sorts[5] = {};
    double perEntry = 0, perEntryBeyondNames = 0;
    double paint = 0;
    int visible = 0;
    double livePerEntry = 0;
    double filesPaint = 0;
    int own = 0;
};

bool RunChild(const std::wstring& folder, Result& r) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(exe) + L"\" --measure \"" + folder + L"\"";
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return false;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    BOOL ok = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(writeEnd);
    if (!ok) {
        CloseHandle(readEnd);
        return false;
    }
    std::string out;
    char buf[4096];
    DWORD got;
    while (ReadFile(readEnd, buf, sizeof(buf), &got, nullptr) && got) out.append(buf, got);
    CloseHandle(readEnd);
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    size_t at = out.find("RESULT ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "%s", out.c_str());
        return false;
    }
    return std::sscanf(out.c_str() + at, "RESULT %d %d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %d %lf %lf %d",
                       &r.entries, &r.rows, &r.byName, &r.floor, &r.listing, &r.sorts[0], &r.sorts[1], &r.sorts[2],
                       &r.sorts[3], &r.sorts[4], &r.perEntry, &r.perEntryBeyondNames, &r.paint, &r.visible,
                       &r.livePerEntry, &r.filesPaint, &r.own) == 17;
}

std::wstring DefaultDataFolder() {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    return std::wstring(tmp) + L"TarvoFileListBench";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--measure") return MeasureOne(argv[2]);
    std::wstring data = argc > 1 ? argv[1] : DefaultDataFolder();
    while (!data.empty() && (data.back() == L'\\' || data.back() == L'/')) data.pop_back();
    CreateDirectoryW(data.c_str(), nullptr);
    for (int n : kSizes)
        if (!PrepareFolder(data, n)) return 2;

    bool allMet = true;
    for (int n : kSizes) {
        Result r;
        if (!RunChild(FolderFor(data, n), r)) {
            std::fwprintf(stderr, L"the measurement of %d entries failed\n", n);
            return 2;
        }
        double per100k = 100000.0 / r.entries;
        std::wprintf(L"\n%d entries (%d rows listed%ls)\n", r.entries, r.rows, r.byName ? L", by name" : L", NOT by name");
        std::wprintf(L"  floor (FindFirstFileW/FindNextFileW loop)  %8.3f s   1.00x\n", r.floor);
        std::wprintf(L"  UpdateFileList, sorted by name            %8.3f s  %5.2fx  (target <= 1.50x at 100,000)\n",
                     r.listing, r.listing / r.floor);
        for (int c = 0; c < 5; ++c)
            std::wprintf(L"  sort by %-8ls                           %8.3f s  %5.2fx  %.3f s per 100,000 (target <= 0.2)\n",
                         kColumnNames[c], r.sorts[c], r.sorts[c] / r.floor, r.sorts[c] * per100k);
        std::wprintf(L"  memory per entry                          %8.0f bytes, %.0f beyond the name texts (target < 400)\n",
                     r.perEntry, r.perEntryBeyondNames);
        std::wprintf(L"  heap in use per entry beyond the names    %8.0f bytes (without what the first sort left committed)\n",
                     r.livePerEntry);
        std::wprintf(L"  first paint, %d rows with shell icon and type %5.3f s  %5.2fx  (not a target)\n", r.visible,
                     r.paint, r.paint / r.floor);
        std::wprintf(L"  the last screen, files, %d with own pictures %5.3f s  %5.2fx  (not a target)\n", r.own,
                     r.filesPaint, r.filesPaint / r.floor);
        if (r.rows != r.entries || !r.byName) allMet = false;
        if (n == 100000) {
            if (r.listing / r.floor > 1.5 || r.perEntryBeyondNames >= 400) allMet = false;
            for (double s : r.sorts)
                if (s * per100k > 0.2) allMet = false;
        }
    }
    std::wprintf(L"\n%ls\n", allMet ? L"all targets met" : L"SOME TARGETS MISSED");
    return allMet ? 0 : 1;
}
