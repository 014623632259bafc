// The shell helpers on real files, fixture drives and the shell's own operations.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include "explorer/Language.h"
#include "explorer/MessageBoxes.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

// Names the shell must take as they are: spaces, ampersand, percent signs, quotes, non-ANSI.
const std::wstring kOddName = L"a b & 100%PATH% 'q' \u00e8\u4e2d\u6587";

class ShellHelpers : public testing::Test {
protected:
    void SetUp() override {
        TreeMessageLanguage = lnEnglish;
        ListMessageLanguage = lnEnglish;
        LoadTreeMessages();
        LoadListMessages();
    }
};

std::wstring SystemText(DWORD code) {
    wchar_t* buffer = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = buffer ? buffer : L"";
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return text;
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

TEST_F(ShellHelpers, MessageBoxKinds) {
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"bad", IDOK).Expect(L"Warning", L"careful", IDOK);
    boxes.Expect(L"Confirm", L"sure?", IDYES).Expect(L"Confirm", L"really?", IDNO);
    ShowErrorBox(L"bad");
    ShowWarningBox(L"careful");
    EXPECT_TRUE(ShowConfirmBox(L"sure?"));
    EXPECT_FALSE(ShowConfirmBox(L"really?"));
    ASSERT_EQ(boxes.Seen().size(), 4u);
    EXPECT_EQ(boxes.Seen()[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(boxes.Seen()[1].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(boxes.Seen()[2].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(ShellHelpers, ExecuteFileFailuresShowTheErrorBox) {
    TempFolder tmp;
    const std::wstring missing = tmp / L"missing file.txt";
    const std::wstring unassociated = tmp.WriteFile(L"no program.zzqq", "x");
    const struct {
        std::wstring operation, file;
    } cases[] = {{L"open", missing}, {L"open", unassociated}, {L"print", missing}};
    for (const auto& c : cases) {
        DialogExpectations boxes;
        boxes.Expect(L"Error", L"", IDOK);
        int result = ExecuteFile(c.operation, c.file, L"", L"", SW_SHOWNORMAL);
        EXPECT_LE(result, 32) << c.file;
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, L"ERROR - Can't " + c.operation + L" file " + c.file);
        EXPECT_EQ(boxes.Seen()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
}

TEST_F(ShellHelpers, ExecuteFileTextsFollowTheLanguage) {
    ListMessageLanguage = lnItalian;
    LoadListMessages();
    TempFolder tmp;
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"", IDOK);
    ExecuteFile(L"open", tmp / L"x.txt", L"", L"", SW_SHOWNORMAL);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, Msg(msgCantPrefix) + L"open" + Msg(msgFileWord) + tmp / L"x.txt");
    EXPECT_NE(Msg(msgCantPrefix), L"ERROR - Can't ");
}

TEST_F(ShellHelpers, ExecuteFileStartsAnOddlyNamedFileAsOneItem) {
    // A copy of this test program under an awkward name, asked to write its test report: the
    // report appears only if the shell started exactly that file with those parameters.
    // Wine's shell expands %VARIABLE% in the names it starts (Windows does not), so the name
    // has a lone percent sign here.
    TempFolder tmp;
    const std::wstring program = tmp / L"a b & 50% 'q' \u00e8\u4e2d\u6587.exe";
    ASSERT_TRUE(CopyFileW(ThisProgram().c_str(), program.c_str(), TRUE));
    const std::wstring report = tmp / L"report.xml";
    int result = ExecuteFile(L"open", program, L"--gtest_filter=-* \"--gtest_output=xml:" + report + L"\"",
                             tmp.Path(), SW_HIDE);
    EXPECT_GT(result, 32);
    EXPECT_TRUE(PumpUntil([&] { return FileExists(report); }, 30000));
    // Let the copy end before its folder goes.
    PumpUntil([&] { return DeleteFileW(program.c_str()) != 0; }, 30000);
}

TEST_F(ShellHelpers, ExecuteFileNeverHandsANameToACommandInterpreter) {
    TempFolder tmp;
    const std::wstring injected = tmp / L"x\" & echo hacked > \"hacked.txt";
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"hacked", IDOK);
    EXPECT_LE(ExecuteFile(L"open", injected, L"", tmp.Path(), SW_HIDE), 32);
    EXPECT_FALSE(FileExists(tmp / L"hacked.txt"));
}

TEST_F(ShellHelpers, PropertiesErrorsShowTheirTextsInAPlainBox) {
    fw::Application().SetTitle(L"TARVO Commander");
    const struct {
        DWORD code;
        std::wstring text;
    } cases[] = {
        {2, L"The specified file was not found."},
        {3, L"The specified path was not found."},
        {5, L"Access denied"},
        {8, L"Not enough memory for this operation"},
        {32, L"Sharing violation"},
        {1155, L"There is no application associated with the given filename extension."},
        {1156, L"The DDE transaction failed."},
        {1157, L"DLL not found"},
        {1223, L"The function prompted the user for the location of the application, but the user cancelled the "
               L"request."},
    };
    for (const auto& c : cases) {
        DialogExpectations boxes;
        boxes.Expect(L"TARVO Commander", c.text, IDOK);
        ReportPropertiesError(c.code);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, c.text);
        EXPECT_EQ(boxes.Seen()[0].flags, static_cast<UINT>(MB_OK));
    }
    // Any other code shows nothing (an unexpected box would fail here).
    ReportPropertiesError(87);
    ReportPropertiesError(0);
}

TEST_F(ShellHelpers, PropertiesOfAMissingFileShowOnlyTheTableText) {
    // Windows answers with "file not found"; Wine cannot show the sheet at all (code 87, no
    // text). Either way no box of the shell's own may come up, only ours.
    fw::Application().SetTitle(L"TARVO Commander");
    TempFolder tmp;
    std::vector<fw::DialogRequest> seen;
    fw::DialogHandler previous = fw::SetDialogHandler([&](fw::DialogRequest& r) -> std::optional<int> {
        seen.push_back(r);
        return IDOK;
    });
    {
        ShellDialogAnswers shellBoxes;
        ShowFileProperties(tmp / L"missing.txt");
    }
    fw::SetDialogHandler(previous);
    for (const auto& r : seen) {
        EXPECT_EQ(r.caption, L"TARVO Commander");
        EXPECT_EQ(r.text, L"The specified file was not found.");
    }
}

TEST_F(ShellHelpers, CheckTargetExists) {
    TempFolder tmp;
    const std::wstring file = tmp.WriteFile(kOddName + L".txt", "x");
    const std::wstring folder = tmp.MakeFolder(L"sub folder");
    const std::wstring hidden = tmp.WriteFile(L"secret.txt", "x");
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    const struct {
        std::wstring path, shown;
    } cases[] = {
        {AppendNul(file), kOddName + L".txt"},
        {folder + L"\\", L"sub folder"},
        {hidden, L"secret.txt"},
    };
    for (const auto& c : cases) {
        DialogExpectations boxes;
        boxes.Expect(L"Error", L"", IDOK);
        EXPECT_TRUE(CheckTargetExists(c.path));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, L"\"" + c.shown + L"\" already exists !");
    }
    EXPECT_FALSE(CheckTargetExists(tmp / L"nothing.txt"));
    EXPECT_FALSE(CheckTargetExists(tmp / L"*.txt"));
    EXPECT_FALSE(CheckTargetExists(tmp / L"secre?.txt"));
    EXPECT_FALSE(CheckTargetExists(AppendNul(tmp / L"nothing.txt")));
}

TEST_F(ShellHelpers, CheckDriveReadyWithAnInvalidLetter) {
    for (wchar_t letter : {L'1', L'\0', L'\\', L'[', L'\u00e8'}) {
        {
            DialogExpectations boxes;
            boxes.Expect(L"Error", L"Not a valid Drive ID", IDOK)
                .Expect(L"Warning", L"There is no disk in Drive or Drive is not ready", IDOK);
            EXPECT_FALSE(CheckDriveReady(letter, true)) << static_cast<int>(letter);
        }
        DialogExpectations quiet;
        quiet.Expect(L"Error", L"Not a valid Drive ID", IDOK);
        EXPECT_FALSE(CheckDriveReady(letter, false));
    }
}

TEST_F(ShellHelpers, CheckDriveReadyOnFixtureDrives) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    DriveMapping fixed(DRIVE_FIXED);
    DriveMapping cdrom(DRIVE_CDROM, false);
    ASSERT_TRUE(fixed.Mapped()) << fixed.Error();
    ASSERT_TRUE(cdrom.Mapped()) << cdrom.Error();
    const UINT before = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    EXPECT_TRUE(CheckDriveReady(fixed.Letter(), true));
    EXPECT_TRUE(CheckDriveReady(static_cast<wchar_t>(towlower(fixed.Letter())), true));
    {
        DialogExpectations boxes;
        boxes.Expect(L"Warning", L"There is no disk in Drive or Drive is not ready", IDOK);
        EXPECT_FALSE(CheckDriveReady(static_cast<wchar_t>(towlower(cdrom.Letter())), true));
        EXPECT_EQ(boxes.Seen()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    }
    EXPECT_FALSE(CheckDriveReady(cdrom.Letter(), false));
    // The critical-error mode is back as it was.
    EXPECT_EQ(GetErrorMode(), static_cast<UINT>(SEM_NOOPENFILEERRORBOX));
    SetErrorMode(before);
}

TEST_F(ShellHelpers, DiskSizeAndFreeOnFixtureDrives) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    DriveMapping fixed(DRIVE_FIXED);
    DriveMapping cdrom(DRIVE_CDROM, false);
    ASSERT_TRUE(fixed.Mapped()) << fixed.Error();
    ASSERT_TRUE(cdrom.Mapped()) << cdrom.Error();
    ULARGE_INTEGER freeToUser{}, total{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(fixed.Root().c_str(), &freeToUser, &total, nullptr));
    const std::wstring lower = std::wstring(1, static_cast<wchar_t>(towlower(fixed.Letter()))) + L":\\some\\file";
    EXPECT_EQ(DiskSizeKB(fixed.Root()), static_cast<int64_t>(total.QuadPart / 1024));
    EXPECT_EQ(DiskSizeKB(lower), static_cast<int64_t>(total.QuadPart / 1024));
    EXPECT_GT(DiskSizeKB(fixed.Root()), 0);
    // Free space moves with other tests writing; it stays within the drive's size.
    EXPECT_GT(DiskFreeKB(lower), 0);
    EXPECT_LE(DiskFreeKB(lower), DiskSizeKB(lower));
    for (const std::wstring& unreadable : {cdrom.Root(), std::wstring(L"1:\\"), std::wstring(), std::wstring(L"\\\\x\\y")}) {
        EXPECT_EQ(DiskSizeKB(unreadable), 0) << unreadable;
        EXPECT_EQ(DiskFreeKB(unreadable), 0) << unreadable;
    }
}

