// The tree's folder size report and folder contents window, on real folders and fixture drives.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "explorer/DirTree.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FolderContentsWindow.h"
#include "explorer/NumberFormat.h"
#include "explorer/TreeSizeReport.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

#define REQUIRE_DRIVE(drive)                                                       \
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine"; \
    ASSERT_TRUE((drive).Mapped()) << (drive).Error()

std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// A shown window with one tree, with every OnFileChange recorded.
struct TreeHost {
    TreeHost() {
        form.SetCaption(L"Folder reports");
        form.SetClientSize(320, 420);
        tree.SetAlign(fw::TAlign::alClient);
        tree.Loaded();
        tree.OnFileChange = [this](fw::TControl* sender, const std::wstring& file) {
            EXPECT_EQ(sender, &tree);
            files.push_back(file);
        };
        form.Show();
        PumpFor(20);
    }
    fw::TForm form;
    TFxDirTree21 tree{&form};
    std::vector<std::wstring> files;
};

}  // namespace

TEST(NumberFormat, GroupsThousandsAndRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0, 0, L"0"},
        {500, 0, L"500"},
        {999.5, 0, L"1,000"},
        {1234567.891, 2, L"1,234,567.89"},
        {0.125, 2, L"0.13"},
        {1, 2, L"1.00"},
        {5368709120.0, 0, L"5,368,709,120"},
        {-1.5, 0, L"-2"},
        {-0.001, 2, L"0.00"},
        {18446744073709551615.0, 0, L"18,446,744,073,709,551,616"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGroupedNumber(c.value, c.decimals, L",", L"."), c.expected) << c.value;
    EXPECT_EQ(FormatGroupedNumber(1234567.891, 2, L".", L","), L"1.234.567,89");
}

TEST(TreeSizeReport, BytesAndKilobytesOrMegabytes) {
    struct Case {
        double size;
        const wchar_t* bytes;
        const wchar_t* shortText;
    };
    const Case cases[] = {
        {500, L" =  500 Bytes", L"(i.e. 1.00 KB )"},
        {0, L" =  0 Bytes", L"(i.e. 0.00 KB )"},
        {1024, L" =  1,024 Bytes", L"(i.e. 1.00 KB )"},
        {102398976, L" =  102,398,976 Bytes", L"(i.e. 99,999.00 KB )"},
        {204800000, L" =  204,800,000 Bytes", L"(i.e. 195.31 MB )"},
        {5368709120.0, L" =  5,368,709,120 Bytes", L"(i.e. 5,120.00 MB )"},
    };
    for (const Case& c : cases) {
        std::wstring text = TreeSizeReportText(c.size, L"Folder \"Docs\"", L"TREE SIZE",
                                               L"and all its Sub-Folders ", L",", L".");
        EXPECT_NE(text.find(c.bytes), std::wstring::npos) << Narrow(text);
        EXPECT_NE(text.find(c.shortText), std::wstring::npos) << Narrow(text);
    }
    EXPECT_EQ(TreeSizeReportText(500, L"Drive C:\\", L"TREE SIZE", L"and all its Sub-Folders ", L",", L"."),
              L"===== TREE SIZE =====\r\rDrive C:\\\rand all its Sub-Folders \r =  500 Bytes\r     (i.e. 1.00 KB )");
}

TEST(TreeSizeReport, HeadingNamesTheDriveOrTheFolder) {
    EXPECT_EQ(TreeSizeHeading(1, L"C:\\", L"Drive ", L"Folder \""), L"Drive C:\\");
    EXPECT_EQ(TreeSizeHeading(3, L"C:\\Data\\Docs", L"Drive ", L"Folder \""), L"Folder \"Docs\"");
    EXPECT_EQ(TreeSizeHeading(0, L"", L"Drive ", L"Folder \""), L"");
}

TEST(FolderSize, AddsEveryFileBelowTheFolder) {
    TempFolder tmp;
    EXPECT_EQ(FolderSize(tmp.Path()), 0);
    tmp.WriteFile(L"a.txt", std::string(500, 'a'));
    tmp.WriteFile(L"Sub\\Deeper\\b.bin", std::string(1000, 'b'));
    tmp.MakeFolder(L"Empty");
    EXPECT_EQ(FolderSize(tmp.Path()), 1500);
    EXPECT_EQ(FolderSize(tmp.Path() + L"\\"), 1500);
    EXPECT_EQ(FolderSize(tmp / L"Sub"), 1000);
    EXPECT_EQ(FolderSize(L""), 0);
    EXPECT_EQ(FolderSize(tmp / L"Missing"), 0);
}

