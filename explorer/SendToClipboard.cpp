#include "explorer/SendToClipboard.h"

#include <windows.h>

#include "explorer/FileOperationRules.h"
#include "explorer/SendToRules.h"
#include "framework/Application.h"
#include "framework/Clipboard.h"
#include "framework/Image.h"
#include "framework/RichEdit.h"

namespace {

// A 32-bit process has little room; a file larger than this is not loaded whole.
constexpr LONGLONG kLargestContents = 64LL << 20;

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart >= 0 && size.QuadPart <= kLargestContents;
    if (ok) {
        bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        ok = bytes.empty() || (ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    CloseHandle(f);
    return ok;
}

bool CopyText(const std::wstring& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    fw::TRichEdit edit(nullptr);
    // A rich-text file keeps its formatting; anything else is its text.
    bool loaded = fw::LooksLikeRtf(bytes) ? edit.LoadRtf(bytes) : edit.LoadPlainText(fw::DecodeText(bytes));
    if (!loaded) return false;
    edit.SelectAll();
    edit.CopyToClipboard();
    return true;
}

bool CopyBitmap(const std::wstring& path) {
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) return false;
    bool ok = fw::PutClipboardBitmap(bitmap);
    DeleteObject(bitmap);
    return ok;
}

bool CopyMetafile(const std::wstring& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    size_t offset = MetafileRecordsOffset(bytes);
    if (bytes.size() <= offset) return false;
    HENHMETAFILE metafile = SetWinMetaFileBits(static_cast<UINT>(bytes.size() - offset),
                                               reinterpret_cast<const BYTE*>(bytes.data() + offset), nullptr, nullptr);
    if (!metafile) return false;
    if (fw::PutClipboardMetafile(metafile)) return true;
    DeleteEnhMetaFile(metafile);
    return false;
}

// The picture drawn on white, so that programs which ignore transparency show it as it looks.
bool CopyPicture(const std::wstring& path) {
    fw::TPicture picture;
    try {
        picture.LoadFromFile(path);
    } catch (const fw::EPictureError&) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all{0, 0, picture.Width(), picture.Height()};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    picture.Draw(dc, 0, 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    bool ok = fw::PutClipboardBitmap(canvas);
    DeleteObject(canvas);
    return ok;
}

}  // namespace

bool CopyFileContentsToClipboard(const std::wstring& path) {
    fw::THourGlass hourglass;
    switch (ContentsKindOf(UpperExtension(path))) {
        case TContentsKind::Bitmap: return CopyBitmap(path);
        case TContentsKind::Metafile: return CopyMetafile(path);
        case TContentsKind::Picture: return CopyPicture(path);
        case TContentsKind::Text: break;
    }
    return CopyText(path);
}
