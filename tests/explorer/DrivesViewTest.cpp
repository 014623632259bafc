// The drives view of the file list on fixture drives of every type: rows, texts, columns,
// the language rule of the drive types, no sorting, and opening a drive.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "explorer/DriveFormat.h"
#include "explorer/FileListView.h"
#include "explorer/Language.h"
#include "explorer/ShellHelpers.h"
#include "framework/Form.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ThreadLocale.h"

using namespace testing_support;

namespace {

// A form with one list (two for the language rule), shown, in the drives view.
class DrivesView : public testing::Test {
protected:
    void SetUp() override {
        if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
        form_ = std::make_unique<fw::TForm>();
        form_->SetCaption(L"Drives view");
        form_->SetBounds(40, 40, 620, 420);
        list_ = std::make_unique<TFxFilelistView28>(form_.get());
        list_->SetAlign(fw::TAlign::alClient);
        form_->Show();
        PumpFor(50);
    }
    void TearDown() override {
        list_.reset();
        form_.reset();
    }

    // Lists the drives again (the list starts with "My Computer" but lists nothing by itself).
    void ListDrives(TFxFilelistView28& list) {
        if (IsMyComputer(list.Directory()))
            list.UpdateFileList();
        else
            list.SetDirectory(L"My Computer");
        PumpFor(20);
    }

    static int RowOf(TFxFilelistView28& list, const std::wstring& root) {
        for (int i = 0; i < list.InfoCount(); ++i)
            if (list.FileInfo(i).FullPath == root) return i;
        return -1;
    }