TEST(FolderSize, CountsFilesAboveFourGigabytesInFull) {
    TempFolder tmp;
    std::wstring path = tmp / L"big.bin";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Sparse on the Unix side: no 5 GB are written.
    LARGE_INTEGER size;
    size.QuadPart = 5LL * 1024 * 1024 * 1024 + 7;
    ASSERT_TRUE(SetFilePointerEx(h, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(h));
    CloseHandle(h);
    tmp.WriteFile(L"small.txt", "abc");
    EXPECT_EQ(FolderSize(tmp.Path()), 5.0 * 1024 * 1024 * 1024 + 10);
}

TEST(DirTreeReports, TheSizeBoxOfAFolder) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->WriteFile(L"Docs\\one.txt", std::string(500, 'x'));
    TreeHost h;
    h.tree.OpenPath(drive.Root() + L"Docs");
    DialogExpectations boxes;
    boxes.Expect(L"Information", L"===== TREE SIZE =====\r\rFolder \"Docs\"\rand all its Sub-Folders \r =  500 Bytes",
                 IDOK);
    EXPECT_EQ(h.tree.ShowTreeSize(), 500);
    EXPECT_EQ(boxes.Pending(), 0u);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_NE(boxes.Seen()[0].text.find(L"(i.e. 1"), std::wstring::npos);
}

TEST(DirTreeReports, TheContentsWindowOfADriveListsItsFilesByName) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->WriteFile(L"b.txt", "b");
    drive.Files()->WriteFile(L"A.txt", "a");
    drive.Files()->WriteFile(L"c.doc", "c");
    drive.Files()->MakeFolder(L"Folder");
    TreeHost h;
    h.tree.OpenPath(drive.Root());
    h.tree.OpenContentsWindow();
    TFolderContentsWindow* w = h.tree.ContentsWindow();
    ASSERT_NE(w, nullptr);
    PumpFor(50);
    EXPECT_TRUE(IsWindowVisible(w->Handle()));
    EXPECT_EQ(w->Caption(), L"Files in \" " + std::wstring(1, drive.Letter()) + L":\\ \"");
    EXPECT_EQ(ContentsPath, drive.Root());
    // It covers the tree, whose nodes are collapsed.
    RECT tree = h.tree.ClientRect();
    EXPECT_EQ(w->Width(), tree.right);
    EXPECT_EQ(w->Height(), tree.bottom);
    EXPECT_FALSE(h.tree.FirstNode().Expanded());
    TFolderContentsList* list = w->List();
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Name(0), L"A.txt");
    EXPECT_EQ(list->Name(1), L"b.txt");
    EXPECT_EQ(list->Name(2), L"c.doc");
    EXPECT_EQ(list->FullPath(1), drive.Root() + L"b.txt");
    EXPECT_EQ(list->ItemFocused(), 0);
    SaveScreenshot(h.form.Handle(), L"tree-folder-contents");

    // OK without a selection: no file, no event, the window goes and the tree shows the folder again.
    list->ClearSelection();
    w->OkButton()->Click();
    EXPECT_FALSE(IsWindowVisible(w->Handle()));
    EXPECT_TRUE(h.tree.SelectedFile().empty());
    EXPECT_TRUE(h.files.empty());
    EXPECT_TRUE(SameTreeText(h.tree.SelectedPath(), drive.Root()));

    // OK with a file selected takes it.
    h.tree.OpenContentsWindow();
    w = h.tree.ContentsWindow();
    w->List()->SetItemSelected(2, true);
    w->OkButton()->Click();
    EXPECT_EQ(h.tree.SelectedFile(), drive.Root() + L"c.doc");
    ASSERT_EQ(h.files.size(), 1u);
    EXPECT_EQ(h.files[0], drive.Root() + L"c.doc");
}

TEST(DirTreeReports, TheContentsWindowOfAFolderNamesItAndListsNoSubfolders) {
    DriveMapping drive(DRIVE_FIXED);
    REQUIRE_DRIVE(drive);
    drive.Files()->WriteFile(L"Docs\\Inner\\deep.txt", "d");
    drive.Files()->WriteFile(L"Docs\\top.txt", "t");
    TreeHost h;
    h.tree.OpenPath(drive.Root() + L"Docs");
    h.tree.OpenContentsWindow();
    TFolderContentsWindow* w = h.tree.ContentsWindow();
    EXPECT_EQ(w->Caption(), L"Files in \" ..\\Docs \"");
    ASSERT_EQ(w->List()->Count(), 1);
    EXPECT_EQ(w->List()->Name(0), L"top.txt");
}
