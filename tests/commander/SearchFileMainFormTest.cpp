// The file search window on real windows and a fixture drive: its design, the search by mask
// and by contained text, duplicates, cancelling and closing during a walk, the status texts,
// and the options kept across a restart. The program itself makes the window hidden.
// needs-focus: keys are posted to the window in the foreground.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "commander/SearchFileMainForm.h"
#include "framework/Application.h"
#include "framework/Clipboard.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/KeyboardState.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

std::vector<std::wstring> LinesOf(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> v) {
    std::sort(v.begin(), v.end());
    return v;
}

RECT BoundsIn(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A search window with its options in a folder of its own, shown, over a fixture drive.
struct SearchWindow : ::testing::Test {
    TempFolder options;
    std::unique_ptr<TSearchFileMainForm> form;
    DriveMapping drive{DRIVE_FIXED};

    void SetUp() override {
        if (!drive.Mapped()) GTEST_SKIP() << drive.Error();
        Open();
    }
    void Open() {
        form = std::make_unique<TSearchFileMainForm>(
            nullptr, TSearchOptionsFile(options / L"SearchFilesProj.ini", options / L"appdata\\SearchFilesProj.ini"));
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form->Handle()) != FALSE; }));
    }
    void Reopen() {
        form.reset();
        Open();
    }
    std::wstring Status() const { return form->StatusBar1->PanelText(0); }
    std::vector<std::wstring> Found() const { return form->reFoundFiles->Lines(); }
    // Clicks "&Cerca" as the user does and waits until the search has ended.
    void Search() {
        PostMessageW(form->btnSearch->Handle(), BM_CLICK, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return !form->Searching() && Status().rfind(L"(", 0) == 0; }, 20000));
    }
    // Makes a file on the drive; its path as the drive shows it.
    std::wstring File(const std::wstring& relative, const std::string& content = "x") {
        drive.Files()->WriteFile(relative, content);
        return drive.Root() + relative;
    }
};

struct ProgramWindows {
    DWORD pid;
    HWND main = nullptr, search = nullptr;
};

BOOL CALLBACK CollectProgramWindows(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<ProgramWindows*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != f->pid) return TRUE;
    std::wstring caption = WindowText(hwnd);
    if (caption == L"Cerca files") f->search = hwnd;
    if (caption.rfind(L"TARVO Commander", 0) == 0 && IsWindowVisible(hwnd)) f->main = hwnd;
    return TRUE;
}

}  // namespace

