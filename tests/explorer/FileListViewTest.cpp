// The file list on real windows, real folders and fixture drives.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "explorer/DirTree.h"
#include "explorer/FileListFormat.h"
#include "explorer/FileListView.h"
#include "framework/Control.h"
#include "framework/Form.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/PrivateUserRegistry.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

struct ListWindow {
    fw::TForm form;
    TFxFilelistView28 list{&form};
    ListWindow() {
        form.SetCaption(L"File list");
        form.SetClientSize(700, 380);
        list.SetAlign(fw::TAlign::alClient);
        form.Show();
        PumpFor(20);
    }
};

std::vector<std::wstring> Names(const TFxFilelistView28& list) { return list.Names(); }

// What the view itself shows in a row and column, asked through the control.
std::wstring ShownText(const TFxFilelistView28& list, int row, int column) {
    wchar_t buf[512] = {};
    LVITEMW it{};
    it.iSubItem = column;
    it.pszText = buf;
    it.cchTextMax = 512;
    SendMessageW(list.Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&it));
    return buf;
}

int RowOf(const TFxFilelistView28& list, const std::wstring& name) {
    std::vector<std::wstring> names = list.Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

void ClickHeader(const TFxFilelistView28& list, int column) {
    HWND header = list.HeaderHandle();
    RECT r{};
    Header_GetItemRect(header, column, &r);
    ClickAt(header, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PumpFor(10);
}

HDITEMW HeaderItem(const TFxFilelistView28& list, int column) {
    HDITEMW it{};
    it.mask = HDI_FORMAT | HDI_BITMAP;
    Header_GetItem(list.HeaderHandle(), column, &it);
    return it;
}

void SetAttributes(const std::wstring& path, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
    ASSERT_EQ(GetFileAttributesW(path.c_str()) & attributes, attributes) << "attributes not kept on this system";
}

// A folder with a sub-folder and three files of different sizes.
struct SampleFolder {
    TempFolder tmp;
    SampleFolder() {
        tmp.MakeFolder(L"Sub");
        tmp.WriteFile(L"b.txt", std::string(3000, 'b'));
        tmp.WriteFile(L"a.doc", std::string(10, 'a'));
        tmp.WriteFile(L"C.txt", std::string(70000, 'c'));
    }
    std::wstring Dir() const { return tmp.Path() + L"\\"; }
};

// A list in a window of its own, one of a column of such windows: made loading in one view,
// shown in another, in Italian with the Modified column 125 wide, listing a folder.
struct ShownList {
    fw::TForm form;
    std::unique_ptr<TFxFilelistView28> list;
    void Make(int row, fw::TViewStyle madeIn, fw::TViewStyle shownIn, const std::wstring& folder) {
        form.SetClientSize(420, 200);
        form.SetBounds(20, 20 + 260 * row, form.Width(), form.Height());
        list = std::make_unique<TFxFilelistView28>(&form, TFxFilelistView28::BeginLoading{}, madeIn);
        EXPECT_EQ(list->ViewStyle(), madeIn);
        list->SetViewStyle(shownIn);
        list->SetLanguage(lnItalian);
        list->SetColWidth_Mod(125);
        list->SetAlign(fw::TAlign::alClient);
        list->SetDirectory(folder);
        list->Loaded();
        form.Show();
    }
};

}  // namespace

TEST(FileList, ArrowBitmapsAreResources) {
    for (const wchar_t* name : {L"Bmp_Up28", L"Bmp_Down28", L"Parent_L282", L"Parent_S282"}) {
        EXPECT_NE(FindResourceW(nullptr, name, RT_BITMAP), nullptr) << name;
        EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT), nullptr) << name;
    }
}

TEST(FileList, StartsWithItsDesignValues) {
    ListWindow w;
    TFxFilelistView28& l = w.list;
    EXPECT_EQ(l.About(), L"Version 2.8.8.6");
    EXPECT_EQ(l.Directory(), L"My Computer");
    EXPECT_EQ(l.Mask(), L"*.*");
    EXPECT_EQ(l.ParentDirCaption(), L" Up one level");
    EXPECT_TRUE(l.FileType() == (TFileType{ftReadOnly, ftHidden, ftSystem, ftArchive}));
    EXPECT_EQ(l.DateFormat(), df_Customize);
    EXPECT_EQ(l.TimeFormat(), tfShortFormat);
    EXPECT_EQ(l.FileSize(), fsKB);
    EXPECT_EQ(l.Language(), lnEnglish);
    EXPECT_EQ(l.ViewStyle(), fw::vsReport);
    EXPECT_TRUE(l.MultiSelect());
    EXPECT_FALSE(l.ReadOnly());
    EXPECT_FALSE(l.HideSelection());
    EXPECT_TRUE(l.ShowFolders() && l.ParentDirEnabled() && l.OpenByDblClick() && l.OpenByEnter());
    EXPECT_FALSE(l.LItemColorByATTR());
    EXPECT_TRUE(l.SortDescending());
    ASSERT_EQ(l.ColumnCount(), 5);
    const wchar_t* captions[] = {L"Name", L"Size", L"Type", L"Modified", L"Attr"};
    const int widths[] = {165, 75, 95, 125, 40};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(l.ColumnCaption(c), captions[c]);
        EXPECT_EQ(l.ColumnWidth(c), widths[c]);
        EXPECT_EQ(l.ColumnAlignment(c), c == 1 ? fw::taRightJustify : fw::taLeftJustify);
    }
    l.SetColWidth_Mod(130);
    EXPECT_EQ(l.ColumnWidth(3), 130);
}

