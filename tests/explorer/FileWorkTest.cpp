// The checked file work on real fixture folders and drives, through the list's paste and
// in-place rename where a user starts it: every hostile case checks the disk afterwards.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

#include "explorer/FileListView.h"
#include "explorer/FileWork.h"
#include "explorer/ShellHelpers.h"
#include "framework/Clipboard.h"
#include "framework/Form.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ListPanes.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

constexpr int kCopy = 0, kMove = 2;
const wchar_t* const kOverwrite = L"TOverwriteDialog";

const char* ModeName(int mode) { return mode == kMove ? "move" : "copy"; }

void TypeIntoEdit(TFxFilelistView28& list, const std::wstring& text) {
    HWND edit = reinterpret_cast<HWND>(SendMessageW(list.Handle(), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr) << "no in-place edit";
    SetWindowTextW(edit, text.c_str());
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    PumpUntil([&] { return !list.IsEditing(); }, 2000);
}

// Every entry under a folder with its content, to compare the disk before and after.
std::map<std::wstring, std::string> Snapshot(const std::wstring& folder, const std::wstring& prefix = L"") {
    std::map<std::wstring, std::string> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out[prefix + name + L"\\"] = "";
            for (auto& [k, v] : Snapshot(folder + L"\\" + name, prefix + name + L"\\")) out[k] = v;
        } else {
            out[prefix + name] = ReadFileBytes(folder + L"\\" + name);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

int64_t FreeBytes(const std::wstring& root) {
    ULARGE_INTEGER free{};
    GetDiskFreeSpaceExW(root.c_str(), &free, nullptr, nullptr);
    return static_cast<int64_t>(free.QuadPart);
}

void ClearDrive(const std::wstring& root) {
    for (auto& [name, content] : Snapshot(RemoveBackslash(root)))
        if (name.back() != L'\\') DeleteFileW((root + name).c_str());
    for (auto& [name, content] : Snapshot(RemoveBackslash(root)))
        if (name.back() == L'\\') RemoveTree(root + name);
}

class FileWork : public testing::Test {
protected:
    void SetUp() override {
        src.WriteFile(L"a.txt", "new a");
        src.WriteFile(L"b.txt", "new b");
        src.WriteFile(L"c.txt", "new c");
        src.WriteFile(L"Tree\\x.txt", "new x");
        src.WriteFile(L"Tree\\sub\\y.txt", "new y");
        w.left.SetDirectory(src.Path());
        w.right.SetDirectory(dst.Path());
    }
    // Keeps the named entries of the left list for the next paste, copied or cut.
    void Take(std::initializer_list<std::wstring> names, int mode) {
        w.left.UpdateFileList();
        ASSERT_TRUE(SelectOnly(w.left, names));
        w.left.CutCopy(mode);
    }
    ClipboardLock clipboard;
    ShellDialogAnswers shellBoxes;
    TempFolder src, dst;
    ListPanes w;
};

}  // namespace

TEST_F(FileWork, ExistingNameIsAskedForCopyAndMoveAlike) {
    struct Case {
        int mode;
        int answer;
        const char* targetAfter;
        bool sourceKept;
    } cases[] = {
        {kMove, fw::mrNo, "old a", true},
        {kMove, fw::mrYes, "new a", false},
        {kCopy, fw::mrNo, "old a", true},
        {kCopy, fw::mrYes, "new a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModeName(c.mode)) + " answered " + std::to_string(c.answer));
        src.WriteFile(L"a.txt", "new a");
        dst.WriteFile(L"a.txt", "old a");
        DialogExpectations boxes;
        boxes.Expect(kOverwrite, L"already contains a file named \"a.txt\"", c.answer);
        Take({L"a.txt"}, c.mode);
        w.right.Paste();
        EXPECT_EQ(ReadFileBytes(dst / L"a.txt"), c.targetAfter);
        EXPECT_EQ(FileExists(src / L"a.txt"), c.sourceKept);
        EXPECT_EQ(boxes.Pending(), 0u);
    }
}

TEST_F(FileWork, YesToAllAndCancelInTheMiddle) {
    struct Case {
        int mode;
        std::vector<int> answers;
        std::vector<const char*> targetsAfter;  // a, b, c
        std::vector<bool> sourcesKept;
    } cases[] = {
        {kCopy, {fw::mrYesToAll}, {"new a", "new b", "new c"}, {true, true, true}},
        {kMove, {fw::mrYesToAll}, {"new a", "new b", "new c"}, {false, false, false}},
        {kCopy, {fw::mrYes, fw::mrCancel}, {"new a", "old b", "old c"}, {true, true, true}},
        {kMove, {fw::mrNo, fw::mrCancel}, {"old a", "old b", "old c"}, {true, true, true}},
        {kMove, {fw::mrYes, fw::mrNo, fw::mrYes}, {"new a", "old b", "new c"}, {false, true, false}},
    };
    const std::wstring names[] = {L"a.txt", L"b.txt", L"c.txt"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModeName(c.mode)) + " with " + std::to_string(c.answers.size()) + " answers");
        for (const std::wstring& n : names) {
            src.WriteFile(n, "new " + std::string(1, static_cast<char>(n[0])));
            dst.WriteFile(n, "old " + std::string(1, static_cast<char>(n[0])));
        }
        DialogExpectations boxes;
        for (int answer : c.answers) boxes.Expect(kOverwrite, L"", answer);
        Take({L"a.txt", L"b.txt", L"c.txt"}, c.mode);
        w.right.Paste();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(ReadFileBytes(dst / names[i]), c.targetsAfter[i]) << i;
            EXPECT_EQ(FileExists(src / names[i]), c.sourcesKept[i]) << i;
        }
    }
}

