#include "commander/FileContent.h"

#include <windows.h>

#include "commander/LongPath.h"

TByteFold LocaleLowerCaseFold() {
    TByteFold fold = IdentityFold();
    for (int b = 1; b < 256; ++b) {
        char in = static_cast<char>(b);
        wchar_t wide = 0;
        if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &in, 1, &wide, 1) != 1) continue;
        wchar_t lower = 0;
        if (LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, &wide, 1, &lower, 1) != 1) continue;
        char out[4];
        BOOL lossy = FALSE;
        int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &lower, 1, out, sizeof out, nullptr, &lossy);
        if (n == 1 && !lossy) fold[static_cast<size_t>(b)] = static_cast<uint8_t>(out[0]);
    }
    return fold;
}

std::optional<std::string> AnsiSearchText(const std::wstring& text) {
    if (text.empty()) return std::string();
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    BOOL lossy = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, &lossy);
    if (lossy || n == 0) return std::nullopt;
    return out;
}

TContentResult FileContainsText(const std::wstring& path, TContentMatcher& matcher,
                                const std::function<bool()>& keepGoing) {
    matcher.Reset();
    HANDLE file =
        CreateFileW(ToLongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return TContentResult::crUnreadable;
    // A short read that reaches the size the file had when opened is its end: no further read
    // is spent on being told so (some 10 us a file under Wine). A file that grew meanwhile is
    // read on as long as reads come back full.
    LARGE_INTEGER size{};
    bool sized = GetFileSizeEx(file, &size) != 0;
    LONGLONG total = 0;
    TContentResult result = TContentResult::crMissing;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, matcher.Block(), static_cast<DWORD>(matcher.BlockSize()), &got, nullptr)) {
            result = TContentResult::crUnreadable;
            break;
        }
        total += got;
        auto state = got ? matcher.Feed(got) : matcher.Finish();
        if (state == TContentMatcher::TState::msSearching && got < matcher.BlockSize() && sized &&
            total >= size.QuadPart)
            state = matcher.Finish();
        if (state != TContentMatcher::TState::msSearching) {
            result = state == TContentMatcher::TState::msFound ? TContentResult::crContains : TContentResult::crMissing;
            break;
        }
        if (keepGoing && !keepGoing()) {
            result = TContentResult::crStopped;
            break;
        }
    }
    CloseHandle(file);
    return result;
}
