// Icons and type names of a folder's entries in a list and a tree, against what the shell says
// for each entry asked by its own path.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "explorer/DirTree.h"
#include "explorer/FileListFormat.h"
#include "explorer/FileListView.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellInfoRules.h"
#include "explorer/ShellLinks.h"
#include "framework/Form.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

// A 16 x 16 icon file of one colour.
std::string IconFileBytes(uint32_t argb) {
    std::string bytes;
    auto put16 = [&](uint16_t v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    auto put32 = [&](uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const uint32_t imageSize = 40 + 16 * 16 * 4 + 16 * 4;
    put16(0), put16(1), put16(1);                                   // icon file, one image
    bytes += static_cast<char>(16), bytes += static_cast<char>(16);  // width, height
    bytes += '\0', bytes += '\0';                                    // no palette
    put16(1), put16(32), put32(imageSize), put32(6 + 16);
    put32(40), put32(16), put32(32), put16(1), put16(32), put32(0), put32(16 * 16 * 4), put32(0), put32(0), put32(0),
        put32(0);
    for (int i = 0; i < 16 * 16; ++i) put32(argb);
    bytes.append(16 * 4, '\0');  // the mask: all shown
    return bytes;
}

// Pictures that come from the entry itself (a program, a shortcut, an icon file, a customised
// folder) beside ordinary files and a plain folder.
struct KindsFolder {
    TempFolder tmp;
    KindsFolder() {
        wchar_t system[MAX_PATH];
        GetSystemDirectoryW(system, MAX_PATH);
        CopyFileW((std::wstring(system) + L"\\notepad.exe").c_str(), (tmp / L"editor.exe").c_str(), FALSE);
        SaveShortcut(tmp / L"Editor shortcut.lnk", tmp / L"editor.exe", tmp.Path(), L"");
        tmp.WriteFile(L"readme.txt", "text");
        tmp.WriteFile(L"NOTES.TXT", "TEXT");
        tmp.WriteFile(L"letter.doc", "doc");
        tmp.WriteFile(L"no extension", "x");
        tmp.WriteFile(L"red.ico", IconFileBytes(0xFFE02020));
        std::wstring locked = tmp.WriteFile(L"locked.txt", "r");
        SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
        tmp.MakeFolder(L"Plain");
        tmp.MakeFolder(L"Plain too");
        // A customised folder: its own picture named in desktop.ini, marked by the system attribute.
        std::wstring custom = tmp.MakeFolder(L"Custom");
        std::wstring ini = tmp.WriteFile(L"Custom\\desktop.ini", "[.ShellClassInfo]\r\nIconResource=" +
                                                                     Narrow(tmp / L"red.ico") + ",0\r\n");
        SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        SetFileAttributesW(custom.c_str(), FILE_ATTRIBUTE_SYSTEM);
    }
    static std::string Narrow(const std::wstring& w) {
        int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string s(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
        WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
        return s;
    }
};

SHFILEINFOW AskByPath(const std::wstring& path, UINT flags) {
    SHFILEINFOW sfi{};
    SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_TYPENAME | flags);
    return sfi;
}

int ShownImage(const TFxFilelistView28& list, int row) {
    LVITEMW it{};
    it.mask = LVIF_IMAGE;
    it.iItem = row;
    SendMessageW(list.Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    return it.iImage;
}

// Rows of the list whose rectangle shows in its window.
int ShownRows(const TFxFilelistView28& list) {
    RECT client{};
    GetClientRect(list.Handle(), &client);
    int shown = 0;
    for (int i = 0; i < list.ItemCount(); ++i) {
        RECT r = list.ItemRect(i), both{};
        if (IntersectRect(&both, &r, &client)) ++shown;
    }
    return shown;
}

}  // namespace

TEST(ShellInfoRules, WherePicturesComeFrom) {
    const DWORD file = FILE_ATTRIBUTE_ARCHIVE, folder = FILE_ATTRIBUTE_DIRECTORY;
    struct Case {
        const wchar_t* name;
        DWORD attributes;
        TIconSource source;
    } cases[] = {
        {L"readme.txt", file, TIconSource::Extension},
        {L"archive.tar.gz", file, TIconSource::Extension},
        {L"no extension", file | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM, TIconSource::Extension},
        {L"setup.exe", file, TIconSource::EntryItself},
        {L"SETUP.EXE", file, TIconSource::EntryItself},
        {L"app.ico", file, TIconSource::EntryItself},
        {L"arrow.cur", file, TIconSource::EntryItself},
        {L"busy.ani", file, TIconSource::EntryItself},
        {L"Editor.lnk", file, TIconSource::EntryItself},
        {L"site.url", file, TIconSource::EntryItself},
        {L"saver.scr", file, TIconSource::EntryItself},
        {L"panel.cpl", file, TIconSource::EntryItself},
        {L"library.dll", file, TIconSource::EntryItself},
        {L"icons.icl", file, TIconSource::EntryItself},
        {L"console.msc", file, TIconSource::EntryItself},
        {L"notes.exe.txt", file, TIconSource::Extension},
        {L"exe", file, TIconSource::Extension},
        {L"Projects", folder, TIconSource::PlainFolder},
        {L"Hidden", folder | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, TIconSource::PlainFolder},
        {L"tools.exe", folder, TIconSource::PlainFolder},
        {L"Documents", folder | FILE_ATTRIBUTE_READONLY, TIconSource::EntryItself},
        {L"Fonts", folder | FILE_ATTRIBUTE_SYSTEM, TIconSource::EntryItself},
    };
    for (const Case& c : cases) EXPECT_EQ(IconSourceOf(c.name, c.attributes), c.source) << c.name;
    // Of those, the ones whose picture is inside the file; a shortcut's is found through its target.
    for (const wchar_t* inside : {L"setup.exe", L"SETUP.EXE", L"app.ico", L"arrow.cur", L"busy.ani", L"saver.scr",
                                  L"panel.cpl", L"library.dll", L"icons.icl"})
        EXPECT_TRUE(PictureInsideFile(inside)) << inside;
    for (const wchar_t* outside : {L"Editor.lnk", L"site.url", L"console.msc", L"readme.txt", L"exe", L"notes.exe.txt"})
        EXPECT_FALSE(PictureInsideFile(outside)) << outside;

    struct Ext {
        const wchar_t* name;
        const wchar_t* extension;
    } extensions[] = {{L"a.txt", L".txt"}, {L"B.TXT", L".TXT"}, {L"a.b.c", L".c"}, {L".profile", L".profile"},
                      {L"plain", L""},     {L"end.", L"."},       {L"C:\\x.y\\name", L""}};
    for (const Ext& e : extensions) EXPECT_EQ(ExtensionOf(e.name), e.extension) << e.name;
}

TEST(ShellInfo, ListAndTreeShowWhatTheShellSaysForEachEntry) {
    KindsFolder f;
    fw::TForm form;
    form.SetCaption(L"Icons and types");
    form.SetClientSize(760, 360);
    TFxDirTree21 tree(&form);
    tree.SetAlign(fw::TAlign::alLeft);
    tree.SetWidth(220);
    TFxFilelistView28 list(&form);
    list.SetAlign(fw::TAlign::alClient);
    list.SetColWidth_Name(170);
    list.SetColWidth_Type(150);
    form.Show();
    tree.Loaded();
    tree.OpenPath(f.tmp.Path());
    list.SetDirectory(f.tmp.Path());
    PumpFor(50);
    SaveScreenshot(form.Handle(), L"shellinfo-kinds");

    ASSERT_EQ(list.InfoCount(), 12);  // "..", three folders, eight files
    for (int row = 0; row < list.InfoCount(); ++row) {
        const TFileInfo& e = list.FileInfo(row);
        if (e.Name == L"..") continue;
        SHFILEINFOW expected = AskByPath(e.FullPath, 0);
        EXPECT_EQ(ShownImage(list, row), expected.iIcon) << e.Name;
        EXPECT_EQ(ListViewText(list.Handle(), row, 2), expected.szTypeName) << e.Name;
    }

    fw::TTreeNode folder = tree.Selected();
    ASSERT_TRUE(folder);
    std::vector<std::wstring> seen;
    for (fw::TTreeNode n = folder.FirstChild(); n; n = n.NextSibling()) {
        std::wstring path = f.tmp / n.Text();
        seen.push_back(n.Text());
        EXPECT_EQ(n.ImageIndex(), AskByPath(path, SHGFI_SMALLICON).iIcon) << n.Text();
        EXPECT_EQ(n.SelectedIndex(), AskByPath(path, SHGFI_SMALLICON | SHGFI_OPENICON).iIcon) << n.Text();
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"Custom", L"Plain", L"Plain too"}));
}