TEST_F(ShellHelpers, AddNetConnectionFailureShowsTheSystemText) {
    const std::wstring remote = L"\\\\no-such-host.invalid\\share";
    DWORD result = 0;
    {
        DialogExpectations boxes;
        boxes.Expect(L"Errore di connessione", L"Impossibile connettere a causa di un errore:\r\n", IDOK);
        result = AddNetConnection(L"Q:", remote, true, false);
        EXPECT_NE(result, static_cast<DWORD>(NO_ERROR));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, L"Impossibile connettere a causa di un errore:\r\n" + SystemText(result));
        EXPECT_FALSE(SystemText(result).empty());
        EXPECT_EQ(boxes.Seen()[0].flags & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    }
    // Without messages: the same result, no box.
    EXPECT_EQ(AddNetConnection(L"Q:", remote, false, true), result);
}

TEST_F(ShellHelpers, GetShellFolder) {
    wchar_t windows[MAX_PATH], system[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(GetShellFolder(sfWindows), AddBackslash(windows));
    EXPECT_EQ(GetShellFolder(sfSystem), AddBackslash(system));
    for (int kind = sfDesktop; kind <= sfSystem; ++kind) {
        std::wstring folder = GetShellFolder(static_cast<ShellFolderKind>(kind));
        if (!folder.empty()) {
            EXPECT_EQ(folder.back(), L'\\') << kind;
        }
    }
    wchar_t desktop[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
    EXPECT_EQ(lstrcmpiW(GetShellFolder(sfDesktop).c_str(), AddBackslash(desktop).c_str()), 0);
}

TEST_F(ShellHelpers, BrowseForFolderAnsweredThroughTheSeam) {
    HWND owner = reinterpret_cast<HWND>(0x1234);
    std::wstring path = L"C:\\start\\";
    {
        DialogExpectations boxes;
        boxes.Expect(L"BrowseForFolder", L"", IDOK, L"C:\\picked " + kOddName);
        EXPECT_TRUE(BrowseForFolder(owner, path, brNetwork, false));
        EXPECT_EQ(path, L"C:\\picked " + kOddName + L"\\");
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].kind, fw::DialogRequest::Kind::ShellDialog);
        EXPECT_EQ(boxes.Seen()[0].owner, owner);
        EXPECT_EQ(boxes.Seen()[0].caption, L"Please specify a directory");
    }
    {
        DialogExpectations boxes;
        boxes.Expect(L"BrowseForFolder", L"", IDOK, L"D:\\");
        EXPECT_TRUE(BrowseForFolder(owner, path, brDesktop, true));
        EXPECT_EQ(path, L"D:\\");
    }
    // Cancelled, or a pick without a file-system path: the path stays.
    {
        DialogExpectations boxes;
        boxes.Expect(L"BrowseForFolder", L"", IDCANCEL).Expect(L"BrowseForFolder", L"", IDOK, L"");
        EXPECT_FALSE(BrowseForFolder(owner, path, brNone, false));
        EXPECT_FALSE(BrowseForFolder(owner, path, brNone, false));
        EXPECT_EQ(path, L"D:\\");
    }
}

