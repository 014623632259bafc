#include "tests/common/DriveMapping.h"

#include <winioctl.h>

#include "tests/common/GuiHelpers.h"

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

// Serialises the choice of a letter between test processes running at once.
class LetterLock {
public:
    LetterLock() : mutex_(CreateMutexW(nullptr, FALSE, L"TarvoTestDriveLetters")) {
        if (mutex_) WaitForSingleObject(mutex_, 10000);
    }
    ~LetterLock() {
        if (mutex_) {
            ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }

private:
    HANDLE mutex_;
};

}  // namespace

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
    if (withMedium) {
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
    LetterLock lock;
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
        if (Define(l, type, unixPath)) {
            letter_ = l;
            letterOwner_ = owner;
        } else {
            CloseHandle(owner);
        }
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
    if (letter_) Define(letter_, 0, {});
    if (letterOwner_) CloseHandle(letterOwner_);
}

}  // namespace testing_support
