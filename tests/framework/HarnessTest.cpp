// The test harness itself: message-box seam, fixture drives, temporary folders.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "framework/Dialogs.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

TEST(DialogSeam, UnexpectedBoxFailsInsteadOfHanging) {
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = fw::ShowMessageBox(nullptr, L"Delete everything?", L"Confirm",
                                                        MB_YESNO | MB_ICONQUESTION),
                            "unexpected dialog \"Confirm\"");
    EXPECT_EQ(answer, IDNO);
}

TEST(DialogSeam, ExpectedBoxIsAnsweredInOrder) {
    DialogExpectations boxes;
    boxes.Expect(L"Warning", L"no disk", IDOK).Expect(L"Confirm", L"", IDYES);
    EXPECT_EQ(fw::ShowMessageBox(nullptr, L"There is no disk", L"Warning", MB_OK), IDOK);
    EXPECT_EQ(fw::ShowMessageBox(nullptr, L"Sure?", L"Confirm", MB_YESNO), IDYES);
    EXPECT_EQ(boxes.Pending(), 0u);
    ASSERT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(boxes.Seen()[1].flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
}

TEST(DialogSeam, BoxThatNeverCameIsReported) {
    EXPECT_NONFATAL_FAILURE({ DialogExpectations boxes; boxes.Expect(L"Error", L"", IDOK); }, "never came");
}

TEST(TempFolder, IsRemovedWhileItIsTheCurrentFolder) {
    std::wstring path;
    {
        TempFolder tmp;
        path = tmp.Path();
        tmp.MakeFolder(L"inner");
        ASSERT_TRUE(SetCurrentDirectoryW((tmp / L"inner").c_str()));
    }
    EXPECT_FALSE(FolderExists(path));
}

TEST(TempFolder, IsRemovedWithItsContents) {
    std::wstring path;
    {
        TempFolder tmp;
        path = tmp.Path();
        tmp.WriteFile(L"a\\b\\c.txt", "hello");
        EXPECT_EQ(ReadFileBytes(tmp / L"a\\b\\c.txt"), "hello");
    }
    EXPECT_FALSE(FolderExists(path));
}

class DriveMappingTest : public testing::TestWithParam<UINT> {};

TEST_P(DriveMappingTest, DriveIsSeenAtOnceWithItsType) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    std::wstring root;
    wchar_t letter = 0;
    // Holds the drives' turn, so that no other test program maps the letter again before the
    // check below.
    DriveMapping turn(DRIVE_NO_ROOT_DIR);
    ASSERT_TRUE(turn.Mapped()) << turn.Error();
    {
        DriveMapping drive(GetParam());
        ASSERT_TRUE(drive.Mapped()) << drive.Error();
        root = drive.Root();
        letter = drive.Letter();
        EXPECT_TRUE(GetLogicalDrives() & (1u << (letter - L'A')));
        EXPECT_EQ(GetDriveTypeW(root.c_str()), GetParam());
        drive.Files()->WriteFile(L"seen.txt", "x");
        EXPECT_TRUE(FileExists(root + L"seen.txt"));
    }
    // Wine's GetLogicalDrives keeps the bit until the server restarts; the drive itself is gone.
    EXPECT_EQ(GetDriveTypeW(root.c_str()), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    EXPECT_FALSE(FileExists(root + L"seen.txt"));
}

INSTANTIATE_TEST_SUITE_P(Types, DriveMappingTest,
                         testing::Values(DRIVE_FIXED, DRIVE_CDROM, DRIVE_REMOVABLE, DRIVE_REMOTE));

TEST(DriveMapping, AKeptLetterHasNoDriveAndTheNextMappingTakesAnother) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    DriveMapping kept(DRIVE_NO_ROOT_DIR);
    ASSERT_TRUE(kept.Mapped()) << kept.Error();
    EXPECT_EQ(GetDriveTypeW(kept.Root().c_str()), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    EXPECT_EQ(kept.Files(), nullptr);
    DriveMapping next(DRIVE_FIXED);
    ASSERT_TRUE(next.Mapped()) << next.Error();
    EXPECT_NE(next.Letter(), kept.Letter());
    EXPECT_EQ(GetDriveTypeW(kept.Root().c_str()), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
}

// Test programs run side by side map their drives one at a time (see DriveMapping.h): this one,
// started again as another program, waits until the drive of the first is gone.
TEST(DriveMapping, AnotherTestProgramMapsOnlyOnceThisOnesDrivesAreGone) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    TempFolder reports;
    const std::wstring report = reports / L"other-mapped.txt";
    auto mine = std::make_unique<DriveMapping>(DRIVE_FIXED);
    ASSERT_TRUE(mine->Mapped()) << mine->Error();
    wchar_t self[MAX_PATH] = L"";
    ASSERT_TRUE(GetModuleFileNameW(nullptr, self, MAX_PATH));
    std::wstring cmd = L"\"" + std::wstring(self) + L"\" --gtest_filter=OtherTestProgram.MapsADrive";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    SetEnvironmentVariableW(L"TARVO_OTHER_PROGRAM_REPORT", report.c_str());
    BOOL started = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                  &si, &pi);
    SetEnvironmentVariableW(L"TARVO_OTHER_PROGRAM_REPORT", nullptr);
    ASSERT_TRUE(started);
    // Time enough to start and map, had it not to wait.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 2000), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(FileExists(report));
    mine.reset();
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(FileExists(report));
}

// The other program of the test above; it does nothing when run on its own.
TEST(OtherTestProgram, MapsADrive) {
    std::wstring report = EnvVar(L"TARVO_OTHER_PROGRAM_REPORT");
    if (report.empty()) GTEST_SKIP() << "started by DriveMapping.AnotherTestProgramMapsOnlyOnceThisOnesDrivesAreGone";
    DriveMapping drive(DRIVE_FIXED);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    FILE* f = _wfopen(report.c_str(), L"w");
    ASSERT_NE(f, nullptr);
    std::fputs("mapped", f);
    std::fclose(f);
}

TEST(DriveMapping, CdromWithoutMediumIsNotReady) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    DriveMapping drive(DRIVE_CDROM, false);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    EXPECT_EQ(GetDriveTypeW(drive.Root().c_str()), static_cast<UINT>(DRIVE_CDROM));
    UINT old = SetErrorMode(SEM_FAILCRITICALERRORS);
    ULARGE_INTEGER free{};
    EXPECT_FALSE(GetDiskFreeSpaceExW(drive.Root().c_str(), &free, nullptr, nullptr));
    SetErrorMode(old);
}