TEST_F(SearchWindow, HasTheDesignedControlsAndFollowsItsSize) {
    EXPECT_EQ(form->Caption(), L"Cerca files");
    EXPECT_EQ(form->Font().name, L"MS Shell Dlg 2");
    RECT c;
    GetClientRect(form->Handle(), &c);
    EXPECT_EQ(c.right, 362);
    EXPECT_EQ(c.bottom, 318);
    EXPECT_EQ(form->DirectoryBox1->Text(), L"C:\\");
    EXPECT_EQ(form->edFileMask->Text(), L"*.*");
    EXPECT_EQ(form->Label1->Caption(), L"&Percorso");
    EXPECT_EQ(form->Label2->Caption(), L"&Tipo files:");
    EXPECT_EQ(form->chkRecursive->Caption(), L"&Cerca anche nelle sottocartelle");
    EXPECT_TRUE(form->chkRecursive->Checked());
    EXPECT_EQ(form->rbInclude->Caption(), L"&Testo contenuto nel file:");
    EXPECT_TRUE(form->rbInclude->Checked());
    EXPECT_EQ(form->rbExclude->Caption(), L"Non cercare testo:");
    EXPECT_FALSE(form->rbExclude->Checked());
    EXPECT_EQ(form->cbContainText->Text(), L"");
    EXPECT_FALSE(IsWindowVisible(form->chkClearList->Handle()));
    EXPECT_TRUE(form->chkClearList->Checked());
    EXPECT_EQ(form->chkNoDupes->Caption(), L"Ignora duplicati");
    EXPECT_TRUE(form->chkNoDupes->Checked());
    EXPECT_EQ(form->btnSearch->Caption(), L"&Cerca");
    EXPECT_TRUE(form->btnSearch->Default());
    EXPECT_TRUE(form->btnSearch->Enabled());
    EXPECT_EQ(form->btnCancel->Caption(), L"&Annulla");
    EXPECT_TRUE(form->btnCancel->Cancel());
    EXPECT_FALSE(form->btnCancel->Enabled());
    EXPECT_EQ(Status(), L"Pronto");
    SaveScreenshot(form->Handle(), L"search-window");

    struct Bounds {
        fw::TControl* control;
        RECT designed, grown;  // left, top, right, bottom; grown: client 100 wider and 80 higher
    };
    const Bounds table[] = {
        {form->GroupBox1, {4, 6, 357, 145}, {4, 6, 457, 145}},
        {form->DirectoryBox1, {62, 14, 343, 35}, {62, 14, 443, 35}},
        {form->edFileMask, {62, 40, 343, 61}, {62, 40, 443, 61}},
        {form->btnSearch, {190, 160, 265, 185}, {290, 160, 365, 185}},
        {form->btnCancel, {276, 160, 351, 185}, {376, 160, 451, 185}},
        {form->GroupBox2, {4, 190, 357, 295}, {4, 190, 457, 375}},
        {form->reFoundFiles, {6, 12, 343, 99}, {6, 12, 443, 179}},
        {form->chkNoDupes, {24, 167, 158, 184}, {24, 167, 158, 184}},
    };
    auto check = [&](bool grown) {
        for (const auto& b : table) {
            RECT r = BoundsIn(b.control->Handle()), want = grown ? b.grown : b.designed;
            EXPECT_EQ(r.left, want.left) << b.control->Name() << " grown " << grown;
            EXPECT_EQ(r.top, want.top) << b.control->Name() << " grown " << grown;
            EXPECT_EQ(r.right, want.right) << b.control->Name() << " grown " << grown;
            EXPECT_EQ(r.bottom, want.bottom) << b.control->Name() << " grown " << grown;
        }
        RECT bar = BoundsIn(form->StatusBar1->Handle()), client;
        GetClientRect(form->Handle(), &client);
        EXPECT_EQ(bar.bottom, client.bottom);
        EXPECT_EQ(bar.right, client.right);
        RECT combo = BoundsIn(form->cbContainText->Handle());
        EXPECT_EQ(combo.right, grown ? 443 : 343);
    };
    check(false);
    RECT w;
    GetWindowRect(form->Handle(), &w);
    SetWindowPos(form->Handle(), nullptr, 0, 0, w.right - w.left + 100, w.bottom - w.top + 80,
                 SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(20);
    check(true);
    SaveScreenshot(form->Handle(), L"search-window-grown");
    // The dropped list keeps its room when the layout moves the box.
    form->cbContainText->SetItems({L"one", L"two"});
    RECT dropped{};
    SendMessageW(form->cbContainText->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_GT(dropped.bottom - dropped.top, 60);
    SetWindowPos(form->Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(20);
    GetWindowRect(form->Handle(), &w);
    EXPECT_EQ(w.right - w.left, 370);
    EXPECT_EQ(w.bottom - w.top, 343);
    ShowWindow(form->Handle(), SW_MINIMIZE);
    ShowWindow(form->Handle(), SW_RESTORE);
    PumpFor(20);
    RECT after = BoundsIn(form->btnSearch->Handle());
    EXPECT_EQ(after.right - after.left, 75);
}

TEST_F(SearchWindow, AltAndTheUnderlinedLetterReachTheControls) {
    form->BringToFront();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == form->Handle(); }));
    auto press = [&](WORD letter, fw::TControl* expected) {
        RealKey(letter, false, false, true);
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == expected->Handle(); }, 3000))
            << "Alt+" << static_cast<char>(letter) << " focused " << WindowText(GetFocus());
    };
    press('P', form->DirectoryBox1);
    // Letters two controls share move the focus between them.
    press('T', form->edFileMask);
    press('T', form->rbInclude);
    press('T', form->edFileMask);
    press('C', form->chkRecursive);
    press('C', form->btnSearch);
    EXPECT_TRUE(form->chkRecursive->Checked());
    EXPECT_EQ(Status(), L"Pronto");
    // The disabled "&Annulla" and the hidden "C&lear list" take no letter.
    RealKey('A', false, false, true);
    RealKey('L', false, false, true);
    PumpFor(100);
    EXPECT_EQ(GetFocus(), form->btnSearch->Handle());
    EXPECT_TRUE(form->chkClearList->Checked());
}