TEST(FileList, ListsAFolderByNameWithFoldersFirst) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    EXPECT_EQ(w.list.Directory(), f.Dir());
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    EXPECT_EQ(std::wstring(cwd) + (std::wstring(cwd).back() == L'\\' ? L"" : L"\\"), f.Dir());
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"Sub", L"a.doc", L"b.txt", L"C.txt"}));
    EXPECT_EQ(w.list.ItemCount(), 5);
    EXPECT_FALSE(w.list.SortDescending());
    // The rows as the control shows them: the parent row, a folder and a file.
    EXPECT_EQ(ShownText(w.list, 0, 0), L" Up one level");
    EXPECT_EQ(ShownText(w.list, 0, 2), L" ");
    EXPECT_EQ(ShownText(w.list, 1, 1), L" ");
    EXPECT_EQ(ShownText(w.list, 3, 0), L"b.txt");
    EXPECT_EQ(ShownText(w.list, 3, 1), L"2 KB");
    EXPECT_EQ(ShownText(w.list, 4, 1), L"68 KB");
    EXPECT_FALSE(ShownText(w.list, 3, 3).empty());
    EXPECT_EQ(ShownText(w.list, 3, 4), L"A");
    EXPECT_EQ(w.list.SubItem(3, siFullPath), f.Dir() + L"b.txt");
    EXPECT_EQ(w.list.SubItem(1, siKind), L"dir");
    EXPECT_EQ(w.list.SubItem(3, siKind), L"file");
    EXPECT_EQ(w.list.SubItem(3, siTimeKey).substr(w.list.SubItem(3, siTimeKey).size() - 3), L"E17");
    EXPECT_EQ(w.list.ItemFocused(), 0);
    EXPECT_EQ(w.list.SelCount(), 0);
}

TEST(FileList, NamesOutsideTheAnsiCodePage) {
    TempFolder tmp;
    const std::wstring folder = L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u4E2D\u6587";
    const std::wstring file = L"\u03A9mega \u00FCber.\u0159.txt";
    tmp.WriteFile(folder + L"\\" + file, "12345");
    ListWindow w;
    w.list.SetDirectory(tmp / folder);
    EXPECT_EQ(w.list.Directory(), tmp / folder + L"\\");
    ASSERT_EQ(w.list.Names(), (std::vector<std::wstring>{L"..", file}));
    EXPECT_EQ(ShownText(w.list, 1, 0), file);
    EXPECT_EQ(w.list.SubItem(1, siFullPath), tmp / folder + L"\\" + file);
    w.list.OneLevelUp();
    EXPECT_EQ(w.list.ItemFocused(), RowOf(w.list, folder));
}

TEST(FileList, TypeAndIconAreFetchedOnlyForPaintedRows) {
    TempFolder tmp;
    for (int i = 0; i < 400; ++i) tmp.WriteFile(L"f" + std::to_wstring(1000 + i) + L".txt", "x");
    ListWindow w;
    w.list.SetDirectory(tmp.Path());
    PumpFor(50);
    ASSERT_EQ(w.list.InfoCount(), 401);
    EXPECT_TRUE(w.list.FileInfo(1).InfoLoaded);
    EXPECT_FALSE(w.list.FileInfo(1).TypeName.empty());
    EXPECT_FALSE(w.list.FileInfo(400).InfoLoaded);
}

TEST(FileList, MissingFoldersAreIgnoredAndMyComputerInAnyCase) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    w.list.SetDirectory(f.tmp.Path() + L"\\does-not-exist");
    w.list.SetDirectory(f.Dir() + L"b.txt");
    EXPECT_EQ(w.list.Directory(), f.Dir());
    EXPECT_EQ(w.list.InfoCount(), 5);
    w.list.SetDirectory(L"my COMPUTER");
    EXPECT_EQ(w.list.Directory(), L"my COMPUTER");
    EXPECT_FALSE(w.list.FileColumnsShown());
    EXPECT_FALSE(w.list.SortEnabled());
    w.list.SetDirectory(f.tmp.Path());
    EXPECT_TRUE(w.list.FileColumnsShown());
    EXPECT_EQ(w.list.ColumnCaption(3), L"Modified");
}

TEST(FileList, RelativePathIsTakenFromTheCurrentFolder) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    w.list.SetDirectory(L"Sub");
    EXPECT_EQ(w.list.Directory(), f.Dir() + L"Sub\\");
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L".."}));
}

TEST(FileList, TypingFindsRowsByTheirCaption) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    LVFINDINFOW find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
    find.psz = L"c";
    EXPECT_EQ(SendMessageW(w.list.Handle(), LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)),
              RowOf(w.list, L"C.txt"));
    find.psz = L"up one";
    EXPECT_EQ(w.list.FindCaption(L"up one", 1, true, true), 0);
    EXPECT_EQ(w.list.FindCaption(L"b.txt", 0, false, false), RowOf(w.list, L"b.txt"));
    EXPECT_EQ(w.list.FindCaption(L"b.tx", 0, false, false), -1);
    EXPECT_EQ(w.list.FindCaption(L"a", 4, true, false), -1);
    EXPECT_EQ(w.list.FindCaption(L"a", 4, true, true), RowOf(w.list, L"a.doc"));
}

