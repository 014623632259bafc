#include "framework/RichEdit.h"

#include <ole2.h>
#include <richedit.h>

#include <cstring>

namespace fw {

namespace {

const wchar_t* RichEditClass() {
    static const wchar_t* name = [] {
        if (LoadLibraryW(L"Msftedit.dll")) return L"RICHEDIT50W";
        LoadLibraryW(L"riched20.dll");
        return L"RichEdit20W";
    }();
    return name;
}

struct TStreamSource {
    const char* data;
    size_t size;
    size_t offset = 0;
};

DWORD CALLBACK ReadSource(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<TStreamSource*>(cookie);
    size_t n = source->size - source->offset;
    if (n > static_cast<size_t>(wanted)) n = static_cast<size_t>(wanted);
    std::memcpy(buffer, source->data + source->offset, n);
    source->offset += n;
    *given = static_cast<LONG>(n);
    return 0;
}

bool ValidUtf8(const std::string& bytes) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               0) > 0;
}

std::wstring Widen(const char* data, size_t size, UINT codePage) {
    if (size == 0) return {};
    int n = MultiByteToWideChar(codePage, 0, data, static_cast<int>(size), nullptr, 0);
    std::wstring text(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(codePage, 0, data, static_cast<int>(size), text.data(), n);
    return text;
}

}  // namespace

bool LooksLikeRtf(const std::string& bytes) { return bytes.rfind("{\\rtf", 0) == 0; }

std::wstring DecodeText(const std::string& bytes) {
    auto startsWith = [&bytes](const char* mark, size_t n) { return bytes.size() >= n && std::memcmp(bytes.data(), mark, n) == 0; };
    if (startsWith("\xFF\xFE", 2) || startsWith("\xFE\xFF", 2)) {
        const bool bigEndian = bytes[0] == '\xFE';
        std::wstring text;
        text.reserve((bytes.size() - 2) / 2);
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
            auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
            text.push_back(static_cast<wchar_t>(lo | (hi << 8)));
        }
        return text;
    }
    if (startsWith("\xEF\xBB\xBF", 3)) return Widen(bytes.data() + 3, bytes.size() - 3, CP_UTF8);
    if (ValidUtf8(bytes)) return Widen(bytes.data(), bytes.size(), CP_UTF8);
    return Widen(bytes.data(), bytes.size(), CP_ACP);
}

TRichEdit::TRichEdit(TControl* parent) : TControl(parent) {
    CreateParams params;
    params.className = RichEditClass();
    params.style = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | (parent ? 0 : WS_POPUP);
    CreateHandle(params);
    // The default limit is 32,767 characters, far below what a file may hold.
    if (Handle()) SendMessageW(Handle(), EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
}

bool TRichEdit::StreamIn(const void* data, size_t size, UINT format) {
    if (!Handle()) return false;
    TStreamSource source{static_cast<const char*>(data), size};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadSource;
    SendMessageW(Handle(), EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError == 0;
}

bool TRichEdit::LoadRtf(const std::string& rtf) { return StreamIn(rtf.data(), rtf.size(), SF_RTF); }

bool TRichEdit::LoadPlainText(const std::wstring& text) {
    return StreamIn(text.data(), text.size() * sizeof(wchar_t), SF_TEXT | SF_UNICODE);
}

std::wstring TRichEdit::PlainText() const {
    if (!Handle()) return {};
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_USECRLF | GTL_PRECISE, 1200};
    LRESULT n = SendMessageW(Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    if (n <= 0) return {};
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GETTEXTEX get{};
    get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    get.flags = GT_USECRLF;
    get.codepage = 1200;
    LRESULT got = SendMessageW(Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                               reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

void TRichEdit::SelectAll() {
    if (Handle()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TRichEdit::CopyToClipboard() {
    if (!Handle()) return;
    SendMessageW(Handle(), WM_COPY, 0, 0);
    // The control may hand the clipboard a data object that renders on request; flushing makes
    // the formats real now, as the data would otherwise go with this process.
    OleFlushClipboard();
}

}  // namespace fw