TEST(ShellInfo, RowTextsAskNothingAndOnlyShownRowsWithTheirOwnPicturesAreAskedByPath) {
    TempFolder tmp;
    for (int i = 0; i < 300; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"p%03d.exe", i);
        tmp.WriteFile(name, "MZ");
        swprintf(name, 32, L"t%03d.txt", i);
        tmp.WriteFile(name, "t");
    }
    fw::TForm form;
    form.SetCaption(L"Programs");
    form.SetClientSize(520, 300);
    TFxFilelistView28 list(&form);
    list.SetAlign(fw::TAlign::alClient);
    list.SetViewStyle(fw::vsList);
    list.SetParentDirEnabled(false);
    form.Show();
    unsigned before = ShellInfo().PathQuestions();
    list.SetDirectory(tmp.Path());
    ASSERT_EQ(list.InfoCount(), 600);
    PumpFor(50);
    unsigned painted = ShellInfo().PathQuestions() - before;
    int shown = ShownRows(list);
    EXPECT_GT(painted, 0u);
    EXPECT_LE(painted, static_cast<unsigned>(shown));
    EXPECT_LT(shown, 300);

    // Painting again, reading every row's caption and path, and finding rows by name ask nothing more.
    RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(20);
    for (int i = 0; i < list.InfoCount(); ++i) {
        EXPECT_FALSE(list.Caption(i).empty());
        EXPECT_EQ(list.SubItem(i, siFullPath), tmp / list.FileInfo(i).Name);
    }
    EXPECT_EQ(list.FindCaption(L"t299.txt", 0, false, false), 599);
    EXPECT_EQ(ShellInfo().PathQuestions() - before, painted);
    EXPECT_FALSE(list.FileInfo(598).IconLoaded);
    EXPECT_FALSE(list.FileInfo(299).IconLoaded);

    // A type name asked of ordinary files: the first of the extension answers for all.
    unsigned typesBefore = ShellInfo().PathQuestions();
    std::wstring type = list.SubItem(598, siTypeName);
    EXPECT_EQ(type, AskByPath(tmp / L"t298.txt", 0).szTypeName);
    EXPECT_EQ(list.SubItem(597, siTypeName), type);
    EXPECT_LE(ShellInfo().PathQuestions() - typesBefore, 1u);
}

