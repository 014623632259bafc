// What a user feels in the real main window, each figure against a reference measured side by
// side in the same run: the start until the window has settled against a bare window loading
// the same system DLLs; opening large folders in a pane against a bare FindFirstFileW loop over
// them; a folder made beside the shown one.
//
//   MainWindowBench.exe <data folder>
//
// "Settled" means: the lists have their rows, no window has anything left to paint and the
// program answers at once. Each folder is opened in a child process of its own, so that what
// one measurement leaves in the shell's caches does not help the next.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commander/MainForm.h"
#include "framework/Application.h"

namespace {

constexpr int kStartRuns = 5;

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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Entries as a list of the main window counts them (neither "." nor "..").
int FloorScan(const std::wstring& folder) {
    int entries = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        const wchar_t* n = fd.cFileName;
        if (n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0))) continue;
        ++entries;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return entries;
}

double FloorTime(const std::wstring& folder) {
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        double t0 = Now();
        FloorScan(folder);
        best = std::min(best, Now() - t0);
    }
    return best;
}

// ---- Start-up, watched from outside ----------------------------------------------------------

struct ProcessWindows {
    DWORD pid = 0;
    HWND main = nullptr;
};

BOOL CALLBACK FindMain(HWND hwnd, LPARAM param) {
    auto* p = reinterpret_cast<ProcessWindows*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == p->pid && IsWindowVisible(hwnd) && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        p->main = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct Look {
    bool painting = false;
    int listsWithRows = 0, treesWithNodes = 0;
};

BOOL CALLBACK LookAtChild(HWND hwnd, LPARAM param) {
    auto* look = reinterpret_cast<Look*>(param);
    if (IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) look->painting = true;
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, 64);
    if (lstrcmpiW(cls, WC_LISTVIEWW) == 0 && SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0) > 0) ++look->listsWithRows;
    if (lstrcmpiW(cls, WC_TREEVIEWW) == 0 && SendMessageW(hwnd, TVM_GETCOUNT, 0, 0) > 0) ++look->treesWithNodes;
    return TRUE;
}

// Starts a program and returns the seconds until its window has settled (negative: it never did).
double StartUntilSettled(const std::wstring& commandLine, int panes) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::wstring cmd = commandLine;
    double t0 = Now();
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    double settled = -1;
    ProcessWindows w;
    w.pid = pi.dwProcessId;
    while (Now() - t0 < 60) {
        if (!w.main) EnumWindows(FindMain, reinterpret_cast<LPARAM>(&w));
        if (w.main && WaitForInputIdle(pi.hProcess, 0) != WAIT_TIMEOUT) {
            Look look;
            look.painting = GetUpdateRect(w.main, nullptr, FALSE) != FALSE;
            EnumChildWindows(w.main, LookAtChild, reinterpret_cast<LPARAM>(&look));
            DWORD_PTR answer = 0;
            if (!look.painting && look.listsWithRows >= panes && look.treesWithNodes >= panes &&
                SendMessageTimeoutW(w.main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer)) {
                settled = Now() - t0;
                break;
            }
        }
        Sleep(2);
    }
    if (w.main) PostMessageW(w.main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return settled;
}

// ---- Folders opened in the real main window, in this process ---------------------------------

BOOL CALLBACK NeedsPaint(HWND hwnd, LPARAM param) {
    if (IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) *reinterpret_cast<bool*>(param) = true;
    return TRUE;
}

bool Settled(HWND form) {
    bool painting = GetUpdateRect(form, nullptr, FALSE) != FALSE;
    EnumChildWindows(form, NeedsPaint, reinterpret_cast<LPARAM>(&painting));
    return !painting && GetQueueStatus(QS_ALLINPUT) == 0;
}