TEST_F(FileWork, FolderOntoAFolderOfTheSameNameIsMergedNotNested) {
    for (int mode : {kCopy, kMove}) {
        SCOPED_TRACE(ModeName(mode));
        src.WriteFile(L"Tree\\x.txt", "new x");
        src.WriteFile(L"Tree\\sub\\y.txt", "new y");
        RemoveTree(dst / L"Tree");
        dst.WriteFile(L"Tree\\x.txt", "old x");
        dst.WriteFile(L"Tree\\keep.txt", "keep");
        DialogExpectations boxes;
        boxes.Expect(kOverwrite, L"already contains a folder named \"Tree\"", fw::mrYes);
        Take({L"Tree"}, mode);
        w.right.Paste();
        std::map<std::wstring, std::string> expected = {{L"x.txt", "new x"}, {L"keep.txt", "keep"},
                                                        {L"sub\\", ""}, {L"sub\\y.txt", "new y"}};
        EXPECT_EQ(Snapshot(dst / L"Tree"), expected);
        EXPECT_EQ(FolderExists(src / L"Tree"), mode == kCopy);
    }
}

TEST_F(FileWork, RefusedNewNamesLeaveEveryFileAsItWas) {
    std::wstring ro = src.WriteFile(L"ro.txt", "read-only content");
    src.WriteFile(L"rb.txt", "rb");
    SetFileAttributesW(ro.c_str(), FILE_ATTRIBUTE_READONLY);
    const auto before = Snapshot(src.Path());
    for (const wchar_t* name : {L"r*.txt", L"a?b", L"con", L"name.", L"x:y", L"name ", L"nul.txt", L"<b>|"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        DialogExpectations boxes;
        boxes.Expect(L"Error", std::wstring(L"Invalid Directory Name\r") + name, IDOK);
        w.left.UpdateFileList();
        ASSERT_TRUE(SelectOnly(w.left, {L"b.txt"}));
        w.left.RenameSelected();
        ASSERT_TRUE(w.left.IsEditing());
        TypeIntoEdit(w.left, name);
        EXPECT_EQ(Snapshot(src.Path()), before);
    }
    SetFileAttributesW(ro.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileWork, FolderIntoItselfOrItsOwnSubfolderIsRefusedBeforeAnythingIsWritten) {
    const auto before = Snapshot(src.Path());
    for (int mode : {kCopy, kMove}) {
        for (const wchar_t* into : {L"Tree", L"Tree\\sub"}) {
            SCOPED_TRACE(std::string(ModeName(mode)) + " into " + testing::PrintToString(std::wstring(into)));
            DialogExpectations boxes;
            boxes.Expect(L"Error", L"File operation failed\r\n\r\n\"Tree\": The destination folder is a subfolder", IDOK);
            Take({L"Tree"}, mode);
            w.right.SetDirectory(src / into);
            w.right.Paste();
            EXPECT_EQ(Snapshot(src.Path()), before);
        }
    }
}

TEST_F(FileWork, VanishedSourceIsToldAndTheRestIsDone) {
    for (int mode : {kCopy, kMove}) {
        SCOPED_TRACE(ModeName(mode));
        src.WriteFile(L"a.txt", "new a");
        src.WriteFile(L"b.txt", "new b");
        DeleteFileW((dst / L"b.txt").c_str());
        Take({L"a.txt", L"b.txt"}, mode);
        DeleteFileW((src / L"a.txt").c_str());
        DialogExpectations boxes;
        boxes.Expect(L"Error", L"\"a.txt\": ", IDOK);
        w.right.Paste();
        EXPECT_FALSE(FileExists(dst / L"a.txt"));
        EXPECT_EQ(ReadFileBytes(dst / L"b.txt"), "new b");
        EXPECT_EQ(FileExists(src / L"b.txt"), mode == kCopy);
    }
}

TEST_F(FileWork, LockedSourceIsKeptWhole) {
    for (int mode : {kCopy, kMove}) {
        SCOPED_TRACE(ModeName(mode));
        HANDLE lock = CreateFileW((src / L"a.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  0, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        Take({L"a.txt"}, mode);
        {
            DialogExpectations boxes;
            boxes.Expect(L"Error", L"\"a.txt\": ", IDOK);
            w.right.Paste();
        }
        CloseHandle(lock);
        EXPECT_FALSE(FileExists(dst / L"a.txt"));
        EXPECT_EQ(ReadFileBytes(src / L"a.txt"), "new a");
        EXPECT_FALSE(HasEntry(w.right, L"a.txt"));
    }
}

TEST_F(FileWork, FolderMovedToAnotherDriveArrivesWholeBeforeItsSourceGoes) {
    DriveMapping drive(DRIVE_FIXED);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    const auto before = Snapshot(src / L"Tree");
    TFileWorkResult result = CopyOrMoveItems({src / L"Tree", src / L"a.txt"}, drive.Root(), kMove);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.completed.size(), 2u);
    EXPECT_EQ(Snapshot(drive.Root() + L"Tree"), before);
    EXPECT_EQ(ReadFileBytes(drive.Root() + L"a.txt"), "new a");
    EXPECT_FALSE(FolderExists(src / L"Tree"));
    EXPECT_FALSE(FileExists(src / L"a.txt"));
}

TEST_F(FileWork, NearlyFullDriveKeepsTheSourceAndLeavesNoPartialTarget) {
    const char* unixFolder = std::getenv("TARVO_SMALL_DRIVE");
    if (!unixFolder || !*unixFolder)
        GTEST_SKIP() << "no small file system: the test script could not mount one (TARVO_SMALL_DRIVE unset)";
    DriveMapping drive(DRIVE_FIXED, std::string(unixFolder));
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    ClearDrive(drive.Root());
    TempFolder filler;
    // The drive keeps 150 KB free; the file needs 400 KB, the folder 4 x 100 KB.
    const std::string big(400 * 1024, 'b'), part(100 * 1024, 'p');
    const std::string fill(static_cast<size_t>(FreeBytes(drive.Root()) - 150 * 1024), 'f');
    std::wstring fillPath = drive.Root() + L"filler.bin";
    {
        HANDLE h = CreateFileW(fillPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, fill.data(), static_cast<DWORD>(fill.size()), &written, nullptr);
        CloseHandle(h);
    }
    src.WriteFile(L"big.bin", big);
    for (int i = 1; i <= 4; ++i) src.WriteFile(L"Parts\\part" + std::to_wstring(i) + L".bin", part);
    const auto before = Snapshot(src.Path());
    for (int mode : {kCopy, kMove}) {
        for (const wchar_t* item : {L"big.bin", L"Parts"}) {
            SCOPED_TRACE(std::string(ModeName(mode)) + " " + testing::PrintToString(std::wstring(item)));
            DialogExpectations boxes;
            boxes.Expect(L"Error", L"File operation failed", IDOK);
            Take({item}, mode);
            w.right.SetDirectory(drive.Root());
            w.right.Paste();
            EXPECT_EQ(Snapshot(src.Path()), before);
            EXPECT_FALSE(FileExists(drive.Root() + L"big.bin"));
            EXPECT_FALSE(FolderExists(drive.Root() + L"Parts"));
            ASSERT_EQ(boxes.Seen().size(), 1u);
            EXPECT_NE(boxes.Seen()[0].text.find(SystemErrorText(ERROR_DISK_FULL)), std::wstring::npos)
                << testing::PrintToString(boxes.Seen()[0].text);
        }
    }
    DeleteFileW(fillPath.c_str());
}

TEST_F(FileWork, WriteProtectedTargetDriveIsToldAndTheSourceKept) {
    const char* unixFolder = std::getenv("TARVO_READONLY_DRIVE");
    if (!unixFolder || !*unixFolder)
        GTEST_SKIP() << "no write-protected file system: the test script could not mount one (TARVO_READONLY_DRIVE unset)";
    DriveMapping drive(DRIVE_FIXED, std::string(unixFolder));
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    const auto before = Snapshot(src.Path());
    for (int mode : {kCopy, kMove}) {
        for (const wchar_t* item : {L"a.txt", L"Tree"}) {
            SCOPED_TRACE(std::string(ModeName(mode)) + " " + testing::PrintToString(std::wstring(item)));
            DialogExpectations boxes;
            boxes.Expect(L"Error", L"File operation failed", IDOK);
            Take({item}, mode);
            w.right.SetDirectory(drive.Root());
            w.right.Paste();
            EXPECT_EQ(Snapshot(src.Path()), before);
            EXPECT_TRUE(Snapshot(RemoveBackslash(drive.Root())).empty());
        }
    }
}

TEST_F(FileWork, CopyStaysACopyAfterACutElsewhere) {
    TempFolder other;  // before the list that shows it, so that it goes after the list
    TFxFilelistView28 third(&w.form);
    third.SetBounds(0, 0, 10, 10);
    other.WriteFile(L"cut.txt", "cut");
    third.SetDirectory(other.Path());
    Take({L"a.txt"}, kCopy);
    ASSERT_TRUE(SelectOnly(third, {L"cut.txt"}));
    third.CutCopy(kMove);
    EXPECT_EQ(ClipOperation, kMove);
    // The first list pastes its own copied file elsewhere: still a copy.
    w.left.SetDirectory(dst.Path());
    w.left.Paste();
    EXPECT_EQ(ReadFileBytes(dst / L"a.txt"), "new a");
    EXPECT_EQ(ReadFileBytes(src / L"a.txt"), "new a");
    // A list without kept paths pastes the clipboard: the cut file moves.
    w.right.Paste();
    EXPECT_EQ(ReadFileBytes(dst / L"cut.txt"), "cut");
    EXPECT_FALSE(FileExists(other / L"cut.txt"));
    ClipOperation = 0;
    ClearClipboard();
}

TEST_F(FileWork, PermanentDeletionThatTheSystemRefusesIsTold) {
    std::wstring ro = src.WriteFile(L"ro.txt", "keep me");
    SetFileAttributesW(ro.c_str(), FILE_ATTRIBUTE_READONLY);
    w.left.UpdateFileList();
    ASSERT_TRUE(SelectOnly(w.left, {L"ro.txt"}));
    {
        DialogExpectations boxes;
        boxes.Expect(L"Confirm", L"permanently delete file", IDYES);
        boxes.Expect(L"Error", L"File operation failed\r\n\r\n\"ro.txt\": ", IDOK);
        PressKey(w.left, VK_DELETE, false, true);
    }
    EXPECT_EQ(ReadFileBytes(ro), "keep me");
    SetFileAttributesW(ro.c_str(), FILE_ATTRIBUTE_NORMAL);
}
