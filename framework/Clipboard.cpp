#include "framework/Clipboard.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

namespace fw {

namespace {

std::wstring AnsiNameToWide(const std::string& name) {
    int n = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), n);
    return wide;
}

UINT DropEffectFormat() {
    static const UINT format = RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    return format;
}

}  // namespace

TClipboardGuard::TClipboardGuard(HWND owner) {
    for (int attempt = 0; attempt < 20 && !opened_; ++attempt) {
        opened_ = OpenClipboard(owner) != FALSE;
        if (!opened_) Sleep(10);
    }
}

TClipboardGuard::~TClipboardGuard() {
    if (opened_) CloseClipboard();
}

HGLOBAL MakeFileDropBlock(const std::vector<std::wstring>& paths, POINT dropPoint) {
    size_t chars = 1;  // the NUL that ends the list
    for (const std::wstring& p : paths) chars += p.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    if (!block) return nullptr;
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    if (!header) {
        GlobalFree(block);
        return nullptr;
    }
    header->pFiles = sizeof(DROPFILES);
    header->pt = dropPoint;
    header->fNC = FALSE;
    header->fWide = TRUE;
    auto* out = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES));
    for (const std::wstring& p : paths) {
        std::memcpy(out, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
        out += p.size() + 1;
    }
    *out = L'\0';
    GlobalUnlock(block);
    return block;
}

TFileDropData ReadFileDrop(HANDLE block) {
    // The block comes from another program: its own size bounds what is read, not its header.
    SIZE_T size = block ? GlobalSize(block) : 0;
    if (const void* bytes = size ? GlobalLock(block) : nullptr) {
        TFileDropData data = ParseFileDropBlock(bytes, size, AnsiNameToWide);
        GlobalUnlock(block);
        return data;
    }
    // Not a memory block of this process: only the shell can read it.
    TFileDropData data;
    auto drop = static_cast<HDROP>(block);
    POINT pt{};
    data.NonClient = DragQueryPoint(drop, &pt) == FALSE;
    data.X = pt.x;
    data.Y = pt.y;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        length = DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        if (!name.empty()) data.Files.push_back(name);
    }
    return data;
}

std::vector<std::wstring> FilesOfDrop(HDROP drop) { return ReadFileDrop(drop).Files; }

bool PutFileDropList(const std::vector<std::wstring>& paths, DWORD dropEffect) {
    if (paths.empty()) return false;
    TClipboardGuard clipboard;
    if (!clipboard.Opened()) return false;
    EmptyClipboard();
    HGLOBAL block = MakeFileDropBlock(paths);
    if (!block) return false;
    if (!SetClipboardData(CF_HDROP, block)) {
        GlobalFree(block);
        return false;
    }
    if (HGLOBAL effect = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(DWORD))) {
        if (auto* value = static_cast<DWORD*>(GlobalLock(effect))) {
            *value = dropEffect;
            GlobalUnlock(effect);
            if (!SetClipboardData(DropEffectFormat(), effect)) GlobalFree(effect);
        } else {
            GlobalFree(effect);
        }
    }
    return true;
}

bool ClipboardHasFileDrop() { return IsClipboardFormatAvailable(CF_HDROP) != FALSE; }

std::vector<std::wstring> GetFileDropList(DWORD* effect) {
    if (effect) *effect = kDropEffectNone;
    if (!ClipboardHasFileDrop()) return {};
    TClipboardGuard clipboard;
    if (!clipboard.Opened()) return {};
    std::vector<std::wstring> files;
    if (HANDLE data = GetClipboardData(CF_HDROP)) files = ReadFileDrop(data).Files;
    if (effect) {
        HANDLE data = GetClipboardData(DropEffectFormat());
        SIZE_T size = data ? GlobalSize(data) : 0;
        if (const void* bytes = size ? GlobalLock(data) : nullptr) {
            *effect = ParseDropEffect(bytes, size).value_or(kDropEffectNone);
            GlobalUnlock(data);
        }
    }
    return files;
}

bool PutClipboardText(const std::wstring& text) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes);
    if (!block) return false;
    void* out = GlobalLock(block);
    if (!out) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(out, text.c_str(), bytes);
    GlobalUnlock(block);
    TClipboardGuard clipboard;
    if (!clipboard.Opened() || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, block)) {
        GlobalFree(block);
        return false;
    }
    return true;
}

std::wstring GetClipboardText() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return {};
    TClipboardGuard clipboard;
    if (!clipboard.Opened()) return {};
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
    if (!chars) return {};
    // The block may be larger than the text, or hold no terminator at all.
    size_t limit = GlobalSize(data) / sizeof(wchar_t), length = 0;
    while (length < limit && chars[length]) ++length;
    std::wstring text(chars, length);
    GlobalUnlock(data);
    return text;
}

bool PutClipboardBitmap(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight == 0) return false;
    const LONG width = info.bmWidth, height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    // 24 bits a pixel, bottom-up, rows padded to four bytes: what every reader of CF_DIB takes.
    const size_t stride = ((static_cast<size_t>(width) * 3 + 3) / 4) * 4;
    const size_t imageBytes = stride * static_cast<size_t>(height);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(BITMAPINFOHEADER) + imageBytes);
    if (!block) return false;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    if (!header) {
        GlobalFree(block);
        return false;
    }
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(imageBytes);
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), header + 1,
                          reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // GetDIBits may have filled in a colour table's worth of fields; the header stays plain.
    header->biClrUsed = header->biClrImportant = 0;
    GlobalUnlock(block);
    if (lines != height) {
        GlobalFree(block);
        return false;
    }
    TClipboardGuard clipboard;
    if (!clipboard.Opened() || !EmptyClipboard() || !SetClipboardData(CF_DIB, block)) {
        GlobalFree(block);
        return false;
    }
    return true;
}

bool PutClipboardMetafile(HENHMETAFILE metafile) {
    if (!metafile) return false;
    TClipboardGuard clipboard;
    return clipboard.Opened() && EmptyClipboard() && SetClipboardData(CF_ENHMETAFILE, metafile);
}

}  // namespace fw
