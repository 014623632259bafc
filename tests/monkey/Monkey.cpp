// The monkey: starts TARVO Commander and sends it random but valid input for a number of
// minutes: clicks on its controls, keys of the lists and trees, typed paths, menu choices, drags
// between panes; the boxes it shows are answered at random, windows of other programs it starts
// are closed. It fails when the program ends with an error or stops answering. The same seed
// gives the same choices, so a failing run can be repeated (tools/monkey.sh).
//
//   monkey.exe --seed S --minutes N --program P:\commander.exe --drives M:,N:
// Every action is written to the standard output; the closing lines start with "monkey:".
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Options {
    unsigned seed = 1;
    double minutes = 2;
    std::wstring program;
    std::vector<std::wstring> drives;  // "M:"
};

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[128] = {};
    GetClassNameW(hwnd, name, 128);
    return name;
}

DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

std::wstring ImageNameOf(DWORD pid) {
    std::wstring name;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return name;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL ok = Process32FirstW(snap, &entry); ok; ok = Process32NextW(snap, &entry)) {
        if (entry.th32ProcessID == pid) {
            name = entry.szExeFile;
            break;
        }
    }
    CloseHandle(snap);
    for (wchar_t& c : name) c = static_cast<wchar_t>(towlower(c));
    return name;
}

// The text of a window of another process, without waiting on a program that does not answer.
std::wstring TextOf(HWND hwnd) {
    wchar_t text[1024] = {};
    DWORD_PTR result = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &result);
    return text;
}

BOOL CALLBACK CollectWindow(HWND h, LPARAM l) {
    reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
    return TRUE;
}

std::vector<HWND> TopWindows() {
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> all;
    EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

bool Shown(HWND hwnd) {
    RECT r{};
    return IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r) && r.right - r.left > 2 && r.bottom - r.top > 2;
}

class Monkey {
public:
    explicit Monkey(Options options) : options_(std::move(options)), random_(options_.seed) {}

    int Run() {
        if (!Start()) return Fail(L"the program did not show its window");
        CollectFolders();
        ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(options_.minutes * 60000);
        while (GetTickCount64() < end) {
            if (!Alive()) return Fail(L"the program ended with exit code " + Hex(exitCode_));
            ++actions_;
            Step();
            Sleep(Pick(10, 60));
            if (!Responding()) return Fail(L"the program stopped answering");
            if (actions_ % 200 == 0) CollectFolders();
        }
        if (!Alive()) return Fail(L"the program ended with exit code " + Hex(exitCode_));
        if (!Responding()) return Fail(L"the program stopped answering");
        Note(L"end: still responding");
        wprintf(L"monkey: seed %u, %d actions in %.1f minutes, the program still responds; %d boxes answered, "
                L"%d clean exits (restarted), %d windows of other programs closed\n",
                options_.seed, actions_, options_.minutes, boxesAnswered_, restarts_, foreignClosed_);
        Stop();
        return 0;
    }

private:
    // ---- the program ----

