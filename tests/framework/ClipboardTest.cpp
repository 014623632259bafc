// The clipboard's file-drop format as other programs see it: read back with DragQueryFileW,
// in this process and in another one.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "framework/Clipboard.h"
#include "tests/common/ClipboardLock.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

const std::vector<std::wstring> kNames = {
    L"C:\\plain.txt",
    L"C:\\with space\\a b.txt",
    L"C:\\it's & 100%\\.profile",
    L"C:\\\u00e8\u00e0\u00f2 \u4e2d\u6587\\\u0444\u0430\u0439\u043b.doc",
};

std::vector<std::wstring> ReadWithDragQueryFile() {
    std::vector<std::wstring> files;
    if (!OpenClipboard(nullptr)) return files;
    if (HANDLE data = GetClipboardData(CF_HDROP)) {
        auto drop = static_cast<HDROP>(data);
        UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t name[MAX_PATH];
            DragQueryFileW(drop, i, name, MAX_PATH);
            files.push_back(name);
        }
    }
    CloseClipboard();
    return files;
}

std::wstring ClipboardText() {
    fw::TClipboardGuard clipboard;
    HANDLE data = clipboard.Opened() ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    if (!data) return {};
    std::wstring text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
    return text;
}

void PutText(const std::wstring& text) {
    fw::TClipboardGuard clipboard;
    ASSERT_TRUE(clipboard.Opened());
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
}

}  // namespace

TEST(Clipboard, FileDropIsReadBackByDragQueryFile) {
    ClipboardLock lock;
    ASSERT_TRUE(fw::PutFileDropList(kNames, fw::kDropEffectCopy));
    EXPECT_TRUE(fw::ClipboardHasFileDrop());
    EXPECT_EQ(ReadWithDragQueryFile(), kNames);
    DWORD effect = 0;
    EXPECT_EQ(fw::GetFileDropList(&effect), kNames);
    EXPECT_EQ(effect, fw::kDropEffectCopy);
    ClearClipboard();
}

TEST(Clipboard, BlockHasHeaderListAndClosingNul) {
    HGLOBAL block = fw::MakeFileDropBlock({L"C:\\a", L"C:\\bc"});
    ASSERT_NE(block, nullptr);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    EXPECT_EQ(header->pFiles, sizeof(DROPFILES));
    EXPECT_EQ(header->pFiles, 20u);
    EXPECT_TRUE(header->fWide);
    EXPECT_FALSE(header->fNC);
    auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(header) + 20);
    std::wstring list(chars, 4 + 1 + 5 + 1 + 1);
    EXPECT_EQ(list, std::wstring(L"C:\\a\0C:\\bc\0\0", 12));
    EXPECT_EQ(GlobalSize(block), 20 + 12 * sizeof(wchar_t));
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(Clipboard, CutTellsOtherProgramsToMove) {
    ClipboardLock lock;
    ASSERT_TRUE(fw::PutFileDropList({L"C:\\moved.txt"}, fw::kDropEffectMove));
    UINT format = RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(format);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(*static_cast<const DWORD*>(GlobalLock(data)), static_cast<DWORD>(DROPEFFECT_MOVE));
    GlobalUnlock(data);
    CloseClipboard();
    ClearClipboard();
}

TEST(Clipboard, EmptyListLeavesClipboardAlone) {
    ClipboardLock lock;
    PutText(L"keep me");
    EXPECT_FALSE(fw::PutFileDropList({}, fw::kDropEffectCopy));
    EXPECT_EQ(ClipboardText(), L"keep me");
    EXPECT_FALSE(fw::ClipboardHasFileDrop());
    EXPECT_TRUE(fw::GetFileDropList().empty());
    ClearClipboard();
}

TEST(Clipboard, ReadsNarrowNamesOfOlderPrograms) {
    ClipboardLock lock;
    const char names[] = "C:\\old\\one.txt\0C:\\old\\two.txt\0";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + sizeof(names));
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES), names, sizeof(names));
    GlobalUnlock(block);
    {
        fw::TClipboardGuard clipboard;
        ASSERT_TRUE(clipboard.Opened());
        EmptyClipboard();
        SetClipboardData(CF_HDROP, block);
    }
    DWORD effect = 99;
    EXPECT_EQ(fw::GetFileDropList(&effect), (std::vector<std::wstring>{L"C:\\old\\one.txt", L"C:\\old\\two.txt"}));
    EXPECT_EQ(effect, fw::kDropEffectNone);
    ClearClipboard();
}

// Another program's block whose header points the name list far past its end, and one whose
// last name runs to the end of the block without its NUL: nothing is read outside the block.
TEST(Clipboard, BlocksThatLieAboutTheirSizeGiveOnlyTheNamesInside) {
    ClipboardLock lock;
    using namespace std::string_literals;
    struct Case {
        DWORD offset;  // 0: where the names are
        std::string names;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {0x7FFFFF00, "C:\\x.txt\0\0"s, {}},
        {0, "C:\\x.txt\0C:\\data\\imp"s, {L"C:\\x.txt"}},
    };
    for (const Case& c : cases) {
        // Filled up to the block's very end, so no zero bytes of rounding follow the names.
        SIZE_T wanted = sizeof(DROPFILES) + c.names.size();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, wanted);
        SIZE_T size = GlobalSize(block);
        auto* bytes = static_cast<BYTE*>(GlobalLock(block));
        memset(bytes, 'A', size);
        auto* header = reinterpret_cast<DROPFILES*>(bytes);
        *header = DROPFILES{};
        header->pFiles = c.offset ? c.offset : static_cast<DWORD>(size - c.names.size());
        memcpy(bytes + size - c.names.size(), c.names.data(), c.names.size());
        GlobalUnlock(block);
        {
            fw::TClipboardGuard clipboard;
            ASSERT_TRUE(clipboard.Opened());
            EmptyClipboard();
            SetClipboardData(CF_HDROP, block);
        }
        EXPECT_EQ(fw::GetFileDropList(), c.expected) << "list at " << c.offset;
    }
    ClearClipboard();
}

// Runs only as the other process of the test below: writes what it reads to a file.
TEST(ClipboardOtherProcess, WritesWhatItReads) {
    std::wstring out = EnvVar(L"TARVO_CLIPBOARD_READ_TO");
    if (out.empty()) GTEST_SKIP() << "started by FileDropIsReadInAnotherProcess only";
    std::wstring joined;
    for (const std::wstring& name : ReadWithDragQueryFile()) joined += name + L"\n";
    HANDLE file = CreateFileW(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, joined.data(), static_cast<DWORD>(joined.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
}

TEST(Clipboard, FileDropIsReadInAnotherProcess) {
    ClipboardLock lock;
    TempFolder tmp;
    std::wstring out = tmp / L"read.txt";
    ASSERT_TRUE(fw::PutFileDropList(kNames, fw::kDropEffectCopy));

    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=ClipboardOtherProcess.WritesWhatItReads";
    SetEnvironmentVariableW(L"TARVO_CLIPBOARD_READ_TO", out.c_str());
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(L"TARVO_CLIPBOARD_READ_TO", nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 40000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(code, 0u);

    std::string bytes = ReadFileBytes(out);
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    std::wstring expected;
    for (const std::wstring& name : kNames) expected += name + L"\n";
    EXPECT_EQ(text, expected);
    ClearClipboard();
}
