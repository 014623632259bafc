#include "explorer/ShellStart.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <utility>
#include <vector>

#include "explorer/FileListView.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"

namespace {

HANDLE startThread = nullptr;
HANDLE listsReady = nullptr;
HANDLE rootsReady = nullptr;
bool begun = false;
// Whether the main thread has taken the drive root answers.
bool rootsTaken = false;
thread_local bool onStartThread = false;
// The thread's own until it has set rootsReady.
std::vector<std::pair<wchar_t, TShellInfoCache::DriveRoot>> driveRoots;
DWORD logicalDrives = 0;

DWORD WINAPI AskForTheFirstScreen(void*) {
    onStartThread = true;
    // Empty drives must not make Windows ask for a disk; the process's mode is the main thread's.
    SetThreadErrorMode(GetThreadErrorMode() | SEM_FAILCRITICALERRORS, nullptr);
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A tree's first question makes the lists; then its root, then a list's parent picture.
    HIMAGELIST large = nullptr, small = nullptr;
    TFxFilelistView28::SystemImageLists(large, small);
    TShellInfoCache& cache = ShellInfo();
    cache.ShareRootAnswers(true);
    cache.AskComputer();
    TFxFilelistView28::PrepareParentImages();
    SetEvent(listsReady);
    // The trees need the drive roots only once all windows are made.
    logicalDrives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (logicalDrives & (1u << i)) {
            auto letter = static_cast<wchar_t>(L'A' + i);
            driveRoots.emplace_back(letter, TShellInfoCache::AskShellAboutDriveRoot(letter));
        }
    SetEvent(rootsReady);
    // The lists' first paint shows folders: the shell makes their picture meanwhile.
    SHFILEINFOW sfi{};
    SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &sfi, sizeof(sfi),
                   SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

}  // namespace

void BeginShellStart() {
    if (begun) return;
    begun = true;
    listsReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    rootsReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (listsReady && rootsReady) startThread = CreateThread(nullptr, 0, AskForTheFirstScreen, nullptr, 0, nullptr);
    // Without the thread the windows ask for themselves.
    if (!startThread) {
        for (HANDLE* event : {&listsReady, &rootsReady})
            if (*event) CloseHandle(std::exchange(*event, nullptr));
    }
}

void WaitForShellLists() {
    // The thread itself asks first: the handle may not be stored yet when it runs.
    if (!onStartThread && startThread) WaitForSingleObject(listsReady, INFINITE);
}

bool ShellListsReady() {
    return onStartThread || !startThread || WaitForSingleObject(listsReady, 0) == WAIT_OBJECT_0;
}

void WaitForShellStart() {
    if (onStartThread || !startThread || rootsTaken) return;
    WaitForSingleObject(rootsReady, INFINITE);
    rootsTaken = true;
    ShellInfo().KnowLogicalDrives(logicalDrives);
    for (const auto& [letter, answer] : driveRoots) ShellInfo().KnowDriveRoot(letter, answer);
    driveRoots.clear();
}

void WaitForShellStartEnd() {
    if (onStartThread || !startThread) return;
    WaitForShellStart();
    WaitForSingleObject(startThread, INFINITE);
    for (HANDLE* handle : {&startThread, &listsReady, &rootsReady}) CloseHandle(std::exchange(*handle, nullptr));
}
