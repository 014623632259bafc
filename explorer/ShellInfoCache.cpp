#include "explorer/ShellInfoCache.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>

#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoRules.h"
#include "explorer/ShellStart.h"

namespace {
// One per pane, with room for a window of its own.
constexpr size_t kBoundFolders = 6;

// The type column of a shell folder: PID_STG_STORAGETYPE of FMTID_Storage, the "Type" of a
// folder's details.
const GUID kStorageProperties = {0xb725f130, 0x47ef, 0x101a, {0xa5, 0xf1, 0x02, 0x60, 0x8c, 0x9e, 0xeb, 0xac}};
constexpr DWORD kStorageTypeProperty = 4;

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\') + 1); }

// The entry of a folder's shell object that a name parses to; nullptr when it names none.
PITEMID_CHILD ParseChild(IShellFolder* folder, const std::wstring& name) {
    PIDLIST_RELATIVE child = nullptr;
    std::wstring parsed = name;
    if (FAILED(folder->ParseDisplayName(nullptr, nullptr, parsed.data(), nullptr, &child, nullptr)) || !child)
        return nullptr;
    // A name that parses to more than one level is not an entry of this folder.
    if (ILIsEmpty(child) || !ILIsChild(child)) {
        CoTaskMemFree(child);
        return nullptr;
    }
    return reinterpret_cast<PITEMID_CHILD>(child);
}
}  // namespace

TShellInfoCache& ShellInfo() {
    static TShellInfoCache cache;
    return cache;
}

TShellInfoCache::Kind& TShellInfoCache::KindOf(const std::wstring& name, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return plainFolder_;
    return extensions_[ExtensionOf(name)];
}

int TShellInfoCache::KindIcon(const std::wstring& name, DWORD attributes) {
    Kind& kind = KindOf(name, attributes);
    if (kind.icon < 0) {
        WaitForShellStartEnd();
        SHFILEINFOW sfi{};
        DWORD asked = attributes & FILE_ATTRIBUTE_DIRECTORY ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        SHGetFileInfoW(name.c_str(), asked, &sfi, sizeof(sfi),
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        kind.icon = sfi.iIcon;
    }
    return kind.icon;
}

int TShellInfoCache::PlainFolderOpenIcon(const std::wstring& plainFolderPath) {
    // Asked by attributes, Wine gives the closed picture for the open one.
    if (plainFolderOpenIcon_ < 0) {
        WaitForShellStartEnd();
        ++pathQuestions_;
        SHFILEINFOW sfi{};
        SHGetFileInfoW(plainFolderPath.c_str(), 0, &sfi, sizeof(sfi),
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
        plainFolderOpenIcon_ = sfi.iIcon;
    }
    return plainFolderOpenIcon_;
}

bool TShellInfoCache::KnowsKindTypeName(const std::wstring& name, DWORD attributes) const {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return plainFolder_.typeKnown;
    auto it = extensions_.find(ExtensionOf(name));
    return it != extensions_.end() && it->second.typeKnown;
}

std::wstring TShellInfoCache::KindTypeName(const std::wstring& path, const std::wstring& name, DWORD attributes) {
    bool speaksForKind = !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
                         IconSourceOf(name, attributes) == TIconSource::PlainFolder;
    if (!KnowsKindTypeName(name, attributes) && speaksForKind) {
        std::wstring typeName;
        if (TypeNameInFolder(FolderOf(path), name, typeName)) {
            Kind& kind = KindOf(name, attributes);
            kind.typeName = typeName;
            kind.typeKnown = true;
        }
    }
    if (!KnowsKindTypeName(name, attributes)) {
        Answer own = AskByPath(path, name, attributes);
        if (!KnowsKindTypeName(name, attributes)) return own.typeName;
    }
    return KindOf(name, attributes).typeName;
}

TShellInfoCache::Answer TShellInfoCache::AskByPath(const std::wstring& path, const std::wstring& name,
                                                   DWORD attributes) {
    WaitForShellStartEnd();
    ++pathQuestions_;
    SHFILEINFOW sfi{};
    bool answered = SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_TYPENAME) != 0;
    Answer answer{sfi.iIcon, sfi.szTypeName};
    // A customised folder's type may be its own; only plain folders speak for all.
    bool speaksForKind = !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
                         IconSourceOf(name, attributes) == TIconSource::PlainFolder;
    if (answered && speaksForKind) {
        Kind& kind = KindOf(name, attributes);
        if (!kind.typeKnown) {
            kind.typeName = answer.typeName;
            kind.typeKnown = true;
        }
    }
    return answer;
}

int TShellInfoCache::SmallIconByPath(const std::wstring& path, bool open) {
    WaitForShellStartEnd();
    ++pathQuestions_;
    SHFILEINFOW sfi{};
    SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi),
                   SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0));
    return sfi.iIcon;
}

