// The list's Send To targets on real files: a typed or browsed folder, the clipboard as
// contents and as file names, desktop shortcuts, and shortcuts to folders, drives and programs.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "explorer/FileListView.h"
#include "explorer/SendToFolderDialog.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellLinks.h"
#include "framework/Clipboard.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/DialogSeam.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ListPanes.h"
#include "tests/common/PrivateUserRegistry.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

// Types the text into the edit as a user would, then presses the key on it.
void TypeAndPress(HWND edit, const std::wstring& text, WORD key) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
    PostKey(edit, key);
}

HWND SendToDialog() { return FindTopWindow(L"Send to any folder"); }

// A 24-bit bitmap file of one colour.
std::string BitmapFile(int width, int height, COLORREF color) {
    const int stride = ((width * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    std::string row(static_cast<size_t>(stride), '\0');
    for (int x = 0; x < width; ++x) {
        row[static_cast<size_t>(x * 3)] = static_cast<char>(GetBValue(color));
        row[static_cast<size_t>(x * 3 + 1)] = static_cast<char>(GetGValue(color));
        row[static_cast<size_t>(x * 3 + 2)] = static_cast<char>(GetRValue(color));
    }
    for (int y = 0; y < height; ++y) bytes += row;
    return bytes;
}

// A 2 x 2 opaque red PNG.
const std::string kRedPng(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00"
    "\x00\x00\x72\xB6\x0D\x24\x00\x00\x00\x14\x49\x44\x41\x54\x08\xD7\x63\xFC\xCF\xC0\xF0\x9F\x81\x81\x81\x81\x89"
    "\x01\x0A\x00\x1F\x17\x02\x02\x67\xA9\xE2\x82\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    77);

std::string Utf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// Width, height and the first pixel of the clipboard's device-independent bitmap.
struct ClipboardPicture {
    LONG width = 0, height = 0;
    COLORREF firstPixel = CLR_INVALID;
};
ClipboardPicture ReadClipboardPicture() {
    ClipboardPicture picture;
    fw::TClipboardGuard clipboard;
    HANDLE data = clipboard.Opened() ? GetClipboardData(CF_DIB) : nullptr;
    if (!data) return picture;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    picture.width = header->biWidth;
    picture.height = header->biHeight;
    if (header->biBitCount == 24 || header->biBitCount == 32) {
        const auto* px = reinterpret_cast<const BYTE*>(header) + header->biSize +
                         (header->biCompression == BI_BITFIELDS ? 12 : 0);
        picture.firstPixel = RGB(px[2], px[1], px[0]);
    }
    GlobalUnlock(data);
    return picture;
}

class FileListSendTo : public testing::Test {
protected:
    void SetUp() override {
        source = tmp.MakeFolder(L"source");
        target = tmp.MakeFolder(L"target \u00e8");
        tmp.WriteFile(L"source\\one.txt", "one");
        tmp.WriteFile(L"source\\two \u4e2d.txt", "two");
        tmp.MakeFolder(L"source\\sub");
        tmp.WriteFile(L"source\\sub\\inner.txt", "inner");
        list().SetDirectory(source);
    }
    TFxFilelistView28& list() { return w.left; }
    TempFolder tmp;
    std::wstring source, target;
    ListPanes w{L"Send to"};
};

}  // namespace

TEST_F(FileListSendTo, TypedFolderWithoutBackslashGetsCopies) {
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt", L"two \u4e2d.txt", L"sub"}));
    DialogExpectations boxes;
    boxes.ExpectShown(L"AskSendToFolder");
    std::wstring shownText = L"?";
    WhileModal([&] {
        HWND dialog = SendToDialog();
        if (!dialog) return false;
        HWND edit = FindChild(dialog, L"Edit");
        shownText = WindowText(edit);
        SaveScreenshot(dialog, L"send-to-dialog");
        TypeAndPress(edit, target, VK_RETURN);
        return true;
    });
    list().SendToSpecial(0);
    EXPECT_EQ(shownText, L"");
    EXPECT_EQ(ReadFileBytes(target + L"\\one.txt"), "one");
    EXPECT_EQ(ReadFileBytes(target + L"\\two \u4e2d.txt"), "two");
    EXPECT_EQ(ReadFileBytes(target + L"\\sub\\inner.txt"), "inner");
    EXPECT_EQ(ReadFileBytes(source + L"\\one.txt"), "one");
    EXPECT_TRUE(list().ClipFiles().empty());
}

TEST_F(FileListSendTo, DialogLayoutAndTexts) {
    TSendToFolderForm form(L"C:\\start");
    EXPECT_EQ(form.Caption(), L"Send to any folder");
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 333);
    EXPECT_EQ(client.bottom, 135);
    EXPECT_EQ(form.Prompt().Caption(), L"Please enter the send_to path");
    EXPECT_EQ(form.Prompt().Left(), 20);
    EXPECT_EQ(form.Prompt().Top(), 12);
    EXPECT_EQ(form.FolderEdit().Left(), 20);
    EXPECT_EQ(form.FolderEdit().Top(), 32);
    EXPECT_EQ(form.FolderEdit().Width(), 293);
    EXPECT_EQ(form.FolderText(), L"C:\\start");
    EXPECT_EQ(SendMessageW(form.FolderEdit().Handle(), EM_GETLIMITTEXT, 0, 0), 285);
    const struct {
        fw::TButton* button;
        const wchar_t* caption;
        int left;
    } buttons[] = {{&form.OkButton(), L"OK", 37}, {&form.CancelButton(), L"Cancel", 129},
                   {&form.BrowseButton(), L"Browse", 221}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->Left(), b.left);
        EXPECT_EQ(b.button->Top(), 80);
        EXPECT_EQ(b.button->Width(), 75);
        EXPECT_EQ(b.button->Height(), 25);
        EXPECT_NE(SendMessageW(b.button->Handle(), BM_GETIMAGE, IMAGE_ICON, 0), 0) << "a glyph beside the caption";
    }
    EXPECT_TRUE(form.OkButton().Default());
    EXPECT_TRUE(form.CancelButton().Cancel());
}