TEST(FileList, TypeAheadSelectsLikeAClick) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    int clicks = 0;
    std::vector<std::wstring> changes;
    w.list.OnClick = [&](fw::TControl*) { ++clicks; };
    w.list.OnItemChange = [&](fw::TControl*, const std::wstring& item) { changes.push_back(item); };
    w.list.SetFocus();
    for (wchar_t ch : std::wstring(L"b.")) PostMessageW(w.list.Handle(), WM_CHAR, ch, 1);
    ASSERT_TRUE(PumpUntil([&] { return w.list.SelectedItem() == f.Dir() + L"b.txt"; })) << w.list.SelectedItem();
    EXPECT_EQ(clicks, 1);  // the second letter keeps the row
    EXPECT_EQ(changes, std::vector<std::wstring>{f.Dir() + L"b.txt"});
    PostMessageW(w.list.Handle(), WM_CHAR, L'x', 1);  // no name goes on so: nothing moves
    PumpFor(100);
    EXPECT_EQ(w.list.SelectedItem(), f.Dir() + L"b.txt");
    EXPECT_EQ(clicks, 1);
}

TEST(FileList, DividerDragShowsTheArrowAgain) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    ClickHeader(w.list, 1);
    HWND header = w.list.HeaderHandle();
    HDITEMW plain{};
    plain.mask = HDI_FORMAT | HDI_BITMAP;
    plain.fmt = HDF_STRING | HDF_RIGHT;
    Header_SetItem(header, 1, &plain);
    ASSERT_FALSE(HeaderItem(w.list, 1).fmt & (HDF_BITMAP | HDF_SORTDOWN));
    RECT r{};
    Header_GetItemRect(header, 0, &r);
    int y = (r.top + r.bottom) / 2;
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right - 1, y));
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(r.right + 20, y));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(r.right + 20, y));
    PumpFor(10);
    EXPECT_GT(w.list.ColumnWidth(0), 165);
    EXPECT_TRUE(HeaderItem(w.list, 1).fmt & (HDF_BITMAP | HDF_SORTDOWN));
}

TEST(FileList, MaskPartsAreSearchedAsWritten) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    w.list.SetMask(L"*.txt; *.doc");
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"Sub", L"b.txt", L"C.txt"}));
    w.list.SetMask(L"*.doc;*.doc");
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"Sub", L"a.doc", L"a.doc"}));
    w.list.SetMask(L"   ");
    EXPECT_EQ(w.list.InfoCount(), 5);
    w.list.SetShowFolders(false);
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"a.doc", L"b.txt", L"C.txt"}));
}

TEST(FileList, AttributeFilterOnAFixtureDrive) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    DriveMapping drive(DRIVE_FIXED);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    TempFolder& files = *drive.Files();
    files.WriteFile(L"plain.txt", "p");
    SetAttributes(files.WriteFile(L"hidden.txt", "h"), FILE_ATTRIBUTE_HIDDEN);
    SetAttributes(files.WriteFile(L"readonly.txt", "r"), FILE_ATTRIBUTE_READONLY);
    SetAttributes(files.WriteFile(L"hiddenro.txt", "hr"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    SetAttributes(files.WriteFile(L"system.txt", "s"), FILE_ATTRIBUTE_SYSTEM);
    SetAttributes(files.MakeFolder(L"HiddenDir"), FILE_ATTRIBUTE_HIDDEN);
    files.MakeFolder(L"Open");

    ListWindow w;
    w.list.SetDirectory(drive.Root());
    EXPECT_EQ(w.list.Directory(), drive.Root());
    // A drive root has no ".." entry.
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"HiddenDir", L"Open", L"hidden.txt", L"hiddenro.txt",
                                                        L"plain.txt", L"readonly.txt", L"system.txt"}));
    w.list.SetFileType({ftReadOnly, ftSystem, ftArchive});
    EXPECT_EQ(Names(w.list),
              (std::vector<std::wstring>{L"Open", L"plain.txt", L"readonly.txt", L"system.txt"}));
    w.list.SetFileType({ftHidden, ftArchive});
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"HiddenDir", L"Open", L"hidden.txt", L"plain.txt"}));
    EXPECT_EQ(w.list.SubItem(RowOf(w.list, L"hidden.txt"), siAttr), L"AH");
    w.list.SetFileType({});
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"Open", L"plain.txt"}));
    // The members that name no filter change nothing: files are listed beside the folders.
    w.list.SetFileType({ftDirectory, ftVolumeID, ftNormal});
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"Open", L"plain.txt"}));
    w.list.SetFileType({ftReadOnly, ftHidden, ftSystem, ftDirectory, ftArchive});
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"HiddenDir", L"Open", L"hidden.txt", L"hiddenro.txt",
                                                        L"plain.txt", L"readonly.txt", L"system.txt"}));
}

TEST(FileList, OneLevelUpFromASubFolderAndFromADriveRoot) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    DriveMapping drive(DRIVE_FIXED);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    drive.Files()->MakeFolder(L"Temp\\Sub");
    drive.Files()->MakeFolder(L"Temp\\Other");
    drive.Files()->WriteFile(L"Temp\\z.txt", "z");
    ListWindow w;
    std::wstring itemChanged;
    w.list.OnItemChange = [&](fw::TControl*, const std::wstring& item) { itemChanged = item; };
    w.list.SetDirectory(drive.Root() + L"Temp\\Sub");
    w.list.OneLevelUp();
    EXPECT_EQ(w.list.Directory(), drive.Root() + L"Temp\\");
    int sub = RowOf(w.list, L"Sub");
    ASSERT_GE(sub, 0);
    EXPECT_EQ(w.list.ItemFocused(), sub);
    w.list.OneLevelUp();
    EXPECT_EQ(w.list.Directory(), drive.Root());
    EXPECT_EQ(w.list.ItemFocused(), RowOf(w.list, L"Temp"));
    w.list.OneLevelUp();
    EXPECT_EQ(w.list.Directory(), L"My Computer");
    w.list.OneLevelUp();
    EXPECT_EQ(w.list.Directory(), L"My Computer");
    EXPECT_TRUE(itemChanged.empty());
}