TEST_F(SearchWindow, AllFilesAreListedOnceWithTheirFullPathsAndCounted) {
    std::vector<std::wstring> all;
    for (const wchar_t* f : {L"a.txt", L"noext", L"sub\\b.doc", L"sub\\deeper\\c.txt", L"Документы\\名前 ü.txt"})
        all.push_back(File(f));
    form->DirectoryBox1->SetText(drive.Root());
    Search();
    EXPECT_EQ(Sorted(Found()), Sorted(all));
    EXPECT_EQ(Status(), L"(5 files trovati)");
    EXPECT_TRUE(form->btnSearch->Enabled());
    EXPECT_FALSE(form->btnCancel->Enabled());
    SaveScreenshot(form->Handle(), L"search-window-found");
    // Only the root folder, and a mask.
    form->chkRecursive->SetChecked(false);
    form->edFileMask->SetText(L"*.TXT");
    Search();
    EXPECT_EQ(Found(), std::vector<std::wstring>{drive.Root() + L"a.txt"});
    EXPECT_EQ(Status(), L"(1 files trovati)");
    form->DirectoryBox1->SetText(drive.Root() + L"no such folder");
    Search();
    EXPECT_TRUE(Found().empty());
    EXPECT_EQ(Status(), L"(0 files trovati)");
}

TEST_F(SearchWindow, TheFoundLinesCanBeSelectedAndCopied) {
    std::vector<std::wstring> all;
    for (const wchar_t* f : {L"one.txt", L"sub\\two.txt", L"Документы\\три.txt"}) all.push_back(File(f));
    form->DirectoryBox1->SetText(drive.Root());
    Search();
    ASSERT_EQ(form->reFoundFiles->ItemCount(), 3);
    ClipboardLock lock;
    SendKeyWithModifiers(form->reFoundFiles->Handle(), 'A', true);
    EXPECT_EQ(form->reFoundFiles->SelCount(), 3);
    SendKeyWithModifiers(form->reFoundFiles->Handle(), 'C', true);
    std::wstring copied = fw::GetClipboardText();
    EXPECT_EQ(Sorted(LinesOf(copied)), Sorted(all));
    EXPECT_EQ(copied.substr(copied.size() - 2), L"\r\n");
    form->reFoundFiles->ClearSelection();
    form->reFoundFiles->SetItemSelected(1, true);
    SendKeyWithModifiers(form->reFoundFiles->Handle(), 'C', true);
    EXPECT_EQ(fw::GetClipboardText(), Found()[1] + L"\r\n");
    // A search that clears the list leaves no stale rows.
    form->edFileMask->SetText(L"one.*");
    Search();
    EXPECT_EQ(form->reFoundFiles->ItemCount(), 1);
    SaveScreenshot(form->Handle(), L"search-window-selected");
}

TEST_F(SearchWindow, IgnoreDuplicatesKeepsEachPathOnceWhenTheListIsNotCleared) {
    for (const wchar_t* f : {L"one.txt", L"two.txt", L"sub\\three.txt"}) File(f);
    form->DirectoryBox1->SetText(drive.Root());
    form->chkClearList->SetChecked(false);
    Search();
    Search();
    EXPECT_EQ(Found().size(), 3u);
    EXPECT_EQ(Status(), L"(3 files trovati)");
    form->chkNoDupes->SetChecked(false);
    Search();
    std::vector<std::wstring> lines = Found();
    EXPECT_EQ(lines.size(), 6u);
    for (const auto& l : lines) EXPECT_EQ(std::count(lines.begin(), lines.end(), l), 2) << l;
    EXPECT_EQ(Status(), L"(6 files trovati)");
    // With the list cleared (the design's default) every search starts afresh.
    form->chkClearList->SetChecked(true);
    Search();
    EXPECT_EQ(Found().size(), 3u);
}

TEST_F(SearchWindow, ContainedTextKeepsOrDropsFilesWithoutRegardToCase) {
    std::wstring upper = File(L"upper.txt", "xx ABC yy"), lower = File(L"sub\\lower.txt", "abc");
    std::wstring none = File(L"none.txt", "nothing here"), zero = File(L"zero.txt", std::string("\0abc", 4));
    std::wstring empty = File(L"empty.txt", "");
    std::wstring locked = File(L"locked.txt", "abc");
    HANDLE hold = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    form->DirectoryBox1->SetText(drive.Root());
    form->cbContainText->SetText(L"abc");
    Search();
    EXPECT_EQ(Sorted(Found()), Sorted({upper, lower}));
    EXPECT_EQ(Status(), L"(2 files trovati)");
    form->rbExclude->SetChecked(true);
    EXPECT_FALSE(form->rbInclude->Checked());
    Search();
    // The locked file is in neither list: it could not be read.
    EXPECT_EQ(Sorted(Found()), Sorted({none, zero, empty}));
    EXPECT_EQ(Status(), L"(3 files trovati)");
    CloseHandle(hold);
    // Each text once in the history, compared without regard to case.
    form->cbContainText->SetText(L"ABC");
    Search();
    form->cbContainText->SetText(L"other");
    Search();
    EXPECT_EQ(form->cbContainText->Items(), (std::vector<std::wstring>{L"abc", L"other"}));
}

