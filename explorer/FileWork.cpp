#include "explorer/FileWork.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <optional>

#include "explorer/FileListFormat.h"
#include "explorer/FileOperationRules.h"
#include "explorer/FileWorkRules.h"
#include "explorer/Language.h"
#include "explorer/OverwriteQuestion.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"

namespace {

std::wstring FailureReason(const std::wstring& source, bool sourceIsFolder, const std::wstring& targetFolder,
                           int shellResult, int64_t bytes);

// The program has asked its own question already; the shell reports nothing itself either,
// since the program tells every failure after checking the disk.
constexpr FILEOP_FLAGS kTransferFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;
// The source of a verified move: its content is at the target, so it goes for good.
constexpr FILEOP_FLAGS kRemoveSourceFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
constexpr FILEOP_FLAGS kRenameFlags = FOF_ALLOWUNDO | FOF_NOERRORUI;

constexpr size_t kReportedLines = 12;

std::wstring Trimmed(std::wstring path) {
    while (!path.empty() && path.back() == L'\0') path.pop_back();
    return path;
}

// A message of the pool, also when only the list set has been loaded so far.
std::wstring PoolText(TMessageKey key) {
    if (!Msg(key).empty()) return Msg(key);
    std::wstring text = CatalogueMessage(key, ResolveListLanguage(ListMessageLanguage));
    return text.empty() ? CatalogueMessage(key, lnEnglish) : text;
}

std::optional<TDiskEntry> LookUp(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    TDiskEntry entry;
    entry.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    return entry;
}

// The names in a folder, without "." and "..".
std::vector<WIN32_FIND_DATAW> FolderEntries(const std::wstring& folder) {
    std::vector<WIN32_FIND_DATAW> entries;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((AddBackslash(folder) + L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::wstring name = fd.cFileName;
        if (name != L"." && name != L"..") entries.push_back(fd);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return entries;
}

void AddFolderToManifest(const std::wstring& top, const std::wstring& relative, TManifest& manifest) {
    for (const WIN32_FIND_DATAW& fd : FolderEntries(relative.empty() ? top : AddBackslash(top) + relative)) {
        TManifestEntry entry;
        entry.relativePath = relative.empty() ? std::wstring(fd.cFileName) : relative + L"\\" + fd.cFileName;
        entry.folder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.size = static_cast<int64_t>((static_cast<uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow);
        manifest.push_back(entry);
        // A link to a folder is brought over as the link, not as what it points to.
        if (entry.folder && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            AddFolderToManifest(top, entry.relativePath, manifest);
    }
}

// Everything an item holds, the item itself first.
TManifest ManifestOf(const std::wstring& path, const TDiskEntry& top) {
    TManifest manifest{{L"", top.folder, top.size}};
    if (top.folder) AddFolderToManifest(path, L"", manifest);
    return manifest;
}

bool Holds(const TManifest& manifest, const std::wstring& top) {
    return !FirstMissing(manifest, top, [](const std::wstring& p) { return LookUp(p); });
}

// Removes a tree this operation made itself (a partial target).
void RemoveTree(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(path.c_str());
        return;
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        for (const WIN32_FIND_DATAW& fd : FolderEntries(path)) RemoveTree(AddBackslash(path) + fd.cFileName);
    RemoveDirectoryW(path.c_str());
}

std::wstring VolumeOf(const std::wstring& path) {
    wchar_t volume[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(path.c_str(), volume, MAX_PATH)) return std::wstring();
    return volume;
}

// Why a transfer did not bring everything over, as far as the disk tells.
std::wstring FailureReason(const std::wstring& source, bool sourceIsFolder, const std::wstring& targetFolder,
                           int shellResult, int64_t bytes) {
    // What the disk shows is more telling than the shell's codes, which Wine sets loosely.
    if (!sourceIsFolder) {
        HANDLE h = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return SystemErrorText(GetLastError());
        CloseHandle(h);
    }
    ULARGE_INTEGER freeToUser{};
    if (GetDiskFreeSpaceExW(targetFolder.c_str(), &freeToUser, nullptr, nullptr) &&
        freeToUser.QuadPart < static_cast<uint64_t>(bytes))
        return SystemErrorText(ERROR_DISK_FULL);
    if (shellResult != 0) return ShellResultReason(shellResult);
    const std::wstring probe = AddBackslash(targetFolder) + L"~tarvo-write-test-" + std::to_wstring(GetCurrentProcessId());
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return SystemErrorText(GetLastError());
    CloseHandle(h);
    return L"The target was not complete afterwards.";
}

class TTransfer {
public:
    explicit TTransfer(bool move) : move_(move) {}

    // Brings source over to target, whose folder exists; an entry at target is replaced, or
    // merged with when both are folders (the user has agreed to that).
    bool Item(const std::wstring& source, const std::wstring& target) {
        std::optional<TDiskEntry> from = LookUp(source);
        if (!from) {
            DWORD error = GetLastError();
            return Fail(source, SystemErrorText(error ? error : ERROR_FILE_NOT_FOUND));
        }
        std::optional<TDiskEntry> to = LookUp(target);
        if (to && from->folder && to->folder) return Merge(source, target);
        if (to && from->folder != to->folder)
            return Fail(source, to->folder ? L"A folder of that name is already there." : L"A file of that name is already there.");
        const bool existed = to.has_value();
        const TManifest manifest = ManifestOf(source, *from);
        const std::wstring targetFolder = FolderPart(target);
        const bool rename = move_ && SamePath(VolumeOf(source), VolumeOf(targetFolder));
        bool aborted = false;
        // A move to another drive is a copy, checked, and then the source's removal: the shell
        // leaves a truncated target or nothing there and says it moved.
        const int rc = RunShellFileOperation(rename ? FO_MOVE : FO_COPY, source, target, kTransferFlags, aborted);
        if (rc != 0 || aborted || !Holds(manifest, target)) {
            const bool sourceKept = Holds(manifest, source);
            if (!existed && sourceKept) RemoveTree(target);
            std::wstring reason = aborted && rc == 0 ? ShellResultText(0x75)
                                                     : FailureReason(source, from->folder, targetFolder, rc,
                                                                     ManifestBytes(manifest));
            if (!sourceKept) reason += L" Part of it is now in \"" + target + L"\".";
            return Fail(source, reason);
        }
        if (move_ && LookUp(source)) {
            RunShellFileOperation(FO_DELETE, source, L"", kRemoveSourceFlags, aborted);
            if (LookUp(source))
                return Fail(source, L"It was copied, but the original could not be removed: " +
                                        FailureReason(source, from->folder, FolderPart(source), 0, 0));
        }
        return true;
    }

    std::vector<std::wstring> failures;

private:
    bool Merge(const std::wstring& source, const std::wstring& target) {
        bool ok = true;
        for (const WIN32_FIND_DATAW& fd : FolderEntries(source))
            ok = Item(AddBackslash(source) + fd.cFileName, AddBackslash(target) + fd.cFileName) && ok;
        if (move_ && ok && !RemoveDirectoryW(source.c_str()))
            return Fail(source, L"Its content was moved, but the folder itself could not be removed: " +
                                    SystemErrorText(GetLastError()));
        return ok;
    }

    bool Fail(const std::wstring& path, const std::wstring& reason) {
        failures.push_back(L"\"" + LastPathComponent(path) + L"\": " + reason);
        return false;
    }

    bool move_;
};

}  // namespace

std::wstring ShellResultReason(int code) {
    std::wstring text = ShellResultText(code);
    if (text.empty()) text = SystemErrorText(static_cast<DWORD>(code));
    return text.empty() ? L"Error " + std::to_wstring(code) + L"." : text;
}

void ReportFileWorkFailures(const std::vector<std::wstring>& failures) {
    if (failures.empty()) return;
    std::wstring text = PoolText(msgFileOpFailed) + L"\r\n";
    for (size_t i = 0; i < failures.size() && i < kReportedLines; ++i) text += L"\r\n" + failures[i];
    if (failures.size() > kReportedLines)
        text += L"\r\n... and " + std::to_wstring(failures.size() - kReportedLines) + L" more";
    ShowErrorBox(text);
}

TFileWorkResult CopyOrMoveItems(const std::vector<std::wstring>& sourceList, const std::wstring& targetFolder,
                                int kind) {
    fw::THourGlass hourglass;
    TFileWorkResult result;
    const bool move = kind == 2;
    const std::wstring folder = AddBackslash(Trimmed(targetFolder));
    std::vector<std::wstring> sources;
    for (const std::wstring& s : sourceList)
        if (!Trimmed(s).empty()) sources.push_back(RemoveBackslash(Trimmed(s)));

    // Checks that refuse the whole operation before anything is written.
    std::optional<TDiskEntry> into = LookUp(folder);
    if (into && !into->folder) {
        result.failures.push_back(L"\"" + RemoveBackslash(folder) + L"\": " + ShellResultText(0x7E));
    } else {
        for (const std::wstring& source : sources) {
            const std::wstring name = LastPathComponent(source);
            std::optional<TDiskEntry> entry = LookUp(source);
            if (name.empty() || name.back() == L':')
                result.failures.push_back(L"\"" + source + L"\": A whole drive cannot be copied or moved as an item.");
            else if (SamePath(source, JoinPath(folder, name)))
                result.failures.push_back(L"\"" + name + L"\": " + ShellResultText(0x71));
            else if (entry && entry->folder && SameOrInsideFolder(source, folder))
                result.failures.push_back(L"\"" + name + L"\": " + ShellResultText(0x76));
        }
    }
    if (!result.failures.empty()) {
        result.refused = true;
        ReportFileWorkFailures(result.failures);
        return result;
    }

    // A target folder that is missing is made, as the shell does for any copy.
    if (!into) {
        const int rc = SHCreateDirectoryExW(nullptr, RemoveBackslash(folder).c_str(), nullptr);
        if (rc != ERROR_SUCCESS && rc != ERROR_ALREADY_EXISTS) {
            result.failures.push_back(L"\"" + RemoveBackslash(folder) + L"\": " + SystemErrorText(static_cast<DWORD>(rc)));
            ReportFileWorkFailures(result.failures);
            return result;
        }
    }
    TTransfer transfer(move);
    bool yesToAll = false;
    for (const std::wstring& source : sources) {
        const std::wstring target = JoinPath(folder, LastPathComponent(source));
        std::optional<TDiskEntry> from = LookUp(source), to = LookUp(target);
        if (from && to && from->folder == to->folder && !yesToAll) {
            TOverwriteAnswer answer = AskOverwrite(target, source, to->folder, move);
            if (answer == oaCancel) {
                result.cancelled = true;
                break;
            }
            if (answer == oaNo) {
                result.skipped.push_back(source);
                continue;
            }
            yesToAll = answer == oaYesToAll;
        }
        if (transfer.Item(source, target)) result.completed.push_back(target);
    }
    result.failures = transfer.failures;
    ReportFileWorkFailures(result.failures);
    return result;
}

namespace {

// The name of an entry as the file system spells it.
std::wstring NameOnDisk(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(path.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return {};
    FindClose(h);
    return found.cFileName;
}

// Renames an entry to the same name in other letter case by way of a passing name, for file
// systems that take the new name for one that is taken.
void RenameCaseOnly(const std::wstring& from, const std::wstring& to) {
    const std::wstring passing = from + L".renaming-" + std::to_wstring(GetCurrentProcessId());
    if (!MoveFileW(from.c_str(), passing.c_str())) return;
    if (!MoveFileW(passing.c_str(), to.c_str())) MoveFileW(passing.c_str(), from.c_str());
}

std::wstring NameProblemText(TNameProblem problem) {
    switch (problem) {
        case npInvalidCharacter: return L"A name cannot hold any of  \\ / : * ? \" < > |  nor control characters.";
        case npReservedName: return L"The name is reserved for a device.";
        case npTrailingDotOrSpace: return L"A name cannot end in a dot or a space.";
        default: return std::wstring();
    }
}

}  // namespace

bool RenameItem(const std::wstring& sourcePath, const std::wstring& newName) {
    const std::wstring source = RemoveBackslash(Trimmed(sourcePath));
    if (TNameProblem problem = NewNameProblem(newName); problem != npNone) {
        MessageBeep(MB_ICONHAND);
        if (problem != npEmpty)
            ShowErrorBox(PoolText(msgInvalidDirName) + L"\r" + newName + L"\r\n" + NameProblemText(problem));
        return false;
    }
    const std::wstring target = FolderPart(source) + newName;
    if (source == target) return false;
    bool aborted = false;
    if (SameTextLocale(source, target)) {
        // A change of letter case only renames the entry onto itself, which some shells
        // refuse as a name that is taken; the file system does it without loss.
        if (RunShellFileOperation(FO_RENAME, source, target, kRenameFlags, aborted) != 0 &&
            NameOnDisk(source) != newName)
            RenameCaseOnly(source, target);
        if (NameOnDisk(source) == newName) return true;
        ReportFileWorkFailures({L"\"" + LastPathComponent(source) + L"\": " + SystemErrorText(ERROR_ACCESS_DENIED)});
        return false;
    }
    if (CheckTargetExists(AppendNul(target))) return false;
    std::optional<TDiskEntry> before = LookUp(source);
    if (!before) {
        ReportFileWorkFailures({L"\"" + LastPathComponent(source) + L"\": " + SystemErrorText(ERROR_FILE_NOT_FOUND)});
        return false;
    }
    const int rc = RunShellFileOperation(FO_RENAME, source, target, kRenameFlags, aborted);
    std::optional<TDiskEntry> after = LookUp(target);
    if (rc == 0 && !aborted && after && !LookUp(source) && after->folder == before->folder) return true;
    if (aborted && rc == 0 && LookUp(source)) return false;  // the user said no to the shell's question
    ReportFileWorkFailures({L"\"" + LastPathComponent(source) + L"\": " +
                            FailureReason(source, before->folder, FolderPart(source), rc, 0)});
    return false;
}

bool DeleteFileForGood(const std::wstring& path) {
    if (DeleteFileW(path.c_str())) return true;
    const DWORD error = GetLastError();
    ReportFileWorkFailures({L"\"" + LastPathComponent(path) + L"\": " + SystemErrorText(error)});
    return false;
}