TEST(FileList, OneLevelUpMovesALinkedTree) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    DriveMapping drive(DRIVE_FIXED);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    drive.Files()->MakeFolder(L"Temp\\Sub");
    fw::TForm form;
    form.SetClientSize(700, 380);
    TFxDirTree21 tree(&form);
    tree.SetAlign(fw::TAlign::alLeft);
    tree.SetWidth(200);
    TFxFilelistView28 list(&form);
    list.SetAlign(fw::TAlign::alClient);
    list.SetDirTree(&tree);
    EXPECT_EQ(tree.FileList(), &list);
    form.Show();
    tree.Loaded();
    std::wstring sub = drive.Root() + L"Temp\\Sub\\";
    tree.OpenPath(sub);
    list.SetDirectory(sub);
    list.OneLevelUp();
    EXPECT_EQ(list.Directory(), drive.Root() + L"Temp\\");
    EXPECT_TRUE(SameTextLocale(tree.SelectedPath(), drive.Root() + L"Temp\\")) << tree.SelectedPath();
    list.OneLevelUp();
    EXPECT_EQ(list.Directory(), drive.Root());
    // The drive node is collapsed after going up into it.
    ASSERT_TRUE(tree.Selected());
    EXPECT_EQ(tree.Selected().Level(), 1);
    EXPECT_FALSE(tree.Selected().Expanded());
    list.OneLevelUp();
    EXPECT_EQ(list.Directory(), L"My Computer");
    EXPECT_EQ(tree.SelectedPath(), L"My Computer");
    EXPECT_TRUE(tree.Selected() == tree.FirstNode());
    // At the tree's root going up does nothing, also when the list shows a folder.
    list.SetDirectory(drive.Root() + L"Temp");
    list.OneLevelUp();
    EXPECT_EQ(list.Directory(), drive.Root() + L"Temp\\");
    list.SetDirTree(nullptr);
    EXPECT_EQ(tree.FileList(), nullptr);
}

TEST(FileList, SizeHeaderTwice) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    ClickHeader(w.list, 1);
    EXPECT_EQ(w.list.SortColumn(), 1);
    EXPECT_TRUE(w.list.SortDescending());
    EXPECT_EQ(w.list.ArrowColumn(), 1);
    // Descending by size: the files first, biggest first, then the folders; ".." stays on top.
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"C.txt", L"b.txt", L"a.doc", L"Sub"}));
    ClickHeader(w.list, 1);
    EXPECT_FALSE(w.list.SortDescending());
    // Ascending: the folders (of equal size) first, then the files, smallest first.
    std::vector<std::wstring> names = Names(w.list);
    std::sort(names.begin(), names.begin() + 2);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"..", L"Sub", L"a.doc", L"b.txt", L"C.txt"}));
    EXPECT_EQ(ShownText(w.list, 4, 0), L"C.txt");
}

TEST(FileList, NameHeaderTwiceShowsTheArrow) {
    SampleFolder f;
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    ClickHeader(w.list, 0);
    EXPECT_TRUE(w.list.SortDescending());
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"C.txt", L"b.txt", L"a.doc", L"Sub"}));

    // Without visual styles the arrow is the down bitmap on the right of the caption.
    w.list.UpdateSortArrows(false);
    HDITEMW down = HeaderItem(w.list, 0);
    EXPECT_TRUE(down.fmt & HDF_BITMAP);
    EXPECT_TRUE(down.fmt & HDF_BITMAP_ON_RIGHT);
    ASSERT_NE(down.hbm, nullptr);
    EXPECT_FALSE(HeaderItem(w.list, 1).fmt & HDF_BITMAP);
    // With them, the header's own sort flag.
    w.list.UpdateSortArrows(true);
    EXPECT_TRUE(HeaderItem(w.list, 0).fmt & HDF_SORTDOWN);
    EXPECT_FALSE(HeaderItem(w.list, 0).fmt & HDF_BITMAP);
    SaveScreenshot(w.form.Handle(), L"filelist-name-descending");

    ClickHeader(w.list, 0);
    EXPECT_FALSE(w.list.SortDescending());
    w.list.UpdateSortArrows(false);
    HDITEMW up = HeaderItem(w.list, 0);
    EXPECT_TRUE(up.fmt & HDF_BITMAP);
    EXPECT_NE(up.hbm, down.hbm);
    w.list.UpdateSortArrows(true);
    EXPECT_TRUE(HeaderItem(w.list, 0).fmt & HDF_SORTUP);
    EXPECT_FALSE(HeaderItem(w.list, 0).fmt & HDF_SORTDOWN);
    // Another column loses the arrow.
    ClickHeader(w.list, 4);
    w.list.UpdateSortArrows(false);
    EXPECT_FALSE(HeaderItem(w.list, 0).fmt & HDF_BITMAP);
    EXPECT_TRUE(HeaderItem(w.list, 4).fmt & HDF_BITMAP);
}

TEST(FileList, ListingAfterATypeSortIsDescendingByName) {
    SampleFolder f;
    f.tmp.WriteFile(L"Sub\\x.txt", "x");
    f.tmp.WriteFile(L"Sub\\y.txt", "y");
    f.tmp.MakeFolder(L"Sub\\Deeper");
    ListWindow w;
    w.list.SetDirectory(f.tmp.Path());
    ClickHeader(w.list, 2);
    EXPECT_EQ(w.list.SortColumn(), 2);
    w.list.SetDirectory(f.Dir() + L"Sub");
    EXPECT_EQ(w.list.SortColumn(), 0);
    EXPECT_TRUE(w.list.SortDescending());
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"y.txt", L"x.txt", L"Deeper"}));
}