    // A cell as the view shows it: asked through the control, which fetches the row.
    static std::wstring Cell(TFxFilelistView28& list, int row, int column) {
        wchar_t buf[256] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buf;
        item.cchTextMax = 256;
        SendMessageW(list.Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return buf;
    }

    // The list's open command (Enter, double click) on one row.
    static void OpenRow(TFxFilelistView28& list, int row) {
        list.ClearSelection();
        list.SetItemSelected(row, true);
        list.SetItemFocused(row);
        list.OpenSelected();
        PumpFor(20);
    }

    static std::wstring ShellDisplayName(const std::wstring& root) {
        SHFILEINFOW info{};
        SHGetFileInfoW(root.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME);
        return info.szDisplayName;
    }

    std::unique_ptr<fw::TForm> form_;
    std::unique_ptr<TFxFilelistView28> list_;
};

struct EmptyDriveCase {
    UINT type;
    bool withMedium;
    const wchar_t* italianType;
};

class EmptyDrive : public DrivesView, public testing::WithParamInterface<EmptyDriveCase> {};

// Removable and CD-ROM drives are listed without being read: no box, 0 Mb even with a medium.
TEST_P(EmptyDrive, ListsWithoutAnyBoxAndShowsZeroMb) {
    const EmptyDriveCase& c = GetParam();
    DriveMapping drive(c.type, c.withMedium);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    list_->SetLanguage(lnItalian);
    ListDrives(*list_);  // any box here fails the test

    int row = RowOf(*list_, drive.Root());
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(*list_, row, 0), DriveRowName(drive.Letter(), ShellDisplayName(drive.Root())));
    EXPECT_EQ(Cell(*list_, row, 1), c.italianType);
    EXPECT_EQ(Cell(*list_, row, 2), L"0 Mb");
    EXPECT_EQ(Cell(*list_, row, 3), L"0 Mb");
    EXPECT_EQ(Cell(*list_, row, 4), L" ");
    const TFileInfo& e = list_->FileInfo(row);
    EXPECT_EQ(e.Kind, L"drv");
    EXPECT_TRUE(e.InfoLoaded);
    EXPECT_EQ(e.Size, 0);
    EXPECT_EQ(e.FreeSpace, 0);
    if (c.withMedium) {
        EXPECT_GT(DiskSizeKB(drive.Root()), 0) << "the drive could have been read";
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EmptyDrive,
                         testing::Values(EmptyDriveCase{DRIVE_CDROM, false, L"Disco CD-ROM"},
                                         EmptyDriveCase{DRIVE_REMOVABLE, false, L"Disco rimovibile"},
                                         EmptyDriveCase{DRIVE_CDROM, true, L"Disco CD-ROM"},
                                         EmptyDriveCase{DRIVE_REMOVABLE, true, L"Disco rimovibile"}));

TEST_F(DrivesView, RowsInLetterOrderWithTheDriveColumns) {
    list_->SetLanguage(lnItalian);
    ListDrives(*list_);
    ASSERT_GT(list_->InfoCount(), 0);
    EXPECT_EQ(list_->ItemCount(), list_->InfoCount());
    for (int i = 1; i < list_->InfoCount(); ++i) EXPECT_LT(list_->FileInfo(i - 1).FullPath, list_->FileInfo(i).FullPath);
    EXPECT_FALSE(list_->SortEnabled());
    EXPECT_FALSE(list_->FileColumnsShown());

    struct Column {
        const wchar_t* caption;
        int width;
        fw::TAlignment alignment;
    } columns[] = {{L"Nome", 160, fw::taLeftJustify},
                   {L"Tipo", 110, fw::taLeftJustify},
                   {L"Capacit\u00e0 disco", 90, fw::taRightJustify},
                   {L"Disponibile", 90, fw::taRightJustify},
                   {L"Attributi", 40, fw::taLeftJustify}};
    ASSERT_EQ(list_->ColumnCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list_->ColumnCaption(i), columns[i].caption);
        EXPECT_EQ(list_->ColumnWidth(i), columns[i].width) << i;
        EXPECT_EQ(list_->ColumnAlignment(i), columns[i].alignment) << i;
    }
    // The file column widths do not apply here.
    list_->SetColWidth_Name(300);
    EXPECT_EQ(list_->ColumnWidth(0), 160);
}

// Capacity and free space in Mb, grouped with the thread locale's separator ("." in Italian).
TEST_F(DrivesView, FixedDriveShowsItsSizesInMb) {
    DriveMapping drive(DRIVE_FIXED);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    ThreadLocale italian(kItalianLocale);
    list_->SetLanguage(lnItalian);
    ListDrives(*list_);
    int row = RowOf(*list_, drive.Root());
    ASSERT_GE(row, 0);
    const TFileInfo& e = list_->FileInfo(row);
    int64_t sizeKB = DiskSizeKB(drive.Root());
    ASSERT_GT(sizeKB, 1024LL * 1000) << "the fixture disk is smaller than 1,000 Mb";
    EXPECT_EQ(e.Size, sizeKB);
    EXPECT_GT(e.FreeSpace, 0);
    EXPECT_EQ(Cell(*list_, row, 1), L"Disco locale");
    std::wstring size = Cell(*list_, row, 2);
    EXPECT_EQ(size, FormatDriveMb(sizeKB, L"."));
    EXPECT_NE(size.find(L'.'), std::wstring::npos) << "no Italian thousands separator in " << size.size();
    EXPECT_EQ(Cell(*list_, row, 3), FormatDriveMb(e.FreeSpace, L"."));
}

// A drive whose size cannot be read (the folder behind it vanished; Wine then reports it as
// having no root) shows 0 Mb, and the other drives are listed.
TEST_F(DrivesView, UnreadableDriveShowsZeroMbAndTheListingGoesOn) {
    DriveMapping readable(DRIVE_FIXED);
    DriveMapping vanished(DRIVE_FIXED);
    ASSERT_TRUE(readable.Mapped() && vanished.Mapped());
    RemoveTree(vanished.Folder());
    ASSERT_EQ(DiskSizeKB(vanished.Root()), 0);
    list_->SetLanguage(lnEnglish);
    ListDrives(*list_);
    int row = RowOf(*list_, vanished.Root());
    ASSERT_GE(row, 0);
    // Wine answers for a drive whose folder is gone now with its type, now with none.
    const std::wstring shown = Cell(*list_, row, 1);
    EXPECT_TRUE(shown == L"Fixed Disk" || shown == L"Not exist") << shown;
    EXPECT_EQ(Cell(*list_, row, 2), L"0 Mb");
    EXPECT_EQ(Cell(*list_, row, 3), L"0 Mb");
    int readableRow = RowOf(*list_, readable.Root());
    ASSERT_GE(readableRow, 0);
    EXPECT_GT(list_->FileInfo(readableRow).Size, 0);
}

// Drive types follow the language last set on any list; column captions the list's own.
TEST_F(DrivesView, DriveTypesFollowTheLastListLanguage) {
    DriveMapping cdrom(DRIVE_CDROM, false);
    ASSERT_TRUE(cdrom.Mapped()) << cdrom.Error();
    TFxFilelistView28 other(form_.get());
    struct Case {
        TLanguage own, last;
        const wchar_t* nameCaption;
        const wchar_t* cdromType;
    } cases[] = {{lnEnglish, lnItalian, L"Name", L"Disco CD-ROM"}, {lnItalian, lnEnglish, L"Nome", L"CD-ROM Disk"}};
    for (const Case& c : cases) {
        list_->SetLanguage(c.own);
        other.SetLanguage(c.last);
        ASSERT_EQ(ListMessageLanguage, c.last);
        ListDrives(*list_);
        EXPECT_EQ(list_->ColumnCaption(0), c.nameCaption);
        int row = RowOf(*list_, cdrom.Root());
        ASSERT_GE(row, 0);
        EXPECT_EQ(Cell(*list_, row, 1), c.cdromType);
    }
}

TEST_F(DrivesView, DriveTypeNameOfEveryType) {
    struct Case {
        UINT type;
        const wchar_t* english;
        const wchar_t* italian;
    } cases[] = {{DRIVE_FIXED, L"Fixed Disk", L"Disco locale"},
                 {DRIVE_REMOVABLE, L"Removable Disk", L"Disco rimovibile"},
                 {DRIVE_REMOTE, L"Network Disk", L"Disco di rete"},
                 {DRIVE_CDROM, L"CD-ROM Disk", L"Disco CD-ROM"},
                 {DRIVE_RAMDISK, L"RAM Disk", L"Disco RAM"}};
    for (const Case& c : cases) {
        DriveMapping drive(c.type);
        ASSERT_TRUE(drive.Mapped()) << drive.Error();
        list_->SetLanguage(lnEnglish);
        EXPECT_EQ(list_->DriveTypeName(drive.Root()), c.english);
        list_->SetLanguage(lnItalian);
        EXPECT_EQ(list_->DriveTypeName(drive.Root()), c.italian);
    }
    // A letter with no drive behind it, which no other test program maps meanwhile.
    DriveMapping unused(DRIVE_NO_ROOT_DIR);
    ASSERT_TRUE(unused.Mapped()) << unused.Error();
    EXPECT_EQ(list_->DriveTypeName(unused.Root()), L"Inesistente");
    // lnSysDefault loads nothing: the captions stay those of the last language.
    TLanguage saved = ListMessageLanguage;
    ListMessageLanguage = lnSysDefault;
    EXPECT_EQ(list_->DriveTypeName(L"C:\\"), L"Disco locale");
    ListMessageLanguage = saved;
}

// Header clicks neither sort nor set an arrow in the drives view.
TEST_F(DrivesView, HeaderClickChangesNothing) {
    DriveMapping cdrom(DRIVE_CDROM, false);
    ListDrives(*list_);
    std::vector<std::wstring> before;
    for (int i = 0; i < list_->InfoCount(); ++i) before.push_back(list_->FileInfo(i).FullPath);
    int sortColumn = list_->SortColumn();
    bool descending = list_->SortDescending();

    HWND header = list_->HeaderHandle();
    ASSERT_TRUE(header);
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    for (int click = 0; click < 2; ++click) ClickAt(header, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PumpFor(50);

    std::vector<std::wstring> after;
    for (int i = 0; i < list_->InfoCount(); ++i) after.push_back(list_->FileInfo(i).FullPath);
    EXPECT_EQ(after, before);
    EXPECT_EQ(list_->SortColumn(), sortColumn);
    EXPECT_EQ(list_->SortDescending(), descending);
    for (int i = 0; i < list_->ColumnCount(); ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN | HDF_BITMAP), 0) << "column " << i;
    }
}