template <typename F>
bool PumpUntilSettled(HWND form, F&& done, double timeout = 1200) {
    double t0 = Now();
    for (;;) {
        fw::Application().ProcessMessages();
        if (done() && Settled(form)) return true;
        if (Now() - t0 > timeout) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

struct Opened {
    std::unique_ptr<TFormCommander> form;
    int entries = 0;
    double floor = 0, open = 0;
};

// The main window settled, then the folder typed into the Left pane's path edit.
bool OpenInLeftPane(const std::wstring& folder, Opened& o) {
    fw::Application().Initialize();
    fw::Application().SetTitle(L"TARVO Commander");
    o.form = std::make_unique<TFormCommander>();
    o.form->Show();
    HWND hwnd = o.form->Handle();
    if (!PumpUntilSettled(hwnd, [] { return true; })) return false;
    // The way there is open already, as when the user comes from the folder above: what is
    // measured is the folder itself, not the first reading of every folder above it.
    std::wstring parent = folder.substr(0, folder.rfind(L'\\') + 1);
    o.form->commandleft->SetText(parent);
    if (!PumpUntilSettled(hwnd, [&] { return o.form->leftdir->SelectedPath().size() >= parent.size(); }))
        return false;
    o.entries = FloorScan(folder);
    o.floor = FloorTime(folder);
    TFxFilelistView28* list = o.form->LeftFileList;
    double t0 = Now();
    o.form->commandleft->SetText(folder + L"\\");
    bool ok = PumpUntilSettled(hwnd, [&] {
        return list->InfoCount() == o.entries && list->ItemCount() == o.entries &&
               o.form->leftdir->SelectedPath().size() > folder.size();
    });
    o.open = Now() - t0;
    return ok;
}

int MeasureOpen(const std::wstring& folder) {
    Opened o;
    if (!OpenInLeftPane(folder, o)) return 1;
    std::wprintf(L"RESULT %d %.6f %.6f\n", o.entries, o.floor, o.open);
    std::fflush(stdout);
    return 0;
}

int MeasureBeside(const std::wstring& folder) {
    Opened o;
    if (!OpenInLeftPane(folder, o)) return 1;
    TFxFilelistView28* list = o.form->LeftFileList;
    TFxDirTree21* tree = o.form->leftdir;
    list->SetItemSelected(3, true);
    HWND hwnd = o.form->Handle();
    PumpUntilSettled(hwnd, [] { return true; });
    unsigned reads = tree->FolderReads(), rebuilds = tree->ChangeRebuilds();
    std::wstring beside = folder.substr(0, folder.rfind(L'\\')) + L"\\made beside " + std::to_wstring(GetTickCount());
    double t0 = Now();
    if (!CreateDirectoryW(beside.c_str(), nullptr)) return 1;
    bool ok = PumpUntilSettled(hwnd, [&] { return tree->ChangeRebuilds() > rebuilds; });
    double t = Now() - t0;
    bool relisted = !list->ItemSelected(3);
    RemoveDirectoryW(beside.c_str());
    std::wprintf(L"RESULT %d %.6f %.6f %u %d\n", o.entries, o.floor, t, tree->FolderReads() - reads, relisted ? 1 : 0);
    std::fflush(stdout);
    return ok ? 0 : 1;
}

// Runs this program in another mode and returns the numbers of its RESULT line.
bool RunChild(const std::wstring& arguments, std::vector<double>& numbers) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(exe) + L"\" " + arguments;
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
    if (at == std::string::npos) return false;
    numbers.clear();
    const char* p = out.c_str() + at + 7;
    char* end = nullptr;
    for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
        numbers.push_back(v);
        p = end;
    }
    return true;
}

std::wstring ProgramFolder() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path = exe;
    return path.substr(0, path.rfind(L'\\') + 1);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Start-up: the program and the bare window in turns, so both meet the same load.