TEST_F(ShellHelpers, IconIndexesComeFromTheSystemSmallImageList) {
    TempFolder tmp;
    SHFILEINFOW info{};
    auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ASSERT_NE(list, nullptr);
    const int count = ImageList_GetImageCount(list);
    const int closed = SmallIconIndex(tmp.Path());
    const int open = OpenIconIndex(tmp.Path());
    EXPECT_GE(closed, 0);
    EXPECT_GE(open, 0);
    EXPECT_NE(closed, open);
    EXPECT_LT(closed, ImageList_GetImageCount(list));
    EXPECT_LT(open, ImageList_GetImageCount(list));
    EXPECT_GE(count, 1);
    EXPECT_GE(SmallIconIndex(tmp.WriteFile(kOddName + L".txt", "x")), 0);
}

TEST_F(ShellHelpers, FormatFileTimeShowsLocalTime) {
    SYSTEMTIME local{2007, 12, 1, 24, 9, 5, 7, 0};
    FILETIME localFile{}, utc{};
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localFile));
    ASSERT_TRUE(LocalFileTimeToFileTime(&localFile, &utc));
    wchar_t dateSep[8], timeSep[8];
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, dateSep, 8);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, timeSep, 8);
    const std::wstring d = dateSep, t = timeSep;
    EXPECT_EQ(FormatFileTime(utc, L"dd.MM.yy", L"h:mm"), L"24.12.07 9" + t + L"05");
    EXPECT_EQ(FormatFileTime(utc, L"yyyy-MM-dd", L"hh:mm:ss"), L"2007-12-24 09" + t + L"05" + t + L"07");
    EXPECT_EQ(FormatFileTime(utc, L"MM/dd/yyyy", L"h:mm:ss AM/PM"),
              L"12" + d + L"24" + d + L"2007 9" + t + L"05" + t + L"07 AM");
    // Far from today's dates still format.
    for (WORD year : {1700, 1979, 2101, 9999}) {
        SYSTEMTIME distant{year, 6, 0, 15, 12, 0, 0, 0};
        FILETIME farLocal{}, farUtc{};
        ASSERT_TRUE(SystemTimeToFileTime(&distant, &farLocal));
        ASSERT_TRUE(LocalFileTimeToFileTime(&farLocal, &farUtc));
        EXPECT_EQ(FormatFileTime(farUtc, L"yyyy-MM-dd", L"hh:mm"), std::to_wstring(year) + L"-06-15 12" + t + L"00");
    }
    // A time no calendar can hold gives no text rather than garbage.
    FILETIME invalid{0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(FormatFileTime(invalid, L"dd/MM/yyyy", L"hh:mm"), L"");
}