    bool Start() {
        std::wstring command = L"\"" + options_.program + L"\"";
        std::wstring folder = options_.program.substr(0, options_.program.find_last_of(L'\\') + 1);
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &process_))
            return false;
        Note(L"started the program, process " + std::to_wstring(process_.dwProcessId));
        main_ = nullptr;
        for (int i = 0; i < 600 && !main_; ++i) {
            for (HWND h : TopWindows())
                if (ProcessOf(h) == process_.dwProcessId && Shown(h) && TextOf(h).rfind(L"TARVO Commander", 0) == 0)
                    main_ = h;
            if (!main_) Sleep(100);
        }
        if (!main_) return false;
        // Let the lists read their first folders before the input starts.
        Responding();
        for (HWND edit : PathEdits()) TypePath(edit, RandomFolder());
        return true;
    }

    // False when the program has ended. A clean exit (the user chose "Esci" or closed the
    // window) starts it again; any other exit code is a crash.
    bool Alive() {
        if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) return true;
        GetExitCodeProcess(process_.hProcess, &exitCode_);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
        process_ = {};
        Note(L"the program ended with exit code " + Hex(exitCode_));
        if (exitCode_ != 0) return false;
        ++restarts_;
        return Start();
    }

    // Whether the program answers. One that does not, but keeps using the processor, is busy
    // in a long synchronous operation (under Wine the shell's copy shows no progress window that
    // would answer for it); it is given up on only after 60 s without any work, or after 10
    // minutes in all.
    bool Responding() {
        ULONGLONG started = GetTickCount64(), lastWork = started;
        ULONGLONG cpu = CpuTime();
        for (;;) {
            if (!IsWindow(main_)) return WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0 || Refind();
            DWORD_PTR result = 0;
            if (SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) return true;
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0) return true;
            ULONGLONG now = GetTickCount64(), used = CpuTime();
            if (used != cpu) {
                cpu = used;
                lastWork = now;
                Note(L"the program is busy (" + std::to_wstring((now - started) / 1000) + L" s)");
            }
            if (now - lastWork > 60000 || now - started > 600000) {
                Describe();
                return false;
            }
        }
    }

    ULONGLONG CpuTime() {
        FILETIME created, ended, kernel, user;
        if (!GetProcessTimes(process_.hProcess, &created, &ended, &kernel, &user)) return 0;
        auto value = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
        return value(kernel) + value(user);
    }

    // What the program shows when it stops answering, for the log.
    void Describe() {
        Note(L"main window " + std::wstring(IsWindowEnabled(main_) ? L"enabled" : L"disabled") + L", title \"" +
             TextOf(main_) + L"\"");
        for (HWND h : TopWindows())
            if (ProcessOf(h) == process_.dwProcessId && IsWindowVisible(h))
                Note(L"  window " + ClassOf(h) + L" \"" + TextOf(h) + L"\"");
    }

    bool Refind() {
        for (HWND h : TopWindows())
            if (ProcessOf(h) == process_.dwProcessId && TextOf(h).rfind(L"TARVO Commander", 0) == 0) main_ = h;
        return IsWindow(main_);
    }

    void Stop() {
        if (!process_.hProcess) return;
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, 10000);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }

    int Fail(const std::wstring& what) {
        Note(L"FAILED: " + what);
        wprintf(L"monkey: seed %u, action %d: %ls\n", options_.seed, actions_, what.c_str());
        Stop();
        return 1;
    }

    // ---- one step ----

    void Step() {
        CloseForeignWindows();
        if (HWND menu = OpenMenu()) return AnswerMenu(menu);
        if (HWND box = BoxOfTheProgram()) return AnswerBox(box);
        if (GetForegroundWindow() != main_) SetForegroundWindow(main_);
        GuardPanes();
        int what = Pick(0, 99);
        if (what < 22) return KeysToList();
        if (what < 34) return KeysToTree();
        if (what < 44) return TypePath(RandomOf(PathEdits()), RandomFolder());
        if (what < 62) return ClickSomewhere();
        if (what < 72) return DragBetweenPanes();
        if (what < 79) return MenuChoice();
        if (what < 85) return DragSomewhere();
        return KeysToMain();
    }

    // Windows of the programs it starts (viewers, a command prompt, the about program) would
    // take the input meant for it: they are closed, and ended when they do not close.
    void CloseForeignWindows() {
        static const wchar_t* const kSystem[] = {L"#32769", L"Shell_TrayWnd", L"Progman", L"tooltips_class32",
                                                 L"IME", L"WineSystray"};
        for (HWND h : TopWindows()) {
            DWORD pid = ProcessOf(h);
            if (pid == process_.dwProcessId || pid == GetCurrentProcessId() || !Shown(h)) continue;
            std::wstring cls = ClassOf(h);
            bool system = false;
            for (const wchar_t* s : kSystem) system = system || cls == s;
            if (system) continue;
            int& tries = foreignTries_[h];
            if (tries == 0) {
                ++foreignClosed_;
                Note(L"closing a window of " + ImageNameOf(pid) + L" (" + cls + L")");
            }
            PostMessageW(h, WM_CLOSE, 0, 0);
            if (++tries > 5 && ImageNameOf(pid) != L"explorer.exe") {
                if (HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, pid)) {
                    TerminateProcess(p, 1);
                    CloseHandle(p);
                }
            }
        }
    }

    HWND OpenMenu() {
        for (HWND h : TopWindows())
            if (Shown(h) && (ClassOf(h) == L"#32768" || ClassOf(h) == L"ComboLBox") &&
                ProcessOf(h) == process_.dwProcessId)
                return h;
        return nullptr;
    }

    void AnswerMenu(HWND) {
        if (Pick(0, 3) == 0) return Key(VK_ESCAPE);
        for (int i = Pick(0, 6); i > 0; --i) Key(VK_DOWN);
        if (Pick(0, 4) == 0) Key(VK_RIGHT);
        Key(Pick(0, 5) == 0 ? VK_ESCAPE : VK_RETURN);
        Note(L"menu answered");
    }

    // A dialog of the program (a message box, the shell's confirmations, a window of its own)
    // that is in front of the main window.
    HWND BoxOfTheProgram() {
        for (HWND h : TopWindows()) {
            if (h == main_ || !Shown(h) || ProcessOf(h) != process_.dwProcessId) continue;
            std::wstring cls = ClassOf(h);
            if (cls == L"tooltips_class32" || cls == L"#32768" || cls == L"ComboLBox") continue;
            if (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW && cls != L"#32770") continue;
            return h;
        }
        return nullptr;
    }

    void AnswerBox(HWND box) {
        std::wstring title = TextOf(box);
        if (boxTries_[box] == 0) ++boxesAnswered_;
        if (++boxTries_[box] > 30) {
            Note(L"box \"" + title + L"\" still open: closing it");
            PostMessageW(box, WM_CLOSE, 0, 0);
            return;
        }
        SetForegroundWindow(box);
        std::vector<HWND> buttons, edits;
        for (HWND c : Children(box)) {
            if (!Shown(c) || !IsWindowEnabled(c)) continue;
            std::wstring cls = ClassOf(c);
            if (cls == L"Button") buttons.push_back(c);
            if (cls == L"Edit") edits.push_back(c);
        }
        if (!edits.empty() && Pick(0, 2) == 0) {
            ClickIn(RandomOf(edits), false);
            TypeText(RandomName());
        }
        int how = Pick(0, 9);
        if (how == 0 || buttons.empty()) {
            Key(VK_ESCAPE);
            Note(L"box \"" + title + L"\": Escape");
        } else if (how == 1) {
            Key(VK_RETURN);
            Note(L"box \"" + title + L"\": Enter");
        } else {
            HWND b = RandomOf(buttons);
            Note(L"box \"" + title + L"\": button \"" + TextOf(b) + L"\"");
            ClickIn(b, false);
        }
    }

    // ---- the main window's controls ----

    std::vector<HWND> ControlsOf(const wchar_t* cls) {
        std::vector<HWND> found;
        for (HWND c : Children(main_))
            if (Shown(c) && ClassOf(c) == cls) found.push_back(c);
        return found;
    }

    // The path edits: the edits of the main window that hold a path, not a label's in-place edit.
    std::vector<HWND> PathEdits() {
        std::vector<HWND> found;
        for (HWND c : ControlsOf(L"Edit")) {
            std::wstring parent = ClassOf(GetParent(c));
            if (parent != L"SysListView32" && parent != L"SysTreeView32") found.push_back(c);
        }
        return found;
    }

    // Keeps the panes on the fixture drives most of the time; C: is read-only for the run, so
    // this is for the input to be useful, not for safety.
    void GuardPanes() {
        for (HWND edit : PathEdits()) {
            std::wstring text = TextOf(edit);
            if (OnFixtureDrive(text) || Pick(0, 4) == 0) continue;
            Note(L"pane at \"" + text + L"\": back to a fixture drive");
            TypePath(edit, RandomFolder());
        }
    }

    bool OnFixtureDrive(const std::wstring& path) {
        for (const std::wstring& d : options_.drives)
            if (path.size() >= 2 && towupper(path[0]) == towupper(d[0]) && path[1] == L':') return true;
        return false;
    }

    void KeysToList() {
        std::vector<HWND> lists = ControlsOf(L"SysListView32");
        if (lists.empty()) return;
        HWND list = RandomOf(lists);
        ClickIn(list, Pick(0, 5) == 0);
        SelectSomething(list);
        static const WORD kKeys[] = {VK_UP,   VK_DOWN,   VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_RETURN, VK_BACK,
                                     VK_F2,   VK_DELETE, 'C',     'X',    'V',      'R',     'A',       VK_INSERT,
                                     VK_SPACE, VK_F5,    VK_F6,   VK_F7,  VK_F8,    VK_APPS, VK_TAB,    'N'};
        int count = Pick(1, 4);
        for (int i = 0; i < count; ++i) {
            WORD vk = RandomOf(std::vector<WORD>(std::begin(kKeys), std::end(kKeys)));
            bool letter = vk >= 'A' && vk <= 'Z';
            bool ctrl = letter ? Pick(0, 3) != 0 : Pick(0, 7) == 0;
            bool shift = Pick(0, 7) == 0;
            Note(L"list key " + KeyName(vk, ctrl, shift, false));
            KeyTo(list, vk, ctrl, shift);
            if (vk == VK_F2 && !ctrl && !shift) EditLabel();
        }
    }

    void KeysToTree() {
        std::vector<HWND> trees = ControlsOf(L"SysTreeView32");
        if (trees.empty()) return;
        HWND tree = RandomOf(trees);
        ClickIn(tree, Pick(0, 6) == 0);
        SelectSomething(tree);
        static const WORD kKeys[] = {VK_UP,     VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_RETURN, VK_F2,
                                     VK_DELETE, 'C',     'X',     'V',      VK_ADD,  VK_SUBTRACT, VK_APPS, VK_F5};
        int count = Pick(1, 4);
        for (int i = 0; i < count; ++i) {
            WORD vk = RandomOf(std::vector<WORD>(std::begin(kKeys), std::end(kKeys)));
            bool ctrl = (vk >= 'A' && vk <= 'Z') ? Pick(0, 3) != 0 : Pick(0, 9) == 0;
            Note(L"tree key " + KeyName(vk, ctrl, false, false));
            KeyTo(tree, vk, ctrl, false);
            if (vk == VK_F2 && !ctrl) EditLabel();
        }
    }

    // A click lands on empty room as often as on an entry: move the selection onto one, as a
    // user does before pressing a key for it.
    void SelectSomething(HWND control) {
        if (Pick(0, 3) == 0) return;
        KeyTo(control, Pick(0, 1) ? VK_HOME : VK_END, false, false);
        for (int i = Pick(0, 5); i > 0; --i) KeyTo(control, VK_DOWN, false, false);
        if (Pick(0, 4) == 0) KeyTo(control, VK_DOWN, false, true);
    }

    // An in-place edit that may have opened: type a name and end it one way or the other.
    void EditLabel() {
        Sleep(100);
        Responding();
        TypeText(RandomName());
        Key(Pick(0, 3) == 0 ? VK_ESCAPE : VK_RETURN);
    }

    void KeysToMain() {
        static const WORD kKeys[] = {VK_F1, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
                                     VK_TAB, 'R', 'F', 'E'};
        WORD vk = RandomOf(std::vector<WORD>(std::begin(kKeys), std::end(kKeys)));
        bool ctrl = Pick(0, 2) == 0, shift = Pick(0, 5) == 0;
        Note(L"main key " + KeyName(vk, ctrl, shift, false));
        Key(vk, ctrl, shift);
    }

    void MenuChoice() {
        Note(L"main menu");
        Key(VK_F10);
        for (int i = Pick(0, 3); i > 0; --i) Key(VK_RIGHT);
        Key(VK_DOWN);
        for (int i = Pick(0, 8); i > 0; --i) Key(VK_DOWN);
        Key(Pick(0, 4) == 0 ? VK_ESCAPE : VK_RETURN);
    }

    void ClickSomewhere() {
        std::vector<HWND> controls;
        for (HWND c : Children(main_))
            if (Shown(c)) controls.push_back(c);
        if (controls.empty()) return;
        HWND c = RandomOf(controls);
        int how = Pick(0, 9);
        Note(L"click (" + std::to_wstring(how) + L") in " + ClassOf(c));
        if (how < 6) ClickIn(c, false);
        else if (how < 8) ClickIn(c, true);
        else RightClickIn(c);
    }

    void DragBetweenPanes() {
        std::vector<HWND> lists = ControlsOf(L"SysListView32"), trees = ControlsOf(L"SysTreeView32");
        if (lists.empty()) return;
        HWND from = RandomOf(lists);
        std::vector<HWND> targets = lists;
        targets.insert(targets.end(), trees.begin(), trees.end());
        HWND to = RandomOf(targets);
        Note(L"drag from a list to a " + ClassOf(to));
        Drag(PointOnAnEntry(from), RandomPointIn(to), Pick(0, 4) == 0);
    }

    void DragSomewhere() {
        RECT r{};
        GetWindowRect(main_, &r);
        POINT a{Pick(r.left, r.right - 1), Pick(r.top, r.bottom - 1)};
        POINT b{Pick(r.left, r.right - 1), Pick(r.top, r.bottom - 1)};
        Note(L"drag in the window");
        Drag(a, b, false);
    }

    // ---- input ----

    void TypePath(HWND edit, const std::wstring& path) {
        if (!edit) return;
        Note(L"type path \"" + path + L"\"");
        ClickIn(edit, false);
        Key(VK_END);
        Key(VK_HOME, false, true);
        TypeText(path);
        Key(VK_RETURN);
    }

    void TypeText(const std::wstring& text) {
        std::vector<INPUT> in;
        for (wchar_t c : text) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wScan = c;
            i.ki.dwFlags = KEYEVENTF_UNICODE;
            in.push_back(i);
            i.ki.dwFlags |= KEYEVENTF_KEYUP;
            in.push_back(i);
        }
        if (!in.empty()) SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    }

    void Key(WORD vk, bool ctrl = false, bool shift = false, bool alt = false) {
        std::vector<INPUT> in;
        auto add = [&](WORD k, bool up) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = k;
            i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(k, MAPVK_VK_TO_VSC));
            i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            in.push_back(i);
        };
        if (ctrl) add(VK_CONTROL, false);
        if (shift) add(VK_SHIFT, false);
        if (alt) add(VK_MENU, false);
        add(vk, false);
        add(vk, true);
        if (alt) add(VK_MENU, true);
        if (shift) add(VK_SHIFT, true);
        if (ctrl) add(VK_CONTROL, true);
        SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
        Sleep(15);
    }

    // The cursor is put in place first, as the test helpers do: Wine takes button events at
    // the cursor's position.
    // A key for one control whichever has the focus (a click on a list gives it to the pane's
    // path edit). The modifiers are real key presses, taken by the program before the key, so
    // they read as held while it handles the key.
    void KeyTo(HWND control, WORD vk, bool ctrl, bool shift) {
        std::vector<WORD> modifiers;
        if (ctrl) modifiers.push_back(VK_CONTROL);
        if (shift) modifiers.push_back(VK_SHIFT);
        for (WORD m : modifiers) KeyEvent(m, false);
        if (!modifiers.empty()) Settle();
        UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
        PostMessageW(control, WM_KEYDOWN, vk, 1 | (scan << 16));
        PostMessageW(control, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
        Settle();
        for (WORD m : modifiers) KeyEvent(m, true);
    }

    void KeyEvent(WORD vk, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &i, sizeof(INPUT));
    }

    void Mouse(DWORD flags, POINT at) {
        SetCursorPos(at.x, at.y);
        INPUT i{};
        i.type = INPUT_MOUSE;
        i.mi.dwFlags = flags ? flags : MOUSEEVENTF_MOVE;
        SendInput(1, &i, sizeof(INPUT));
    }

    POINT RandomPointIn(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        int left = r.left + 1, top = r.top + 1;
        return {Pick(left, std::max(left, static_cast<int>(r.right) - 2)),
                Pick(top, std::max(top, static_cast<int>(r.bottom) - 2))};
    }

    // The first rows and columns of a list, where its entries are.
    POINT PointOnAnEntry(HWND list) {
        RECT r{};
        GetWindowRect(list, &r);
        int width = std::max(4, static_cast<int>(r.right - r.left) / 4);
        int height = std::max(4, std::min(160, static_cast<int>(r.bottom - r.top) - 4));
        return {r.left + 2 + Pick(0, width), r.top + 2 + Pick(0, height)};
    }

    void ClickIn(HWND hwnd, bool twice) {
        POINT at = RandomPointIn(hwnd);
        Mouse(0, at);
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            Mouse(MOUSEEVENTF_LEFTDOWN, at);
            Mouse(MOUSEEVENTF_LEFTUP, at);
        }
        Settle();
    }

    // Input is queued: give the program the time to take it, so that the keys after a click go
    // where the click put the focus.
    void Settle() {
        Sleep(80);
        DWORD_PTR result = 0;
        if (IsWindow(main_)) SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
    }

    void RightClickIn(HWND hwnd) {
        POINT at = RandomPointIn(hwnd);
        Mouse(0, at);
        Mouse(MOUSEEVENTF_RIGHTDOWN, at);
        Mouse(MOUSEEVENTF_RIGHTUP, at);
        Sleep(30);
    }

    void Drag(POINT from, POINT to, bool right) {
        Mouse(0, from);
        Mouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, from);
        Sleep(20);
        const int steps = 8;
        for (int s = 1; s <= steps; ++s) {
            Mouse(0, {from.x + (to.x - from.x) * s / steps, from.y + (to.y - from.y) * s / steps});
            Sleep(15);
        }
        Mouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, to);
        Sleep(30);
    }

    // ---- random choices ----

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    template <class T>
    T RandomOf(const std::vector<T>& items) {
        return items.empty() ? T{} : items[static_cast<size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
    }

    // A name as a user types it; now and then one the rules must refuse or treat with care.
    std::wstring RandomName() {
        static const wchar_t* const kOdd[] = {L"a*b",  L"what?.txt", L"con",      L"sub\\name", L"dot.",
                                              L"..",   L" lead",     L"trail ",   L"a:b",       L"\u00e8\u4e2d.txt",
                                              L"New Folder", L"x|y", L"quote\"s"};
        if (Pick(0, 5) == 0) return RandomOf(std::vector<std::wstring>(std::begin(kOdd), std::end(kOdd)));
        static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789 _-";
        std::wstring name;
        for (int i = Pick(5, 12); i > 0; --i) name += kLetters[Pick(0, static_cast<int>(wcslen(kLetters)) - 1)];
        if (Pick(0, 2) == 0) name += L".txt";
        return name;
    }

    std::wstring RandomFolder() {
        if (Pick(0, 9) == 0) {
            static const wchar_t* const kOdd[] = {L"\\missing\\", L"\\\\", L"\\..\\..\\", L"", L"\\a*\\"};
            std::wstring drive = RandomOf(options_.drives);
            return drive + RandomOf(std::vector<std::wstring>(std::begin(kOdd), std::end(kOdd)));
        }
        return RandomOf(folders_);
    }

    void CollectFolders() {
        folders_.clear();
        for (const std::wstring& d : options_.drives) Walk(d + L"\\", 0);
    }

    void Walk(const std::wstring& folder, int depth) {
        folders_.push_back(folder);
        if (depth > 4 || folders_.size() > 500) return;
        WIN32_FIND_DATAW fd;
        HANDLE find = FindFirstFileW((folder + L"*").c_str(), &fd);
        if (find == INVALID_HANDLE_VALUE) return;
        do {
            std::wstring name = fd.cFileName;
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
                Walk(folder + name + L"\\", depth + 1);
        } while (FindNextFileW(find, &fd));
        FindClose(find);
    }

    // ---- log ----

    static std::wstring Hex(DWORD v) {
        wchar_t text[16];
        swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(v));
        return text;
    }

    static std::wstring KeyName(WORD vk, bool ctrl, bool shift, bool alt) {
        std::wstring name = std::wstring(ctrl ? L"Ctrl+" : L"") + (shift ? L"Shift+" : L"") + (alt ? L"Alt+" : L"");
        wchar_t code[16];
        swprintf(code, 16, L"0x%02X", vk);
        return name + code;
    }

    void Note(const std::wstring& what) {
        wprintf(L"%6d %ls\n", actions_, what.c_str());
        fflush(stdout);
    }

    Options options_;
    std::mt19937 random_;
    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    DWORD exitCode_ = 0;
    int actions_ = 0, restarts_ = 0, foreignClosed_ = 0, boxesAnswered_ = 0;
    std::map<HWND, int> foreignTries_, boxTries_;
    std::vector<std::wstring> folders_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::wstring name = argv[i], value = argv[i + 1];
        if (name == L"--seed") options.seed = static_cast<unsigned>(wcstoul(value.c_str(), nullptr, 10));
        else if (name == L"--minutes") options.minutes = wcstod(value.c_str(), nullptr);
        else if (name == L"--program") options.program = value;
        else if (name == L"--drives") {
            for (size_t at = 0; at < value.size();) {
                size_t comma = value.find(L',', at);
                if (comma == std::wstring::npos) comma = value.size();
                if (comma > at) options.drives.push_back(value.substr(at, comma - at));
                at = comma + 1;
            }
        }
    }
    if (options.program.empty() || options.drives.empty()) {
        fwprintf(stderr, L"usage: monkey.exe --seed S --minutes N --program PATH --drives M:,N:\n");
        return 2;
    }
    return Monkey(options).Run();
}