TShellInfoCache::~TShellInfoCache() { ReleaseFolders(); }

void TShellInfoCache::ReleaseFolders() {
    for (BoundFolder& b : folders_) b.folder->Release();
    folders_.clear();
}

TShellInfoCache::BoundFolder* TShellInfoCache::FolderObject(const std::wstring& folder) {
    auto same = [&](const BoundFolder& b) {
        return CompareStringOrdinal(b.path.c_str(), -1, folder.c_str(), -1, TRUE) == CSTR_EQUAL;
    };
    if (auto it = std::find_if(folders_.begin(), folders_.end(), same); it != folders_.end()) {
        std::rotate(folders_.begin(), it, it + 1);
        return &folders_.front();
    }
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
    PIDLIST_ABSOLUTE pidl = nullptr;
    IShellFolder* bound = nullptr;
    if (SUCCEEDED(SHParseDisplayName(folder.c_str(), nullptr, &pidl, 0, nullptr))) {
        if (FAILED(desktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&bound))))
            bound = nullptr;
        CoTaskMemFree(pidl);
    }
    desktop->Release();
    if (!bound) return nullptr;
    if (folders_.size() >= kBoundFolders) {
        folders_.back().folder->Release();
        folders_.pop_back();
    }
    folders_.insert(folders_.begin(), {folder, bound, -1});
    return &folders_.front();
}

int TShellInfoCache::OwnIcon(const std::wstring& folder, const std::wstring& name) {
    BoundFolder* bound = FolderObject(folder);
    if (!bound) return -1;
    ++pathQuestions_;
    PITEMID_CHILD child = ParseChild(bound->folder, name);
    if (!child) return -1;
    WaitForShellStartEnd();
    int icon = SHMapPIDLToSystemImageListIndex(bound->folder, child, nullptr);
    CoTaskMemFree(child);
    return icon;
}

bool TShellInfoCache::TypeNameInFolder(const std::wstring& folder, const std::wstring& name, std::wstring& typeName) {
    BoundFolder* bound = FolderObject(folder);
    if (!bound || bound->typeColumn == -2) return false;
    IShellFolder2* details = nullptr;
    if (FAILED(bound->folder->QueryInterface(IID_IShellFolder2, reinterpret_cast<void**>(&details)))) {
        bound->typeColumn = -2;
        return false;
    }
    for (UINT column = 0; bound->typeColumn == -1; ++column) {
        SHCOLUMNID id{};
        if (FAILED(details->MapColumnToSCID(column, &id)) || column > 64)
            bound->typeColumn = -2;
        else if (IsEqualGUID(id.fmtid, kStorageProperties) && id.pid == kStorageTypeProperty)
            bound->typeColumn = static_cast<int>(column);
    }
    bool found = false;
    if (bound->typeColumn >= 0) {
        ++pathQuestions_;
        if (PITEMID_CHILD child = ParseChild(bound->folder, name)) {
            SHELLDETAILS text{};
            wchar_t buffer[MAX_PATH] = L"";
            if (SUCCEEDED(details->GetDetailsOf(child, static_cast<UINT>(bound->typeColumn), &text)) &&
                SUCCEEDED(StrRetToBufW(&text.str, child, buffer, MAX_PATH)) && buffer[0]) {
                typeName = buffer;
                found = true;
            }
            CoTaskMemFree(child);
        }
    }
    details->Release();
    return found;
}