TEST_F(ShellHelpers, IsWinNT51MatchesThePlatform) {
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof(v);
    using Fn = LONG(WINAPI*)(OSVERSIONINFOW*);
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    ASSERT_NE(fn, nullptr);
    ASSERT_EQ(fn(&v), 0);
    EXPECT_EQ(IsWinNT51(), IsWinNT51Version(v.dwPlatformId, v.dwMajorVersion, v.dwMinorVersion));
}

TEST(SharedState, OperationKindsAndTheirShellCodes) {
    EXPECT_EQ(ClipOperation, 0);
    EXPECT_EQ(DragOperation, 0);
    EXPECT_EQ(OperationTable[0], static_cast<UINT>(FO_COPY));
    EXPECT_EQ(OperationTable[1], static_cast<UINT>(FO_DELETE));
    EXPECT_EQ(OperationTable[2], static_cast<UINT>(FO_MOVE));
    EXPECT_EQ(OperationTable[3], static_cast<UINT>(FO_RENAME));
}

// The shell's own operations on a fixture folder, with its confirmations answered.
class ShellFileOperations : public ShellHelpers {
protected:
    TempFolder tmp;
    std::wstring Name(const std::wstring& suffix) const { return kOddName + suffix; }
};

TEST_F(ShellFileOperations, CopyAListOfPathsIntoAFolder) {
    const std::wstring a = tmp.WriteFile(Name(L" one.txt"), "first");
    const std::wstring b = tmp.WriteFile(Name(L" two.txt"), "second");
    const std::wstring dest = tmp.MakeFolder(L"dest & 50%");
    ShellDialogAnswers shellBoxes;
    EXPECT_TRUE(ShellFileOperation(OperationTable[0], AppendNul(a) + AppendNul(b), dest));
    EXPECT_EQ(ReadFileBytes(dest + L"\\" + Name(L" one.txt")), "first");
    EXPECT_EQ(ReadFileBytes(dest + L"\\" + Name(L" two.txt")), "second");
    EXPECT_TRUE(FileExists(a));
    EXPECT_TRUE(FileExists(b));
}