TEST_F(DrivesView, OpeningAFixedDriveListsItsRoot) {
    DriveMapping drive(DRIVE_FIXED);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    drive.Files()->WriteFile(L"on the drive.txt", "x");
    ListDrives(*list_);
    int row = RowOf(*list_, drive.Root());
    ASSERT_GE(row, 0);
    OpenRow(*list_, row);
    EXPECT_EQ(list_->Directory(), drive.Root());
    EXPECT_TRUE(list_->FileColumnsShown());
    EXPECT_TRUE(list_->SortEnabled());
    EXPECT_GE(RowOf(*list_, drive.Root() + L"on the drive.txt"), 0);
    list_->SetDirectory(L"My Computer");  // lets go of the drive's folder before it is removed
}

TEST_F(DrivesView, OpeningARemovableDriveWithoutMediumWarnsAndStays) {
    DriveMapping drive(DRIVE_REMOVABLE, false);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    list_->SetLanguage(lnItalian);
    ListDrives(*list_);
    int rows = list_->InfoCount();
    int row = RowOf(*list_, drive.Root());
    ASSERT_GE(row, 0);
    {
        DialogExpectations boxes;
        boxes.Expect(L"Warning", L"Nessun disco nell'unit\u00e0 o unit\u00e0 non pronta", IDOK);
        OpenRow(*list_, row);
    }
    EXPECT_TRUE(IsMyComputer(list_->Directory()));
    EXPECT_EQ(list_->InfoCount(), rows);
    EXPECT_FALSE(list_->FileColumnsShown());
}

TEST_F(DrivesView, Screenshot) {
    DriveMapping cdrom(DRIVE_CDROM, false);
    DriveMapping network(DRIVE_REMOTE);
    ThreadLocale italian(kItalianLocale);
    list_->SetLanguage(lnItalian);
    ListDrives(*list_);
    PumpFor(200);
    EXPECT_FALSE(SaveScreenshot(form_->Handle(), L"drives-view").empty());
}

}  // namespace