TEST_F(SearchWindow, CancellingOrClosingDuringALongWalkKeepsWhatWasFound) {
    for (int d = 0; d < 20; ++d)
        for (int f = 0; f < 100; ++f) File(L"d" + std::to_wstring(d) + L"\\f" + std::to_wstring(f) + L".txt", "");
    const struct {
        const char* how;
        std::function<void(TSearchFileMainForm&)> act;
        bool hidden;
    } cases[] = {
        {"Annulla clicked", [](TSearchFileMainForm& f) { PostMessageW(f.btnCancel->Handle(), BM_CLICK, 0, 0); }, false},
        {"Escape pressed", [](TSearchFileMainForm& f) { PostKey(GetFocus() ? GetFocus() : f.Handle(), VK_ESCAPE); },
         false},
        {"window closed", [](TSearchFileMainForm& f) { PostMessageW(f.Handle(), WM_CLOSE, 0, 0); }, true},
    };
    form->DirectoryBox1->SetText(drive.Root());
    for (const auto& c : cases) {
        form->Show();
        PumpUntil([&] { return GetForegroundWindow() == form->Handle(); }, 2000);
        form->SearchFile1.SetProgressInterval(0);
        auto original = form->SearchFile1.OnFindFile;
        int found = 0;
        form->SearchFile1.OnFindFile = [&](TSearchFiles* s, const std::wstring& p) {
            original(s, p);
            if (++found == 5) c.act(*form);
        };
        form->btnSearch->Click();
        form->SearchFile1.OnFindFile = original;
        EXPECT_EQ(Found().size(), 5u) << c.how;
        EXPECT_LT(found, 2000) << c.how;
        EXPECT_EQ(Status(), L"(5 files trovati)") << c.how;
        EXPECT_TRUE(form->btnSearch->Enabled()) << c.how;
        EXPECT_FALSE(form->btnCancel->Enabled()) << c.how;
        EXPECT_EQ(IsWindowVisible(form->Handle()) == FALSE, c.hidden) << c.how;
    }
}

TEST_F(SearchWindow, StatusNamesWhereTheWalkIsAndSaysReadyAfterAChange) {
    File(L"first.txt");
    std::wstring second = File(L"sub\\second.txt");
    form->DirectoryBox1->SetText(drive.Root());
    auto original = form->SearchFile1.OnFindFile;
    std::wstring shown;
    form->SearchFile1.OnFindFile = [&](TSearchFiles* s, const std::wstring& p) {
        // The status is repainted at most every 50 ms, less often when painting is slow (never
        // after more than a second): let that time pass on this file.
        if (p == second) Sleep(1050);
        original(s, p);
        if (p == second) shown = Status();
    };
    Search();
    EXPECT_EQ(shown, L"Sto cercando in " + second + L"...");
    EXPECT_EQ(Status(), L"(2 files trovati)");
    PostMessageW(form->edFileMask->Handle(), WM_CHAR, L'x', 0);
    ASSERT_TRUE(PumpUntil([&] { return Status() == L"Pronto"; }));
}

