// The rich edit control: decoding a file's text, rich and plain text in, the selection copied
// to the clipboard as other programs read it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "framework/Clipboard.h"
#include "framework/RichEdit.h"
#include "tests/common/ClipboardLock.h"

using namespace testing_support;

namespace {

std::string Utf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

}  // namespace

TEST(RichEditText, DecodedByMarkOrContents) {
    const std::wstring mixed = L"\u00e8 \u4e2d\u6587 \u0444";
    std::string ansi = "caf\xE9";  // not valid UTF-8: the ANSI code page
    wchar_t ansiE = 0;
    MultiByteToWideChar(CP_ACP, 0, "\xE9", 1, &ansiE, 1);
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"", L""},
        {"plain ascii\r\nline 2", L"plain ascii\r\nline 2"},
        {Utf8(mixed), mixed},
        {"\xEF\xBB\xBF" + Utf8(mixed), mixed},
        {std::string("\xFF\xFE" "a\0\x2d\x4e", 6), L"a\u4e2d"},
        {std::string("\xFE\xFF" "\0a\x4e\x2d", 6), L"a\u4e2d"},
        {ansi, std::wstring(L"caf") + ansiE},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::DecodeText(c.bytes), c.text) << c.bytes;
    EXPECT_TRUE(fw::LooksLikeRtf("{\\rtf1\\ansi hello}"));
    EXPECT_FALSE(fw::LooksLikeRtf(" {\\rtf1}"));
    EXPECT_FALSE(fw::LooksLikeRtf("text"));
}

TEST(RichEditControl, PlainTextCopiedAsTextAndRichText) {
    ClipboardLock lock;
    ClearClipboard();
    const std::wstring text = L"first \u4e2d\u6587\r\nsecond \u00e8";
    {
        fw::TRichEdit edit(nullptr);
        ASSERT_TRUE(edit.LoadPlainText(text));
        EXPECT_EQ(edit.PlainText(), text);
        edit.SelectAll();
        edit.CopyToClipboard();
    }
    EXPECT_EQ(fw::GetClipboardText(), text);
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(L"Rich Text Format")));
}

TEST(RichEditControl, RichTextKeepsItsFormattingOnTheClipboard) {
    ClipboardLock lock;
    ClearClipboard();
    {
        fw::TRichEdit edit(nullptr);
        ASSERT_TRUE(edit.LoadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold} end\\par}"));
        EXPECT_EQ(edit.PlainText().rfind(L"plain bold end", 0), 0u) << edit.PlainText().size();
        edit.SelectAll();
        edit.CopyToClipboard();
    }
    EXPECT_EQ(fw::GetClipboardText().rfind(L"plain bold end", 0), 0u);
    UINT rtf = RegisterClipboardFormatW(L"Rich Text Format");
    ASSERT_TRUE(IsClipboardFormatAvailable(rtf));
    fw::TClipboardGuard clipboard;
    ASSERT_TRUE(clipboard.Opened());
    HANDLE data = GetClipboardData(rtf);
    ASSERT_NE(data, nullptr);
    std::string body(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
    GlobalUnlock(data);
    EXPECT_NE(body.find("\\b"), std::string::npos) << body;
}