TEST(FileList, HeaderClickOnAnEmptyFolder) {
    if (!DriveMapping::RunningUnderWine()) GTEST_SKIP() << "drive fixtures need Wine";
    DriveMapping drive(DRIVE_FIXED);
    ASSERT_TRUE(drive.Mapped()) << drive.Error();
    ListWindow w;
    w.list.SetDirectory(drive.Root());
    ASSERT_EQ(w.list.ItemCount(), 0);
    ClickHeader(w.list, 1);
    EXPECT_EQ(w.list.ArrowColumn(), 1);
    EXPECT_EQ(w.list.SortColumn(), 1);
    w.list.UpdateSortArrows(false);
    EXPECT_TRUE(HeaderItem(w.list, 1).fmt & HDF_BITMAP);
    EXPECT_EQ(w.list.ItemCount(), 0);
}

TEST(FileList, SizesInBytesAndBeyondFourGigabytes) {
    TempFolder tmp;
    tmp.WriteFile(L"x.bin", std::string(1536, 'x'));
    tmp.MakeFolder(L"Dir");
    std::wstring big = tmp.WriteFile(L"big.bin");
    HANDLE h = CreateFileW(big.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at;
    at.QuadPart = 5LL << 30;
    SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    CloseHandle(h);
    ListWindow w;
    w.list.SetDirectory(tmp.Path());
    EXPECT_EQ(w.list.SubItem(RowOf(w.list, L"big.bin"), siSizeText), L"5242880 KB");
    w.list.SetFileSize(fsByte);
    EXPECT_EQ(w.list.SubItem(RowOf(w.list, L"x.bin"), siSizeText), L"1536");
    EXPECT_EQ(w.list.SubItem(RowOf(w.list, L"big.bin"), siSizeText), L"5368709120");
    EXPECT_EQ(w.list.SubItem(RowOf(w.list, L"Dir"), siSizeText), L" ");
    EXPECT_EQ(w.list.SubItem(RowOf(w.list, L".."), siSizeText), L" ");
}

namespace {

void SetWriteTime(const std::wstring& path, const FILETIME& ft) {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    CloseHandle(h);
}

void SetModified(const std::wstring& path, int year, int month, int day, int hour, int minute) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(year);
    local.wMonth = static_cast<WORD>(month);
    local.wDay = static_cast<WORD>(day);
    local.wHour = static_cast<WORD>(hour);
    local.wMinute = static_cast<WORD>(minute);
    FILETIME lft, ft;
    ASSERT_TRUE(SystemTimeToFileTime(&local, &lft));
    ASSERT_TRUE(LocalFileTimeToFileTime(&lft, &ft));
    SetWriteTime(path, ft);
}

}  // namespace

TEST(FileList, GermanDatePatternAppliesFromTheNextListing) {
    TempFolder tmp;
    SetModified(tmp.WriteFile(L"x.txt"), 2007, 12, 24, 9, 5);
    ListWindow w;
    w.list.SetDirectory(tmp.Path());
    int row = RowOf(w.list, L"x.txt");
    std::wstring before = w.list.FileInfo(row).ModifiedText;
    w.list.SetDateFormat(df_ddMMyy_DE);
    w.list.SetTimeFormat(tfShortFormat);
    EXPECT_EQ(w.list.DateFormatText(), L"dd.MM.yy");
    EXPECT_EQ(w.list.FileInfo(row).ModifiedText, before);
    w.list.UpdateFileList();
    std::wstring text = w.list.FileInfo(RowOf(w.list, L"x.txt")).ModifiedText;
    EXPECT_EQ(text.substr(0, 9), L"24.12.07 ");
    EXPECT_NE(text.find(L"9"), std::wstring::npos);
    EXPECT_NE(text.find(L"05"), std::wstring::npos);
    w.list.SetDateFormat(df_yyyyMMdd);
    w.list.SetTimeFormat(tfCustomize);
    w.list.UpdateFileList();
    EXPECT_EQ(w.list.FileInfo(RowOf(w.list, L"x.txt")).ModifiedText.substr(0, 11), L"2007-12-24 ");
}

TEST(FileList, CustomTimePatternFollowsTheThreadLocale) {
    ListWindow w;
    LCID previous = GetThreadLocale();
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    w.list.SetTimeFormat(tfCustomize);
    EXPECT_EQ(w.list.TimeFormatText(), L"h:mm:ss  AM/PM");
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    // Setting the same value again still reads the pattern anew.
    w.list.SetTimeFormat(tfCustomize);
    EXPECT_EQ(w.list.TimeFormatText(), L"HH:mm:ss AM/PM");
    SetThreadLocale(previous);
}

TEST(FileList, DatesBefore1980AndAfter2100) {
    TempFolder tmp;
    SetModified(tmp.WriteFile(L"old.txt"), 1970, 6, 15, 12, 0);
    SetModified(tmp.WriteFile(L"future.txt"), 2150, 6, 15, 12, 0);
    SetModified(tmp.WriteFile(L"now.txt"), 2007, 12, 24, 9, 5);
    ListWindow w;
    w.list.SetDateFormat(df_yyyyMMdd);
    w.list.SetDirectory(tmp.Path());
    EXPECT_EQ(w.list.FileInfo(RowOf(w.list, L"old.txt")).ModifiedText.substr(0, 10), L"1970-06-15");
    EXPECT_EQ(w.list.FileInfo(RowOf(w.list, L"future.txt")).ModifiedText.substr(0, 10), L"2150-06-15");
    ClickHeader(w.list, 3);
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"future.txt", L"now.txt", L"old.txt"}));
}