TEST_F(SearchWindow, OptionsAndTheHistoryOfTextsSurviveARestart) {
    File(L"a.txt", "first second");
    form->DirectoryBox1->SetText(drive.Root());
    form->edFileMask->SetText(L"*.txt;*.doc");
    form->chkRecursive->SetChecked(false);
    form->chkNoDupes->SetChecked(false);
    form->cbContainText->SetText(L"first");
    Search();
    form->cbContainText->SetText(L"second");
    Search();
    form->rbExclude->SetChecked(true);
    SetWindowPos(form->Handle(), nullptr, 50, 60, 500, 420, SWP_NOZORDER);
    PumpFor(20);
    Reopen();
    EXPECT_EQ(form->DirectoryBox1->Text(), drive.Root());
    EXPECT_EQ(form->edFileMask->Text(), L"*.txt;*.doc");
    EXPECT_FALSE(form->chkRecursive->Checked());
    EXPECT_FALSE(form->chkNoDupes->Checked());
    EXPECT_TRUE(form->chkClearList->Checked());
    EXPECT_TRUE(form->rbExclude->Checked());
    EXPECT_FALSE(form->rbInclude->Checked());
    EXPECT_EQ(form->cbContainText->Text(), L"second");
    EXPECT_EQ(form->cbContainText->Items(), (std::vector<std::wstring>{L"first", L"second"}));
    RECT w;
    GetWindowRect(form->Handle(), &w);
    EXPECT_EQ(w.left, 50);
    EXPECT_EQ(w.top, 60);
    EXPECT_EQ(w.right - w.left, 500);
    EXPECT_EQ(w.bottom - w.top, 420);
    EXPECT_EQ(Status(), L"Pronto");
    // A maximised window opens maximised again.
    ShowWindow(form->Handle(), SW_MAXIMIZE);
    PumpFor(20);
    Reopen();
    EXPECT_TRUE(IsZoomed(form->Handle()));
    ShowWindow(form->Handle(), SW_RESTORE);
    PumpFor(20);
    GetWindowRect(form->Handle(), &w);
    EXPECT_EQ(w.left, 50);
    EXPECT_EQ(w.right - w.left, 500);
}

namespace {

// The main window's topmost toolbar: the program's own, above the panes.
BOOL CALLBACK FindTopToolBar(HWND hwnd, LPARAM lp) {
    auto* top = reinterpret_cast<HWND*>(lp);
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, 64);
    if (lstrcmpiW(cls, TOOLBARCLASSNAMEW) != 0 || !IsWindowVisible(hwnd)) return TRUE;
    RECT r, best;
    GetWindowRect(hwnd, &r);
    if (!*top || (GetWindowRect(*top, &best), r.top < best.top)) *top = hwnd;
    return TRUE;
}

// A button's rectangle in another process's toolbar, read through that process's memory.
bool RemoteButtonRect(HWND toolBar, HANDLE process, int index, RECT& rect) {
    void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return false;
    bool ok = SendMessageW(toolBar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote)) &&
              ReadProcessMemory(process, remote, &rect, sizeof(rect), nullptr);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return ok;
}

}  // namespace

// The real program makes its search window only when the search command first asks for it,
// hidden and owned by the main window, shows it, and writes its options at the end.
TEST(SearchWindowInTheProgram, IsMadeByItsCommandAndWritesItsOptionsAtTheEnd) {
    TempFolder folder;
    std::wstring bin = DosPathOf([] {
        std::wstring b = EnvVar(L"TARVO_BIN_DIR");
        return std::string(b.begin(), b.end());
    }());
    ASSERT_TRUE(CopyFileW((bin + L"\\commander.exe").c_str(), (folder / L"commander.exe").c_str(), FALSE));
    std::wstring exe = folder / L"commander.exe", cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    ProgramWindows found{pi.dwProcessId};
    EXPECT_TRUE(PumpUntil(
        [&] {
            EnumWindows(CollectProgramWindows, reinterpret_cast<LPARAM>(&found));
            return found.main != nullptr && WaitForInputIdle(pi.hProcess, 0) == 0;
        },
        30000));
    HWND top = nullptr;
    if (found.main) {
        // Settled and idle, the program has not made it.
        PumpFor(300);
        EnumWindows(CollectProgramWindows, reinterpret_cast<LPARAM>(&found));
        EXPECT_EQ(found.search, nullptr);
        EnumChildWindows(found.main, FindTopToolBar, reinterpret_cast<LPARAM>(&top));
    }
    // "Cerca files e cartelle" is the main toolbar's eighth button.
    RECT button{};
    EXPECT_TRUE(top && RemoteButtonRect(top, pi.hProcess, 7, button));
    if (top && button.right > button.left) {
        LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        PostMessageW(top, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(top, WM_LBUTTONUP, 0, at);
        EXPECT_TRUE(PumpUntil(
            [&] {
                EnumWindows(CollectProgramWindows, reinterpret_cast<LPARAM>(&found));
                return found.search && IsWindowVisible(found.search);
            },
            30000));
    }
    if (found.search) EXPECT_EQ(GetWindow(found.search, GW_OWNER), found.main);
    if (found.main) PostMessageW(found.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::string ini = ReadFileBytes(folder / L"SearchFilesProj.ini");
    EXPECT_NE(ini.find("edFileMask.Text=*.*"), std::string::npos) << ini;
}