TEST_F(FileListSendTo, BrowseThenCancelCopiesNothing) {
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt"}));
    DialogExpectations boxes;
    boxes.Expect(L"AskSendToFolder", L"", mrBrowse)
        .Expect(L"BrowseForFolder", L"", IDOK, target)
        .ExpectShown(L"AskSendToFolder");
    std::wstring shownText;
    WhileModal([&] {
        HWND dialog = SendToDialog();
        if (!dialog) return false;
        HWND edit = FindChild(dialog, L"Edit");
        shownText = WindowText(edit);
        PostKey(edit, VK_ESCAPE);
        return true;
    });
    list().SendToSpecial(0);
    EXPECT_EQ(shownText, target + L"\\");
    EXPECT_FALSE(FileExists(target + L"\\one.txt"));
}

TEST_F(FileListSendTo, BrowsedFolderConfirmedWithOk) {
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt"}));
    DialogExpectations boxes;
    boxes.Expect(L"AskSendToFolder", L"", mrBrowse)
        .Expect(L"BrowseForFolder", L"", IDOK, target)
        .Expect(L"AskSendToFolder", L"", fw::mrOk);
    // Answered without a window, the dialog keeps the picked folder as its text.
    EXPECT_EQ(list().AskSendToFolder(L""), target + L"\\");
    DialogExpectations cancelled;
    cancelled.Expect(L"AskSendToFolder", L"", mrBrowse).Expect(L"BrowseForFolder", L"", IDCANCEL);
    EXPECT_EQ(list().AskSendToFolder(L"typed"), L"");
}

TEST_F(FileListSendTo, PendingCutIsForgotten) {
    ClipboardLock lock;
    ClearClipboard();
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt"}));
    list().CutCopy(2);
    ASSERT_EQ(list().ClipFiles().size(), 1u);
    list().CopySelectedTo(target);
    EXPECT_TRUE(list().ClipFiles().empty());
    EXPECT_EQ(ReadFileBytes(target + L"\\one.txt"), "one");
    // The next paste reads the clipboard, not the cut that was kept.
    const std::wstring other = tmp.WriteFile(L"elsewhere\\other.txt", "other");
    ASSERT_TRUE(fw::PutFileDropList({other}, fw::kDropEffectCopy));
    list().Paste();
    EXPECT_EQ(ReadFileBytes(source + L"\\other.txt"), "other");
    EXPECT_EQ(ReadFileBytes(source + L"\\one.txt"), "one");
    EXPECT_EQ(ReadFileBytes(other), "other");
}

// The shell makes the folders that are missing, as it does for any copy.
TEST_F(FileListSendTo, FolderThatDoesNotExistLosesNothing) {
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt"}));
    DialogExpectations boxes;
    list().CopySelectedTo(tmp / L"missing\\deeper");
    EXPECT_EQ(ReadFileBytes(source + L"\\one.txt"), "one");
    EXPECT_EQ(ReadFileBytes(tmp / L"missing\\deeper\\one.txt"), "one");
}