TEST_F(ShellFileOperations, CopyOntoAnExistingFileAskedAndRefused) {
    const std::wstring a = tmp.WriteFile(Name(L".txt"), "new");
    const std::wstring dest = tmp.MakeFolder(L"dest");
    tmp.WriteFile(L"dest\\" + Name(L".txt"), "old");
    ShellDialogAnswers shellBoxes;
    shellBoxes.Expect(L"Confirm file overwrite", IDNO);
    EXPECT_FALSE(ShellFileOperation(OperationTable[0], a, dest));
    EXPECT_EQ(ReadFileBytes(dest + L"\\" + Name(L".txt")), "old");
}

TEST_F(ShellFileOperations, MoveAFolderWithItsFiles) {
    const std::wstring folder = tmp.MakeFolder(Name(L" folder"));
    tmp.WriteFile(Name(L" folder\\inner.txt"), "inside");
    const std::wstring dest = tmp.MakeFolder(L"dest");
    ShellDialogAnswers shellBoxes;
    EXPECT_TRUE(ShellFileOperation(OperationTable[2], folder, dest));
    EXPECT_FALSE(FolderExists(folder));
    EXPECT_EQ(ReadFileBytes(dest + L"\\" + Name(L" folder\\inner.txt")), "inside");
}

TEST_F(ShellFileOperations, RenameAFile) {
    const std::wstring from = tmp.WriteFile(L"plain.txt", "text");
    const std::wstring to = tmp / Name(L" renamed.txt");
    ShellDialogAnswers shellBoxes;
    EXPECT_TRUE(ShellFileOperation(OperationTable[3], from, to));
    EXPECT_FALSE(FileExists(from));
    EXPECT_EQ(ReadFileBytes(to), "text");
    // Onto a name that is taken: the shell refuses, the result says so.
    const std::wstring other = tmp.WriteFile(L"other.txt", "other");
    EXPECT_FALSE(ShellFileOperation(OperationTable[3], other, to));
    EXPECT_EQ(ReadFileBytes(to), "text");
}

