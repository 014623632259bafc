#include "framework/Clipboard.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

namespace fw {

namespace {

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

std::vector<std::wstring> FilesOfDrop(HDROP drop) {
    std::vector<std::wstring> files;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        length = DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        if (!name.empty()) files.push_back(name);
    }
    return files;
}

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
    if (HANDLE data = GetClipboardData(CF_HDROP)) files = FilesOfDrop(static_cast<HDROP>(data));
    if (effect) {
        if (HANDLE data = GetClipboardData(DropEffectFormat())) {
            if (GlobalSize(data) >= sizeof(DWORD)) {
                if (auto* value = static_cast<const DWORD*>(GlobalLock(data))) {
                    *effect = *value;
                    GlobalUnlock(data);
                }
            }
        }
    }
    return files;
}

}  // namespace fw