// Sending goes through the list's checked copy: the overwrite question, no folder into itself.
TEST_F(FileListSendTo, CopiesAreCheckedAsEveryCopyIs) {
    tmp.WriteFile(L"target \u00e8\\one.txt", "older");
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt"}));
    {
        DialogExpectations boxes;
        boxes.Expect(L"TOverwriteDialog", L"already contains a file named \"one.txt\"", fw::mrNo);
        list().CopySelectedTo(target);
    }
    EXPECT_EQ(ReadFileBytes(target + L"\\one.txt"), "older");
    ASSERT_TRUE(SelectOnly(list(), {L"sub"}));
    {
        DialogExpectations boxes;
        boxes.Expect(L"Error", L"sub", IDOK);
        list().CopySelectedTo(source + L"\\sub\\deeper");
    }
    EXPECT_FALSE(FolderExists(source + L"\\sub\\deeper"));
    EXPECT_EQ(ReadFileBytes(source + L"\\sub\\inner.txt"), "inner");
}

TEST_F(FileListSendTo, ThreeFileNamesOnTheClipboard) {
    ClipboardLock lock;
    ClearClipboard();
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt", L"two \u4e2d.txt", L"sub"}));
    list().SendToSpecial(2);
    std::vector<std::wstring> order;
    for (int i = 0; i < list().InfoCount(); ++i)
        if (list().ItemSelected(i)) order.push_back(list().FileInfo(i).FullPath);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(fw::GetClipboardText(), order[0] + L"\r\n" + order[1] + L"\r\n" + order[2]);
}

TEST_F(FileListSendTo, ContentsOfTextAndPictures) {
    ClipboardLock lock;
    const std::wstring text = L"line one \u4e2d\u6587\r\nline two \u00e8";
    tmp.WriteFile(L"source\\note \u0444.txt", Utf8(text));
    tmp.WriteFile(L"source\\letter.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 dear {\\b friend}\\par}");
    tmp.WriteFile(L"source\\blue.bmp", BitmapFile(3, 2, RGB(0, 0, 255)));
    tmp.WriteFile(L"source\\red.png", kRedPng);
    {
        HDC dc = CreateMetaFileW((source + L"\\box.wmf").c_str());
        ASSERT_NE(dc, nullptr);
        Rectangle(dc, 0, 0, 40, 20);
        DeleteMetaFile(CloseMetaFile(dc));
    }
    list().UpdateFileList();
    const UINT rtf = RegisterClipboardFormatW(L"Rich Text Format");

    ClearClipboard();
    ASSERT_TRUE(SelectOnly(list(), {L"note \u0444.txt"}));
    list().SendToSpecial(1);
    EXPECT_EQ(fw::GetClipboardText(), text);

    ClearClipboard();
    ASSERT_TRUE(SelectOnly(list(), {L"letter.rtf"}));
    list().SendToSpecial(1);
    EXPECT_EQ(fw::GetClipboardText().rfind(L"dear friend", 0), 0u);
    EXPECT_TRUE(IsClipboardFormatAvailable(rtf));

    ClearClipboard();
    ASSERT_TRUE(SelectOnly(list(), {L"blue.bmp"}));
    list().SendToSpecial(1);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    ClipboardPicture blue = ReadClipboardPicture();
    EXPECT_EQ(blue.width, 3);
    EXPECT_EQ(blue.height, 2);
    EXPECT_EQ(blue.firstPixel, RGB(0, 0, 255));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));

    ClearClipboard();
    ASSERT_TRUE(SelectOnly(list(), {L"red.png"}));
    list().SendToSpecial(1);
    ClipboardPicture red = ReadClipboardPicture();
    EXPECT_EQ(red.width, 2);
    EXPECT_EQ(red.firstPixel, RGB(255, 0, 0));

    ClearClipboard();
    ASSERT_TRUE(SelectOnly(list(), {L"box.wmf"}));
    list().SendToSpecial(1);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

TEST_F(FileListSendTo, BrokenPictureLeavesTheClipboardAsItWas) {
    ClipboardLock lock;
    tmp.WriteFile(L"source\\broken.bmp", "BM not really a bitmap");
    list().UpdateFileList();
    ASSERT_TRUE(fw::PutClipboardText(L"kept"));
    ASSERT_TRUE(SelectOnly(list(), {L"broken.bmp"}));
    list().SendToSpecial(1);
    EXPECT_EQ(fw::GetClipboardText(), L"kept");
}

