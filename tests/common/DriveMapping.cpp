#include "tests/common/DriveMapping.h"

#include <shellapi.h>
#include <winioctl.h>

#include "tests/common/GuiHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <vector>

namespace testing_support {

namespace {

// Wine's mount manager request that defines or removes a drive letter.
constexpr DWORD kDefineUnixDrive = CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

#pragma pack(push, 8)
struct UnixDriveRequest {
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDev;
    WCHAR letter;
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};
#pragma pack(pop)
static_assert(sizeof(UnixDriveRequest) == 32, "mount manager request layout");

// The turn of the process whose tests have drives mapped (see the header). It is a mutex so
// that a test program that crashes or is ended gives it up.
constexpr DWORD kTurnWaitMs = 50000;
HANDLE turn = nullptr;
int turnUsers = 0;

bool TakeDriveTurn(std::string& error) {
    if (turnUsers > 0) {
        ++turnUsers;
        return true;
    }
    turn = CreateMutexW(nullptr, FALSE, L"TarvoTestDrives");
    if (!turn) {
        error = "cannot make the drive turn: " + std::to_string(GetLastError());
        return false;
    }
    // Messages other processes send to this one's windows (a drive change's broadcast, say) are
    // answered meanwhile, so that no sender waits for this one while it waits for them.
    DWORD start = GetTickCount(), waited = WAIT_TIMEOUT;
    for (DWORD spent = 0; spent < kTurnWaitMs; spent = GetTickCount() - start) {
        waited = MsgWaitForMultipleObjects(1, &turn, FALSE, kTurnWaitMs - spent, QS_SENDMESSAGE);
        if (waited != WAIT_OBJECT_0 + 1) break;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        waited = WAIT_TIMEOUT;
    }
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED_0) {
        error = "another test program kept its drives mapped for " + std::to_string(kTurnWaitMs / 1000) + " s";
        CloseHandle(turn);
        turn = nullptr;
        return false;
    }
    turnUsers = 1;
    return true;
}

void GiveBackDriveTurn() {
    if (--turnUsers > 0) return;
    ReleaseMutex(turn);
    CloseHandle(turn);
    turn = nullptr;
}

// Drive definitions made by every test process of this server, in shared memory, and by this
// process: a failed test's log tells whether another process changed drives meanwhile.
volatile LONG* SharedDefinitionCount() {
    static volatile LONG* count = [] {
        HANDLE map = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG),
                                        L"TarvoTestDriveDefinitions");
        void* view = map ? MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, sizeof(LONG)) : nullptr;
        static LONG fallback = 0;
        return view ? static_cast<volatile LONG*>(view) : &fallback;
    }();
    return count;
}
LONG ownDefinitions = 0;

std::vector<const DriveMapping*>& LiveMappings() {
    static std::vector<const DriveMapping*> live;
    return live;
}

std::string Narrow(const std::wstring& w) {
    std::string out;
    for (wchar_t c : w) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

std::string DriveMapping::DescribeLiveDrives() {
    std::string out;
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    for (const DriveMapping* m : LiveMappings()) {
        std::wstring root = m->Root();
        DWORD mask = GetLogicalDrives();
        wchar_t device[] = {m->letter_, L':', 0};
        wchar_t target[MAX_PATH] = L"";
        if (!QueryDosDeviceW(device, target, MAX_PATH)) wcscpy(target, L"(none)");
        int entries = 0;
        WIN32_FIND_DATAW fd;
        HANDLE find = FindFirstFileW((root + L"*").c_str(), &fd);
        DWORD findError = find == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) ++entries;
            } while (FindNextFileW(find, &fd));
            FindClose(find);
        }
        SHFILEINFOW shell{};
        SHGetFileInfoW(root.c_str(), 0, &shell, sizeof(shell), SHGFI_DISPLAYNAME | SHGFI_TYPENAME);
        char line[1024];
        std::snprintf(line, sizeof(line),
                      "[  drive   ] %s mapped as type %u: GetDriveTypeW %u, GetLogicalDrives 0x%08lx (%s), "
                      "target %s, root %s %d entries (error %lu), shell \"%s\" \"%s\"; drive definitions "
                      "since it was mapped: %ld by all test processes, %ld by this one\n",
                      Narrow(root).c_str(), m->type_, GetDriveTypeW(root.c_str()), static_cast<unsigned long>(mask),
                      (mask & (1u << (m->letter_ - L'A'))) ? "has it" : "WITHOUT it", Narrow(target).c_str(),
                      find != INVALID_HANDLE_VALUE ? "lists" : "does not list", entries,
                      static_cast<unsigned long>(findError), Narrow(shell.szDisplayName).c_str(),
                      Narrow(shell.szTypeName).c_str(), *SharedDefinitionCount() - m->definitionsBefore_,
                      ownDefinitions - m->ownDefinitionsBefore_);
        out += line;
    }
    SetErrorMode(oldMode);
    return out;
}