TEST_F(ShellFileOperations, DeleteGoesToTheRecycleBinAfterTheShellsQuestion) {
    const std::wstring unique = Name(L" " + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                     std::to_wstring(GetTickCount()) + L".txt");
    const std::wstring file = tmp.WriteFile(unique, "bin me");
    {
        ShellDialogAnswers shellBoxes;
        shellBoxes.Expect(L"Confirm file deletion", IDNO);
        EXPECT_FALSE(ShellFileOperation(OperationTable[1], file, L""));
        EXPECT_TRUE(FileExists(file));
    }
    {
        ShellDialogAnswers shellBoxes;
        shellBoxes.Expect(L"Confirm file deletion", IDYES);
        EXPECT_TRUE(ShellFileOperation(OperationTable[1], file, L""));
        EXPECT_FALSE(FileExists(file));
    }
    // Under Wine the Recycle Bin is the freedesktop trash of the test's own data folder.
    const std::wstring xdg = EnvVar(L"XDG_DATA_HOME");
    if (DriveMapping::RunningUnderWine() && !xdg.empty()) {
        const std::wstring trashed = DosPathOf(std::string(xdg.begin(), xdg.end())) + L"\\Trash\\files\\" + unique;
        EXPECT_EQ(ReadFileBytes(trashed), "bin me");
        DeleteFileW(trashed.c_str());
    }
}

TEST_F(ShellFileOperations, EmptyListsStayEmpty) {
    // No paths make an empty list; the shell gets nothing to do and touches nothing.
    const std::wstring file = tmp.WriteFile(L"keep.txt", "x");
    ShellDialogAnswers shellBoxes;
    ShellFileOperation(OperationTable[1], L"", L"");
    EXPECT_TRUE(FileExists(file));
}

}  // namespace

namespace {

TEST_F(ShellHelpers, BrowseForFolderShowsTheShellsPicker) {
    // Shown for real: accepting the picker's first selection (its root, the desktop) gives the
    // desktop folder; cancelling leaves the path alone.
    fw::DialogHandler previous = fw::SetDialogHandler([](fw::DialogRequest&) { return std::optional<int>(); });
    wchar_t desktop[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
    std::wstring path = L"C:\\before\\";
    {
        ShellDialogAnswers shellBoxes;
        shellBoxes.Expect(L"Browse for Folder", IDCANCEL, [](HWND box) {
            EXPECT_NE(FindChild(box, L"Static", L"Please specify a directory"), nullptr);
            EXPECT_FALSE(SaveScreenshot(box, L"shell-browse-for-folder").empty());
        });
        EXPECT_FALSE(BrowseForFolder(nullptr, path, brDesktop, false));
        EXPECT_EQ(path, L"C:\\before\\");
    }
    {
        ShellDialogAnswers shellBoxes;
        shellBoxes.Expect(L"Browse for Folder", IDOK);
        EXPECT_TRUE(BrowseForFolder(nullptr, path, brDesktop, true));
        EXPECT_EQ(lstrcmpiW(path.c_str(), AddBackslash(desktop).c_str()), 0) << path;
    }
    fw::SetDialogHandler(previous);
}

}  // namespace