TEST(FileList, ModifiedSortsByTimeWhereTheKeyTextsDisagree) {
    // One second apart in 2023: the earlier time's key "1.334200001E17" is the greater text.
    TempFolder tmp;
    SetWriteTime(tmp.WriteFile(L"a later.txt"), {static_cast<DWORD>(133420000110000000ULL), 133420000110000000ULL >> 32});
    SetWriteTime(tmp.WriteFile(L"b earlier.txt"), {static_cast<DWORD>(133420000100000000ULL), 133420000100000000ULL >> 32});
    SetModified(tmp.WriteFile(L"c oldest.txt"), 2007, 12, 24, 9, 5);
    ListWindow w;
    w.list.SetDirectory(tmp.Path());
    ASSERT_EQ(w.list.SubItem(RowOf(w.list, L"a later.txt"), siTimeKey), L"1.3342000011E17");
    ASSERT_EQ(w.list.SubItem(RowOf(w.list, L"b earlier.txt"), siTimeKey), L"1.334200001E17");
    ClickHeader(w.list, 3);  // newest first
    EXPECT_TRUE(w.list.SortDescending());
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"a later.txt", L"b earlier.txt", L"c oldest.txt"}));
    ClickHeader(w.list, 3);
    EXPECT_EQ(Names(w.list), (std::vector<std::wstring>{L"..", L"c oldest.txt", L"b earlier.txt", L"a later.txt"}));
    // The rows still show the key texts as they are.
    EXPECT_EQ(ShownText(w.list, 3, 0), L"a later.txt");
    EXPECT_EQ(w.list.SubItem(3, siTimeKey), L"1.3342000011E17");
}

