#include "commander/SearchOptionsFile.h"

#include <windows.h>
#include <shlobj.h>

namespace {
const wchar_t kFileName[] = L"SearchFilesProj.ini";
constexpr DWORD kLargestFile = 4u << 20;

std::wstring ProgramFolderFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\') + 1) + kFileName;
}

std::wstring AppDataFile() {
    wchar_t folder[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return std::wstring(folder) + L"\\TARVO Commander\\" + kFileName;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A file that exists can be written when it opens for writing and is not marked read-only;
// a missing one when a file can be made in its folder.
bool Writable(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    if (a != INVALID_FILE_ATTRIBUTES) {
        if (a & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return false;
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        CloseHandle(h);
        return true;
    }
    HANDLE h = CreateFileW((path + L".probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool ReadSmallFile(const std::wstring& path, std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart <= kLargestFile;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        ok = bytes.empty() ||
             (ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
    }
    CloseHandle(h);
    return ok;
}
}  // namespace

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) {
    std::wstring temp = path + L".new";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && FlushFileBuffers(h);
    CloseHandle(h);
    if (ok) ok = MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

TSearchOptionsFile::TSearchOptionsFile() : TSearchOptionsFile(ProgramFolderFile(), AppDataFile()) {}

TSearchOptionsFile::TSearchOptionsFile(std::wstring programFile, std::wstring fallbackFile)
    : programFile_(std::move(programFile)), fallbackFile_(std::move(fallbackFile)) {}

TSearchOptions TSearchOptionsFile::Load() const {
    bool useFallback = !fallbackFile_.empty() && !Writable(programFile_) && Exists(fallbackFile_);
    std::string bytes;
    if (!ReadSmallFile(useFallback ? fallbackFile_ : programFile_, bytes)) bytes.clear();
    return ReadSearchOptions(bytes);
}

bool TSearchOptionsFile::Save(const TSearchOptions& options) const {
    std::string bytes = WriteSearchOptions(options);
    if (Writable(programFile_) && WriteFileAtomically(programFile_, bytes)) return true;
    if (fallbackFile_.empty()) return false;
    // The folder of its own under the application-data folder may not exist yet.
    std::wstring folder = fallbackFile_.substr(0, fallbackFile_.find_last_of(L'\\'));
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return WriteFileAtomically(fallbackFile_, bytes);
}