void TShellInfoCache::Clear() {
    ReleaseFolders();
    extensions_.clear();
    plainFolder_ = Kind{};
    plainFolderOpenIcon_ = -1;
    driveRoots_.clear();
    driveTypes_.clear();
    computerKnown_ = false;
    drivesKnown_ = false;
}

TShellInfoCache::DriveRoot TShellInfoCache::AskDriveRoot(wchar_t letter) {
    letter = static_cast<wchar_t>(towupper(letter));
    if (shareRoots_) {
        auto known = driveRoots_.find(letter);
        if (known != driveRoots_.end()) return known->second;
    }
    ++rootQuestions_;
    DriveRoot answer = AskShellAboutDriveRoot(letter);
    if (shareRoots_) driveRoots_[letter] = answer;
    return answer;
}

TShellInfoCache::DriveRoot TShellInfoCache::AskShellAboutDriveRoot(wchar_t letter) {
    std::wstring root = std::wstring(1, static_cast<wchar_t>(towupper(letter))) + L":\\";
    DriveRoot answer;
    SHFILEINFOW sfi{};
    SHGetFileInfoW(root.c_str(), 0, &sfi, sizeof(sfi), SHGFI_DISPLAYNAME);
    answer.displayName = sfi.szDisplayName;
    answer.icon = SmallIconIndex(root);
    answer.openIcon = OpenIconIndex(root);
    answer.type = GetDriveTypeW(root.c_str());
    return answer;
}

void TShellInfoCache::KnowDriveRoot(wchar_t letter, const DriveRoot& answer) {
    if (!shareRoots_) return;
    ++rootQuestions_;
    driveRoots_[static_cast<wchar_t>(towupper(letter))] = answer;
}

DWORD TShellInfoCache::AskLogicalDrives() {
    if (shareRoots_ && drivesKnown_) return drives_;
    DWORD drives = GetLogicalDrives();
    KnowLogicalDrives(drives);
    return drives;
}

void TShellInfoCache::KnowLogicalDrives(DWORD drives) {
    if (!shareRoots_) return;
    drives_ = drives;
    drivesKnown_ = true;
}

UINT TShellInfoCache::AskDriveType(wchar_t letter) {
    letter = static_cast<wchar_t>(towupper(letter));
    if (shareRoots_) {
        auto known = driveRoots_.find(letter);
        if (known != driveRoots_.end()) return known->second.type;
        // The main window's lists read their folders before the start's thread has its roots.
        auto asked = driveTypes_.find(letter);
        if (asked != driveTypes_.end()) return asked->second;
    }
    const wchar_t root[] = {letter, L':', L'\\', 0};
    UINT type = GetDriveTypeW(root);
    if (shareRoots_) driveTypes_[letter] = type;
    return type;
}

TShellInfoCache::Computer TShellInfoCache::AskComputer() {
    if (shareRoots_ && computerKnown_) return computer_;
    WaitForShellStartEnd();
    ++rootQuestions_;
    Computer answer;
    LPITEMIDLIST pidl = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &pidl)) && pidl) {
        SHFILEINFOW sfi{};
        if (SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl), 0, &sfi, sizeof(sfi),
                           SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
            answer.found = true;
            answer.displayName = sfi.szDisplayName;
            answer.icon = sfi.iIcon;
        }
        CoTaskMemFree(pidl);
    }
    if (shareRoots_) {
        computer_ = answer;
        computerKnown_ = true;
    }
    return answer;
}

void TShellInfoCache::ShareRootAnswers(bool share) {
    shareRoots_ = share;
    if (share) return;
    driveRoots_.clear();
    driveTypes_.clear();
    computerKnown_ = false;
}

TSharedRootAnswers::TSharedRootAnswers() { ShellInfo().ShareRootAnswers(true); }
TSharedRootAnswers::~TSharedRootAnswers() { ShellInfo().ShareRootAnswers(false); }