bool BenchStart() {
    std::wstring folder = ProgramFolder();
    std::wstring commander = folder + L"commander.exe";
    std::vector<double> bare, program;
    for (int run = 0; run < kStartRuns; ++run) {
        bare.push_back(StartUntilSettled(L"\"" + folder + L"BareWindow.exe\" \"" + commander + L"\"", 0));
        program.push_back(StartUntilSettled(L"\"" + commander + L"\"", 4));
    }
    double b = Median(bare), p = Median(program);
    std::wprintf(L"start until settled (median of %d, in turns)\n", kStartRuns);
    std::wprintf(L"  bare window with the same DLLs   %8.3f s   1.00x\n", b);
    std::wprintf(L"  commander.exe, four panes        %8.3f s  %5.2fx  (goal <= 2x)\n", p, p / b);
    return b > 0 && p > 0 && p / b <= 2;
}

bool BenchOpen(const std::wstring& data) {
    struct Folder {
        const wchar_t* name;
        const wchar_t* what;
        double goalRatio, goalSeconds;
    } folders[] = {
        {L"entries-10000", L"10,000 entries (2% folders)", 4, 0},
        {L"entries-100000", L"100,000 entries (2% folders)", 4, 0},
        {L"folders-858", L"858 entries, 803 of them folders", 0, 0.2},
    };
    bool met = true;
    std::wprintf(L"\nopening a folder in the Left pane (path typed) until settled\n");
    for (const Folder& f : folders) {
        std::wstring path = data + L"\\" + f.name;
        std::vector<double> r;
        if (!Exists(path) || !RunChild(L"--open \"" + path + L"\"", r) || r.size() < 3) {
            std::wprintf(L"  %-34ls  measurement failed\n", f.what);
            met = false;
            continue;
        }
        double ratio = r[2] / r[1];
        std::wprintf(L"  %-34ls floor %7.3f s, open %7.3f s  %6.2fx  ", f.what, r[1], r[2], ratio);
        if (f.goalRatio > 0) {
            std::wprintf(L"(goal <= %.0fx)\n", f.goalRatio);
            if (ratio > f.goalRatio) met = false;
        } else {
            std::wprintf(L"(goal < %.1f s)\n", f.goalSeconds);
            if (r[2] >= f.goalSeconds) met = false;
        }
    }
    return met;
}

bool BenchBeside(const std::wstring& data) {
    std::vector<double> r;
    std::wstring shown = data + L"\\entries-100000";
    std::wprintf(L"\na folder made beside the shown one (100,000 entries shown)\n");
    if (!RunChild(L"--beside \"" + shown + L"\"", r) || r.size() < 5) {
        std::wprintf(L"  measurement failed\n");
        return false;
    }
    std::wprintf(L"  seen and settled in %.3f s (%.2fx the floor; 0.25 s of it is the wait that folds both\n"
                 L"  change sources into one update); folders read again: %.0f (goal 1); list read again: %ls\n",
                 r[2], r[2] / r[1], r[3], r[4] != 0 ? L"yes (goal no)" : L"no");
    return r[3] == 1 && r[4] == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--open") return MeasureOpen(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"--beside") return MeasureBeside(argv[2]);
    std::wstring only = argc == 3 ? argv[2] : L"";
    if (argc < 2 || argc > 3 || (!only.empty() && only != L"start" && only != L"open" && only != L"beside")) {
        std::fwprintf(stderr, L"usage: MainWindowBench.exe <data folder> [start|open|beside]\n");
        return 2;
    }
    std::wstring data = argv[1];
    while (!data.empty() && (data.back() == L'\\' || data.back() == L'/')) data.pop_back();
    bool allMet = true;
    if (only.empty() || only == L"start") allMet = BenchStart() && allMet;
    if (only.empty() || only == L"open") allMet = BenchOpen(data) && allMet;
    if (only.empty() || only == L"beside") allMet = BenchBeside(data) && allMet;
    std::wprintf(L"\n%ls\n", allMet ? L"all goals met" : L"SOME GOALS MISSED");
    return allMet ? 0 : 1;
}