bool DriveMapping::RunningUnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring DriveMapping::Root() const { return letter_ ? std::wstring{letter_, L':', L'\\'} : std::wstring(); }

bool DriveMapping::Define(wchar_t letter, UINT type, const std::string& unixPath) {
    HANDLE mgr = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (mgr == INVALID_HANDLE_VALUE) {
        error_ = "cannot open the mount manager: " + std::to_string(GetLastError());
        return false;
    }
    std::vector<char> buf(sizeof(UnixDriveRequest) + unixPath.size() + 1, 0);
    auto* req = reinterpret_cast<UnixDriveRequest*>(buf.data());
    req->size = static_cast<ULONG>(buf.size());
    req->type = type;
    req->letter = static_cast<WCHAR>(towlower(letter));
    if (!unixPath.empty()) {
        req->mountPointOffset = sizeof(UnixDriveRequest);
        std::memcpy(buf.data() + sizeof(UnixDriveRequest), unixPath.c_str(), unixPath.size());
    }
    DWORD got = 0;
    InterlockedIncrement(SharedDefinitionCount());
    ++ownDefinitions;
    BOOL ok = DeviceIoControl(mgr, kDefineUnixDrive, buf.data(), static_cast<DWORD>(buf.size()), nullptr, 0, &got,
                              nullptr);
    if (!ok) error_ = "mount manager refused the drive: " + std::to_string(GetLastError());
    CloseHandle(mgr);
    return ok != FALSE;
}

DriveMapping::DriveMapping(UINT driveType, bool withMedium) {
    if (!RunningUnderWine()) {
        error_ = "drive mappings need Wine";
        return;
    }
    std::string unixPath;
    if (withMedium && driveType != DRIVE_NO_ROOT_DIR) {
        folder_ = std::make_unique<TempFolder>();
        unixPath = UnixPathOf(folder_->Path());
        if (unixPath.empty()) {
            error_ = "no Unix path for the fixture folder";
            return;
        }
    }
    MapFreeLetter(driveType, unixPath);
}

DriveMapping::DriveMapping(UINT driveType, const std::string& unixFolder) {
    if (!RunningUnderWine()) {
        error_ = "drive mappings need Wine";
        return;
    }
    MapFreeLetter(driveType, unixFolder);
}

void DriveMapping::MapFreeLetter(UINT type, const std::string& unixPath) {
    if (!TakeDriveTurn(error_)) return;
    holdsTurn_ = true;
    for (wchar_t l = L'Y'; l >= L'D'; --l) {
        wchar_t root[] = {l, L':', L'\\', 0};
        if (GetDriveTypeW(root) != DRIVE_NO_ROOT_DIR) continue;
        // A letter whose folder a test removed reads as free, though another test process still
        // owns it: each owner holds a named mark of its letter.
        std::wstring mark = L"TarvoTestDriveLetter_";
        mark += l;
        HANDLE owner = CreateMutexW(nullptr, FALSE, mark.c_str());
        if (!owner) continue;
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(owner);
            continue;
        }
        definitionsBefore_ = *SharedDefinitionCount();
        ownDefinitionsBefore_ = ownDefinitions;
        if (type == DRIVE_NO_ROOT_DIR || Define(l, type, unixPath)) {
            UINT seen = GetDriveTypeW(root);
            if (seen == type) {
                letter_ = l;
                type_ = type;
                letterOwner_ = owner;
                LiveMappings().push_back(this);
                return;
            }
            error_ = "the drive reads as type " + std::to_string(seen) + ", not " + std::to_string(type);
            if (type != DRIVE_NO_ROOT_DIR) Define(l, 0, {});
        }
        CloseHandle(owner);
        return;
    }
    error_ = "no free drive letter";
}

DriveMapping::~DriveMapping() {
    // A list on this drive made a folder of it the current one, under the drive's letter: the
    // folder could not be removed below while it is.
    wchar_t current[MAX_PATH] = L"";
    if (letter_ && GetCurrentDirectoryW(MAX_PATH, current) && towupper(current[0]) == towupper(letter_)) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        SetCurrentDirectoryW(temp);
    }
    auto& live = LiveMappings();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (letter_ && type_ != DRIVE_NO_ROOT_DIR) Define(letter_, 0, {});
    if (letterOwner_) CloseHandle(letterOwner_);
    if (holdsTurn_) GiveBackDriveTurn();
}

}  // namespace testing_support
