#include "explorer/ThemeSupport.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

namespace {

using ThemeQuery = BOOL(WINAPI*)();

HMODULE g_themeLibrary = nullptr;
int32_t g_referenceCount = 0;
ThemeQuery g_isAppThemed = nullptr;
ThemeQuery g_isThemeActive = nullptr;
int32_t g_comCtlVersion = 0;

ThemeQuery Entry(const char* name) {
    return reinterpret_cast<ThemeQuery>(reinterpret_cast<void*>(GetProcAddress(g_themeLibrary, name)));
}

// The version of the common controls this process actually uses (the manifest may select
// version 6 while the plain file name finds an older one); the file's version otherwise.
int32_t LoadedComCtlVersion() {
    if (HMODULE comctl = GetModuleHandleW(L"comctl32.dll")) {
        auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
            reinterpret_cast<void*>(GetProcAddress(comctl, "DllGetVersion")));
        DLLVERSIONINFO info{};
        info.cbSize = sizeof(info);
        if (getVersion && SUCCEEDED(getVersion(&info)))
            return static_cast<int32_t>((info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF));
    }
    return GetFileVersionMS(L"comctl32.dll");
}

// Fixed when the program starts.
struct TThemeUnit {
    bool themeLibraryLoaded = false;
    bool commonControls6 = false;
    TThemeUnit() {
        themeLibraryLoaded = LoadThemeLibrary();
        commonControls6 = ComCtlVersion() >= 0x60000;
    }
    ~TThemeUnit() {
        while (g_referenceCount > 0) FreeThemeLibrary();
    }
};

TThemeUnit g_unit;

}  // namespace

bool LoadThemeLibrary() {
    ++g_referenceCount;
    if (!g_themeLibrary) {
        g_themeLibrary = LoadLibraryW(L"uxtheme.dll");
        if (g_themeLibrary) {
            g_isThemeActive = Entry("IsThemeActive");
            g_isAppThemed = Entry("IsAppThemed");
        }
    }
    return g_themeLibrary != nullptr;
}

void FreeThemeLibrary() {
    if (g_referenceCount > 0) --g_referenceCount;
    if (g_themeLibrary && g_referenceCount == 0) {
        FreeLibrary(g_themeLibrary);
        g_themeLibrary = nullptr;
        g_isAppThemed = nullptr;
        g_isThemeActive = nullptr;
    }
}

bool ThemesAvailable() {
    if (!g_themeLibrary || !g_isAppThemed || !g_isThemeActive) return false;
    return g_isAppThemed() && g_isThemeActive();
}

bool ThemedControlsInUse() { return g_unit.themeLibraryLoaded && ThemesAvailable() && g_unit.commonControls6; }

int32_t ComCtlVersion() {
    if (g_comCtlVersion == 0) g_comCtlVersion = LoadedComCtlVersion();
    return g_comCtlVersion;
}

int32_t GetFileVersionMS(const std::wstring& fileName) {
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(fileName.c_str(), &handle);
    if (size == 0) return -1;
    std::vector<BYTE> buffer(size);
    if (!GetFileVersionInfoW(fileName.c_str(), 0, size, buffer.data())) return -1;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info ||
        length < sizeof(VS_FIXEDFILEINFO))
        return -1;
    return static_cast<int32_t>(info->dwFileVersionMS);
}