TEST(ShellInfo, TheTypeSortSortsTheShellsTypeNamesWithOneQuestionPerKind) {
    TempFolder tmp;
    const wchar_t* const extensions[] = {L".txt", L".TXT", L".doc", L".zip", L".exe", L".cpp", L""};
    const int count = 280;
    for (int i = 0; i < count; ++i) {
        // Name order and type order disagree everywhere.
        std::wstring name = std::to_wstring(1000 + i) + extensions[(i * 5) % 7];
        tmp.WriteFile(name, "x");
    }
    tmp.MakeFolder(L"folder b");
    tmp.MakeFolder(L"folder a");
    ShellInfo().Clear();

    // Hidden: no row is painted before the sort, so nothing but the sort asks for type names.
    fw::TForm form;
    TFxFilelistView28 list(&form);
    list.SetParentDirEnabled(false);
    list.SetDirectory(tmp.Path());
    ASSERT_EQ(list.InfoCount(), count + 2);
    TFlieInfoArr reference;
    for (int i = 0; i < list.InfoCount(); ++i) {
        TFileInfo e = list.FileInfo(i);
        e.TypeName = AskByPath(e.FullPath, 0).szTypeName;
        reference.push_back(e);
    }
    unsigned before = ShellInfo().PathQuestions();
    list.ColumnClickSort(1 + siTypeName);
    unsigned asked = ShellInfo().PathQuestions() - before;
    // One question for each extension and one for the folders; the programs' own only so far.
    EXPECT_LE(asked, 7u + 1u);

    SortFileInfosByComparison(reference, 0, static_cast<int>(reference.size()) - 1, 1 + siTypeName,
                              list.SortDescending());
    std::vector<std::wstring> expected;
    for (const TFileInfo& e : reference) expected.push_back(e.Name);
    EXPECT_EQ(list.Names(), expected);
    for (int i = 0; i < list.InfoCount(); ++i)
        EXPECT_EQ(list.FileInfo(i).TypeName, reference[static_cast<size_t>(i)].TypeName) << list.FileInfo(i).Name;
}

TEST(ShellInfo, ATreeOpeningAFolderOfManySubfoldersAsksByPathOnlyForTheCustomisedOne) {
    TempFolder tmp;
    for (int i = 0; i < 150; ++i) tmp.MakeFolder(L"Many\\sub " + std::to_wstring(i));
    std::wstring custom = tmp.MakeFolder(L"Many\\zz customised");
    SetFileAttributesW(custom.c_str(), FILE_ATTRIBUTE_SYSTEM);
    fw::TForm form;
    form.SetClientSize(300, 400);
    TFxDirTree21 tree(&form);
    tree.SetAlign(fw::TAlign::alClient);
    form.Show();
    tree.Loaded();
    tree.OpenPath(tmp.Path());
    unsigned before = ShellInfo().PathQuestions();
    tree.OpenPath(tmp / L"Many");
    // The customised folder's two pictures, and perhaps the open picture of plain folders.
    unsigned asked = ShellInfo().PathQuestions() - before;
    EXPECT_GE(asked, 2u);
    EXPECT_LE(asked, 3u);
    fw::TTreeNode many = tree.Selected();
    ASSERT_EQ(many.Count(), 151);
    fw::TTreeNode first = many.FirstChild(), last;
    for (fw::TTreeNode n = first; n; n = n.NextSibling()) last = n;
    EXPECT_EQ(first.ImageIndex(), AskByPath(tmp / L"Many\\sub 0", SHGFI_SMALLICON).iIcon);
    EXPECT_EQ(first.SelectedIndex(), AskByPath(tmp / L"Many\\sub 0", SHGFI_SMALLICON | SHGFI_OPENICON).iIcon);
    EXPECT_EQ(last.Text(), L"zz customised");
    EXPECT_EQ(last.ImageIndex(), AskByPath(custom, SHGFI_SMALLICON).iIcon);
    EXPECT_EQ(last.SelectedIndex(), AskByPath(custom, SHGFI_SMALLICON | SHGFI_OPENICON).iIcon);
}