TEST_F(FileListSendTo, DesktopShortcutOfAShortcutOnTheDesktop) {
    PrivateUserRegistry registry;
    ASSERT_TRUE(registry.Ok());
    const std::wstring desktop = tmp.MakeFolder(L"Desktop");
    ASSERT_TRUE(registry.SetShellFolder(L"Desktop", desktop));
    const std::wstring link = desktop + L"\\notes.lnk";
    ASSERT_TRUE(SaveShortcut(link, source + L"\\one.txt", source, L"notes"));
    const std::string before = ReadFileBytes(link);
    list().SetDirectory(desktop + L"\\");
    ASSERT_TRUE(SelectOnly(list(), {L"notes.lnk"}));
    list().SendToSpecial(3);
    EXPECT_EQ(ReadFileBytes(link), before);
    ASSERT_TRUE(FileExists(desktop + L"\\notes (2).lnk"));
    EXPECT_EQ(ReadShortcut(desktop + L"\\notes (2).lnk").target, link);
}

TEST_F(FileListSendTo, ShortcutToAFolderCopiesIntoIt) {
    const std::wstring link = tmp / L"to target.lnk";
    ASSERT_TRUE(SaveShortcut(link, target, L"", L""));
    ASSERT_TRUE(SelectOnly(list(), {L"two \u4e2d.txt"}));
    list().SendToShortcut(link);
    EXPECT_EQ(ReadFileBytes(target + L"\\two \u4e2d.txt"), "two");
    // A plain folder given instead of a shortcut gets copies too.
    const std::wstring plain = tmp.MakeFolder(L"plain");
    list().SendToShortcut(plain);
    EXPECT_EQ(ReadFileBytes(plain + L"\\two \u4e2d.txt"), "two");
}

TEST_F(FileListSendTo, ShortcutWhoseTargetIsGoneDoesNothing) {
    const std::wstring gone = tmp.WriteFile(L"gone\\program.exe", "x");
    const std::wstring link = tmp / L"gone.lnk";
    ASSERT_TRUE(SaveShortcut(link, gone, L"", L""));
    DeleteFileW(gone.c_str());
    RemoveDirectoryW((tmp / L"gone").c_str());
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt"}));
    DialogExpectations boxes;
    list().SendToShortcut(link);
    list().SendToShortcut(tmp.WriteFile(L"not a link.lnk", "garbage"));
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_FALSE(FolderExists(tmp / L"gone"));
}

TEST_F(FileListSendTo, ShortcutToAProgramStartsItWithTheFirstFile) {
    const std::wstring name = L"sent note " + std::to_wstring(GetCurrentProcessId()) + L".txt";
    tmp.WriteFile(L"source\\" + name, "opened by the program");
    list().UpdateFileList();
    const std::wstring link = tmp / L"editor.lnk";
    ASSERT_TRUE(SaveShortcut(link, GetShellFolder(sfWindows) + L"notepad.exe", L"", L""));
    ASSERT_TRUE(SelectOnly(list(), {name, L"two \u4e2d.txt"}));
    list().SendToShortcut(link);
    HWND editor = nullptr;
    PumpUntil([&] { return (editor = OtherProgramWindow(L"sent note " + std::to_wstring(GetCurrentProcessId()))) != nullptr; },
              15000);
    ASSERT_NE(editor, nullptr) << "the program did not open the file";
    SaveScreenshot(editor, L"send-to-program");
    // Another program's edit answers WM_GETTEXT; GetWindowText would only give its caption.
    HWND text = FindWindowExW(editor, nullptr, L"Edit", nullptr);
    auto shown = [text] {
        wchar_t buffer[64] = {};
        DWORD_PTR n = 0;
        SendMessageTimeoutW(text, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &n);
        return std::wstring(buffer);
    };
    EXPECT_TRUE(PumpUntil([&] { return shown() == L"opened by the program"; })) << shown();
    EndProgramOf(editor);
}

TEST_F(FileListSendTo, RemovableDriveWithAndWithoutMedium) {
    DriveMapping stick(DRIVE_REMOVABLE);
    ASSERT_TRUE(stick.Mapped()) << stick.Error();
    const std::wstring link = tmp / L"stick.lnk";
    ASSERT_TRUE(SaveShortcut(link, stick.Root(), L"", L""));
    ASSERT_TRUE(SelectOnly(list(), {L"one.txt"}));
    list().SendToShortcut(link);
    EXPECT_EQ(ReadFileBytes(stick.Root() + L"one.txt"), "one");

    DriveMapping empty(DRIVE_REMOVABLE, false);
    ASSERT_TRUE(empty.Mapped()) << empty.Error();
    DialogExpectations boxes;
    boxes.Expect(L"Warning", L"There is no disk in Drive or Drive is not ready", IDOK);
    list().CopySelectedToDrive(empty.Root());
}