TEST(FileList, ItalianColumnCaptions) {
    ListWindow w;
    w.list.SetLanguage(lnItalian);
    EXPECT_EQ(w.list.Language(), lnItalian);
    EXPECT_EQ(ListMessageLanguage, lnItalian);
    const wchar_t* captions[] = {L"Nome", L"Capacit\u00E0", L"Tipo", L"Modificato", L"Attributi"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(w.list.ColumnCaption(c), captions[c]);
    w.list.SetLanguage(lnEnglish);
    EXPECT_EQ(w.list.ColumnCaption(0), L"Name");
}

// A list made loading (as the main window makes its four) builds its columns once, at Loaded,
// in the language and width set meanwhile; one made ready and then loading builds them twice.
TEST(FileList, MadeLoadingBuildsItsColumnsOnceAtLoaded) {
    SampleFolder f;
    struct Case {
        bool madeLoading;
        int insertsExpected;
    } cases[] = {{true, 5}, {false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.madeLoading ? "made loading" : "made ready, then BeginLoad");
        fw::TForm form;
        form.SetClientSize(500, 300);
        int inserts = 0;
        std::unique_ptr<TFxFilelistView28> list;
        if (c.madeLoading) {
            list = std::make_unique<TFxFilelistView28>(&form, TFxFilelistView28::BeginLoading{});
            EXPECT_TRUE(list->Loading());
        } else {
            list = std::make_unique<TFxFilelistView28>(&form);
            list->BeginLoad();
        }
        ASSERT_TRUE(list->HeaderHandle());
        // Made ready, its constructor built the columns before the filter could count them.
        if (!c.madeLoading) inserts = list->ColumnCount();
        fw::AddMessageFilter(list->HeaderHandle(), &inserts, [&inserts](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
            if (msg == HDM_INSERTITEMW) ++inserts;
            return false;
        });
        list->SetLanguage(lnItalian);
        list->SetColWidth_Mod(130);
        list->SetDirectory(f.tmp.Path());
        EXPECT_EQ(list->ItemCount(), 0);  // nothing is listed while loading
        list->Loaded();
        EXPECT_EQ(inserts, c.insertsExpected);
        ASSERT_EQ(list->ColumnCount(), 5);
        EXPECT_EQ(list->ColumnCaption(0), L"Nome");
        EXPECT_EQ(list->ColumnWidth(3), 130);
        EXPECT_EQ(Names(*list), (std::vector<std::wstring>{L"..", L"Sub", L"a.doc", L"b.txt", L"C.txt"}));
    }
}

// Made in list view, a list shows and behaves as one made in report view and switched to list
// view (as the main window's lists were): the same pixels in list view, and in report view
// once switched there, with the same header.
TEST(FileList, MadeInListViewIsAsOneSwitchedToIt) {
    SampleFolder f;
    ShownList made[2];
    for (int i = 0; i < 2; ++i) made[i].Make(i, i == 0 ? fw::vsReport : fw::vsList, fw::vsList, f.tmp.Path());
    PumpFor(100);
    auto header = [](const TFxFilelistView28& list) {
        std::vector<int> widths{IsWindowVisible(list.HeaderHandle()) ? 1 : 0};
        for (int c = 0; c < list.ColumnCount(); ++c) widths.push_back(list.ColumnWidth(c));
        return widths;
    };
    for (fw::TViewStyle view : {fw::vsList, fw::vsReport}) {
        SCOPED_TRACE(view == fw::vsList ? "list view" : "report view");
        for (ShownList& w : made) w.list->SetViewStyle(view);
        PumpFor(100);
        ASSERT_EQ(made[1].list->ViewStyle(), view);
        EXPECT_EQ(header(*made[1].list), header(*made[0].list));
        EXPECT_EQ(header(*made[1].list)[0], view == fw::vsReport ? 1 : 0);
        EXPECT_EQ(made[1].list->ColumnCount(), 5);
        const std::vector<DWORD> switched = WindowPixels(made[0].list->Handle());
        EXPECT_EQ(WindowPixels(made[1].list->Handle()), switched);
        EXPECT_NE(std::count(switched.begin(), switched.end(), switched[0]), static_cast<long>(switched.size()));
    }
}

// Outside report view a list makes no header: its columns wait in the object and go into the
// control when the view turns to report view, with their texts, widths and sort arrow, as in a
// list made in report view.
TEST(FileList, ColumnsOutsideReportViewWaitForIt) {
    SampleFolder f;
    auto headerItems = [](HWND header) {
        std::vector<std::wstring> items;
        for (int i = 0; i < Header_GetItemCount(header); ++i) {
            wchar_t text[64] = {};
            HDITEMW it{};
            it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_BITMAP;
            it.pszText = text;
            it.cchTextMax = 64;
            Header_GetItem(header, i, &it);
            items.push_back(std::wstring(text) + L" " + std::to_wstring(it.cxy) + L" " + std::to_wstring(it.fmt) +
                            (it.hbm ? L" picture" : L""));
        }
        return items;
    };
    ShownList made[2];
    for (int i = 0; i < 2; ++i) {
        const fw::TViewStyle view = i == 0 ? fw::vsReport : fw::vsList;
        made[i].Make(i, view, view, f.tmp.Path());
    }
    TFxFilelistView28& held = *made[1].list;
    PumpFor(50);
    EXPECT_EQ(SendMessageW(held.Handle(), LVM_GETHEADER, 0, 0), 0) << "a header was made in list view";
    ASSERT_EQ(held.ColumnCount(), 5);
    EXPECT_EQ(held.ColumnCaption(3), L"Modificato");
    EXPECT_EQ(held.ColumnWidth(3), 125);
    EXPECT_EQ(held.ColumnAlignment(1), fw::taRightJustify);
    // Changed while held, a width is kept for report view.
    held.SetColWidth_Mod(130);
    made[0].list->SetColWidth_Mod(130);
    EXPECT_EQ(held.ColumnWidth(3), 130);

    held.SetViewStyle(fw::vsReport);
    PumpFor(100);
    HWND header = reinterpret_cast<HWND>(SendMessageW(held.Handle(), LVM_GETHEADER, 0, 0));
    ASSERT_TRUE(header);
    EXPECT_TRUE(IsWindowVisible(header));
    const std::vector<std::wstring> reference = headerItems(made[0].list->HeaderHandle());
    ASSERT_EQ(reference.size(), 5u);
    EXPECT_EQ(headerItems(header), reference);
    const std::vector<DWORD> pixels = WindowPixels(made[0].list->Handle());
    EXPECT_EQ(WindowPixels(held.Handle()), pixels);
    // The header answers clicks as any: a click on the name column turns the sort.
    const std::vector<std::wstring> before = Names(held);
    ClickHeader(held, 0);
    EXPECT_NE(Names(held), before);
    EXPECT_EQ(Names(held).front(), L"..");
}

TEST(FileList, HiddenExtensionsAndTheParentCaption) {
    TempFolder tmp;
    tmp.WriteFile(L"report.txt");
    tmp.WriteFile(L".profile");
    tmp.MakeFolder(L"a.b");
    ListWindow w;
    w.list.SetDirectory(tmp.Path());
    w.list.SetHideFileExt(true);
    EXPECT_EQ(w.list.Caption(RowOf(w.list, L"report.txt")), L"report");
    EXPECT_EQ(w.list.Caption(RowOf(w.list, L".profile")), L"");
    EXPECT_EQ(w.list.Caption(RowOf(w.list, L"a.b")), L"a");
    w.list.SetParentDirCaption(L"  Cartella superiore  ");
    EXPECT_EQ(w.list.ParentDirCaption(), L" Cartella superiore");
    w.list.SetParentDirCaption(L"cartella SUPERIORE");
    EXPECT_EQ(w.list.ParentDirCaption(), L" Cartella superiore");
    EXPECT_EQ(ShownText(w.list, 0, 0), L" Cartella superiore");
    EXPECT_EQ(w.list.FileInfo(0).Name, L"..");
    w.list.SetParentDirEnabled(false);
    w.list.UpdateFileList();
    EXPECT_EQ(RowOf(w.list, L".."), -1);
}

TEST(FileList, SelectionNumbersAndSizes) {
    TempFolder tmp;
    for (int i = 0; i < 11; ++i) tmp.WriteFile(L"f" + std::to_wstring(i) + L".txt", std::string(100 + i, 'x'));
    ListWindow w;
    w.list.SetDirectory(tmp.Path());
    ASSERT_EQ(w.list.ItemCount(), 12);
    EXPECT_EQ(w.list.SelectedNumber(), 12);
    EXPECT_EQ(w.list.SelectedSize(), 0);
    int a = RowOf(w.list, L"f1.txt"), b = RowOf(w.list, L"f10.txt");
    w.list.SetItemSelected(a, true);
    w.list.SetItemSelected(b, true);
    EXPECT_EQ(w.list.SelectedNumber(), 2);
    EXPECT_EQ(w.list.SelectedSize(), 101 + 110);

    // A click on a row stores its path and reports it.
    std::vector<std::wstring> events;
    w.list.OnClick = [&](fw::TControl*) { events.push_back(L"click"); };
    w.list.OnItemChange = [&](fw::TControl*, const std::wstring& item) { events.push_back(item); };
    w.list.ClearSelection();
    RECT r = w.list.ItemRect(a);
    ClickAt(w.list.Handle(), r.left + 20, (r.top + r.bottom) / 2);
    PumpFor(20);
    EXPECT_EQ(w.list.SelectedItem(), tmp.Path() + L"\\f1.txt");
    EXPECT_EQ(events, (std::vector<std::wstring>{L"click", tmp.Path() + L"\\f1.txt"}));
    EXPECT_GT(w.list.DriveFreeSpace(), 0);
}

TEST(FileList, TextColoursByAttribute) {
    TempFolder tmp;
    SetAttributes(tmp.WriteFile(L"hiddenro.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    SetAttributes(tmp.WriteFile(L"hiddensys.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    tmp.WriteFile(L"plain.txt");
    ListWindow w;
    w.list.SetDirectory(tmp.Path());
    w.list.SetFontColor(fw::clWhite);
    auto colourOf = [&](const std::wstring& name) {
        fw::TItemDrawInfo info;
        info.index = RowOf(w.list, name);
        info.textColor = 0x123456;
        w.list.OnCustomDrawItem(&w.list, info);
        return info.textColor;
    };
    // Off: window text in report view even with a white font.
    EXPECT_EQ(colourOf(L"hiddenro.txt"), GetSysColor(COLOR_WINDOWTEXT));
    w.list.SetLItemColorByATTR(true);
    TListItemColors colours = w.list.LItemColors();
    EXPECT_EQ(colours.Attr_Readonly(), 0x00808000u);
    EXPECT_EQ(colours.Attr_System(), 0x000000FFu);
    EXPECT_EQ(colours.Attr_Hidden(), GetSysColor(COLOR_GRAYTEXT));
    colours.SetAttr_Archive(0x00112233);
    w.list.SetLItemColors(colours);
    EXPECT_EQ(colourOf(L"hiddenro.txt"), 0x00808000u);
    EXPECT_EQ(colourOf(L"hiddensys.txt"), 0x000000FFu);
    DWORD plain = w.list.FileInfo(RowOf(w.list, L"plain.txt")).Attributes;
    EXPECT_EQ(colourOf(L"plain.txt"), (plain & FILE_ATTRIBUTE_ARCHIVE) ? 0x00112233u : fw::clWhite);
    EXPECT_EQ(AttributeTextColor(0, colours, fw::clWhite), fw::clWhite);
    w.list.SetViewStyle(fw::vsIcon);
    EXPECT_EQ(colourOf(L"hiddenro.txt"), 0x123456u);
    w.list.SetViewStyle(fw::vsList);
    EXPECT_EQ(colourOf(L"hiddenro.txt"), 0x00808000u);
}

TEST(FileList, ReportViewScreenshot) {
    SampleFolder f;
    f.tmp.MakeFolder(L"Documents");
    SetAttributes(f.tmp.WriteFile(L"secret.ini", "s"), FILE_ATTRIBUTE_HIDDEN);
    SetAttributes(f.tmp.WriteFile(L"locked.cfg", std::string(5000, 'l')), FILE_ATTRIBUTE_READONLY);
    ListWindow w;
    w.list.SetColor(0x00FEFEED);
    w.list.SetLItemColorByATTR(true);
    w.list.SetDirectory(f.tmp.Path());
    ClickHeader(w.list, 1);
    PumpFor(100);
    EXPECT_FALSE(SaveScreenshot(w.form.Handle(), L"filelist-report-by-size").empty() &&
                 !EnvVar(L"TARVO_SCREENSHOT_DIR").empty());
    w.list.SetViewStyle(fw::vsIcon);
    PumpFor(100);
    SaveScreenshot(w.form.Handle(), L"filelist-icons");
}

namespace {

int LargeImageCount(const TFxFilelistView28& list) { return ImageList_GetImageCount(list.LargeImages()); }

}  // namespace

TEST(FileListParentImage, FirstListAddsItAndLaterListsFindIt) {
    PrivateUserRegistry registry;
    ASSERT_TRUE(registry.Ok());
    DWORD value = 0;
    ASSERT_FALSE(registry.Read(value));
    ListWindow first;
    int count = LargeImageCount(first.list);
    ASSERT_TRUE(registry.Read(value));
    EXPECT_EQ(static_cast<int>(value), first.list.ParentImageIndex());
    EXPECT_EQ(first.list.ParentImageIndex(), count - 1);
    EXPECT_EQ(ImageList_GetImageCount(first.list.SmallImages()), count);

    // The picture this process appended is found again without comparing pictures.
    unsigned comparisons = TFxFilelistView28::ParentImageComparisons();
    ListWindow second;
    EXPECT_EQ(LargeImageCount(second.list), count);
    EXPECT_EQ(second.list.ParentImageIndex(), first.list.ParentImageIndex());
    EXPECT_EQ(TFxFilelistView28::ParentImageComparisons(), comparisons);

    // A stored index past the end, or at another picture, makes the next list add them again;
    // only the one inside the list needs a comparison.
    registry.Write(static_cast<DWORD>(count + 50));
    ListWindow third;
    EXPECT_EQ(LargeImageCount(third.list), count + 1);
    ASSERT_TRUE(registry.Read(value));
    EXPECT_EQ(static_cast<int>(value), count);
    EXPECT_EQ(TFxFilelistView28::ParentImageComparisons(), comparisons);
    registry.Write(0);
    ListWindow fourth;
    EXPECT_EQ(LargeImageCount(fourth.list), count + 2);
    ASSERT_TRUE(registry.Read(value));
    EXPECT_EQ(static_cast<int>(value), count + 1);
    EXPECT_EQ(TFxFilelistView28::ParentImageComparisons(), comparisons + 1);
    // An earlier picture of this process, stored by another run meanwhile, is compared and kept.
    registry.Write(static_cast<DWORD>(count));
    ListWindow fifth;
    EXPECT_EQ(LargeImageCount(fifth.list), count + 2);
    EXPECT_EQ(fifth.list.ParentImageIndex(), count);
    EXPECT_EQ(TFxFilelistView28::ParentImageComparisons(), comparisons + 2);
}
