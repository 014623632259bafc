#include "explorer/ShellHelpers.h"

#include <shlobj.h>
#include <winnetwk.h>

#include "explorer/DateTimeFormat.h"
#include "explorer/FolderChanges.h"
#include "explorer/Language.h"
#include "explorer/ShellStart.h"
#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/Form.h"

int ClipOperation = 0;
int DragOperation = 0;

namespace {

class TRegistryKey {
public:
    explicit TRegistryKey(HKEY key) : key_(key) {}
    ~TRegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_;
};

// Frees an item list the shell allocated.
struct TItemIdList {
    LPITEMIDLIST pidl = nullptr;
    ~TItemIdList() { CoTaskMemFree(pidl); }
};

// The drive root of a path's first letter, or empty when it does not start with one.
std::wstring DriveRoot(const std::wstring& path) {
    if (path.empty()) return std::wstring();
    wchar_t letter = path[0] >= L'a' && path[0] <= L'z' ? static_cast<wchar_t>(path[0] - L'a' + L'A') : path[0];
    if (letter < L'A' || letter > L'Z') return std::wstring();
    return std::wstring(1, letter) + L":\\";
}

bool DiskSpace(const std::wstring& path, ULARGE_INTEGER* freeToUser, ULARGE_INTEGER* total) {
    std::wstring root = DriveRoot(path);
    if (root.empty()) return false;
    TCriticalErrorModeGuard quiet;
    return GetDiskFreeSpaceExW(root.c_str(), freeToUser, total, nullptr) != 0;
}

}  // namespace

std::wstring SystemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return text;
}

HWND ApplicationWindow() {
    fw::TForm* main = fw::Application().MainForm();
    return main ? main->Handle() : nullptr;
}

int ExecuteFile(const std::wstring& operation, const std::wstring& fileName, const std::wstring& parameters,
                const std::wstring& directory, int showCommand) {
    HINSTANCE h = ShellExecuteW(ApplicationWindow(), operation.c_str(), fileName.c_str(), parameters.c_str(),
                                directory.c_str(), showCommand);
    int result = static_cast<int>(reinterpret_cast<INT_PTR>(h));
    if (result <= 32) ShowErrorBox(Msg(msgCantPrefix) + operation + Msg(msgFileWord) + fileName);
    return result;
}

bool ShellFileOperation(UINT operation, const std::wstring& source, const std::wstring& destination) {
    bool aborted = false;
    return RunShellFileOperation(operation, source, destination, FOF_ALLOWUNDO, aborted) == 0 && !aborted;
}

int RunShellFileOperation(UINT operation, const std::wstring& source, const std::wstring& destination,
                          FILEOP_FLAGS flags, bool& aborted) {
    const std::wstring from = AppendNul(source);
    const std::wstring to = AppendNul(destination);
    SHFILEOPSTRUCTW op{};
    op.hwnd = GetActiveWindow();
    op.wFunc = operation;
    op.pFrom = from.c_str();
    op.pTo = to.c_str();
    op.fFlags = flags;
    op.lpszProgressTitle = L"";
    int rc = 0;
    {
        TFolderWork busy;
        rc = SHFileOperationW(&op);
    }
    aborted = op.fAnyOperationsAborted != FALSE;
    // Also after a failure or a cancel: part of the work may be done.
    ReportFoldersChanged(FoldersChangedBy(operation, source, destination,
                                          [](const std::wstring& path) {
                                              DWORD a = GetFileAttributesW(path.c_str());
                                              return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
                                          }),
                         FoldersGoneBy(operation, source));
    return rc;
}

std::wstring PropertiesErrorText(DWORD code) {
    switch (code) {
        case 2: return L"The specified file was not found.";
        case 3: return L"The specified path was not found.";
        case 5: return L"Access denied";
        case 8: return L"Not enough memory for this operation";
        case 32: return L"Sharing violation";
        case 1155: return L"There is no application associated with the given filename extension.";
        case 1156: return L"The DDE transaction failed.";
        case 1157: return L"DLL not found";
        case 1223:
            return L"The function prompted the user for the location of the application, but the user cancelled "
                   L"the request.";
        default: return std::wstring();
    }
}

void ShowFileProperties(const std::wstring& path) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The shell would report a failure in a box of its own as well as the one below.
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"properties";
    info.lpFile = path.c_str();
    if (!ShellExecuteExW(&info)) ReportPropertiesError(GetLastError());
}

void ReportPropertiesError(DWORD code) {
    std::wstring text = PropertiesErrorText(code);
    if (!text.empty()) fw::ShowMessageBox(nullptr, text, fw::Application().Title(), MB_OK);
}

bool CheckTargetExists(const std::wstring& path) {
    std::wstring p = path;
    while (!p.empty() && p.back() == L'\0') p.pop_back();
    // A wildcard would match other entries; no entry can carry such a name itself.
    if (p.empty() || ContainsAnyChar(L"*?", p)) return false;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(RemoveBackslash(p).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    ShowErrorBox(L"\"" + LastPathComponent(p) + L"\" " + Msg(msgAlreadyExists));
    return true;
}

bool CheckDriveReady(wchar_t driveLetter, bool showMessages) {
    TCriticalErrorModeGuard quiet;
    if (driveLetter >= L'a' && driveLetter <= L'z') driveLetter = static_cast<wchar_t>(driveLetter - L'a' + L'A');
    const bool valid = driveLetter >= L'A' && driveLetter <= L'Z';
    if (!valid) ShowErrorBox(Msg(msgInvalidDriveId));
    // Only a real letter is asked about: an empty or odd root would name the current drive.
    ULARGE_INTEGER total{};
    const std::wstring root = std::wstring(1, driveLetter) + L":\\";
    if (valid && GetDiskFreeSpaceExW(root.c_str(), nullptr, &total, nullptr)) return true;
    if (showMessages) {
        MessageBeep(MB_ICONHAND);
        ShowWarningBox(Msg(msgNoDisk));
    }
    return false;
}

int64_t DiskSizeKB(const std::wstring& path) {
    ULARGE_INTEGER total{};
    return DiskSpace(path, nullptr, &total) ? static_cast<int64_t>(total.QuadPart / 1024) : 0;
}

int64_t DiskFreeKB(const std::wstring& path) {
    ULARGE_INTEGER freeToUser{};
    return DiskSpace(path, &freeToUser, nullptr) ? static_cast<int64_t>(freeToUser.QuadPart / 1024) : 0;
}

DWORD AddNetConnection(const std::wstring& localName, const std::wstring& remotePath, bool showErrors,
                       bool reconnect) {
    std::wstring local = localName;
    std::wstring remote = remotePath;
    NETRESOURCEW resource{};
    resource.dwType = RESOURCETYPE_DISK;
    resource.lpLocalName = local.empty() ? nullptr : local.data();
    resource.lpRemoteName = remote.data();
    // The user may be asked for credentials; a connection to reconnect is kept in the profile.
    DWORD flags = CONNECT_INTERACTIVE | (reconnect ? CONNECT_UPDATE_PROFILE : 0);
    DWORD result = WNetAddConnection3W(ApplicationWindow(), &resource, nullptr, nullptr, flags);
    if (result != NO_ERROR && showErrors) ShowNetConnectionError(NetConnectionErrorReason(result));
    return result;
}

std::wstring NetConnectionErrorReason(DWORD result) {
    // The call's own result names the failure; the thread's last error need not (Wine leaves
    // an older one there). A provider's own error has its own text.
    std::wstring reason = SystemErrorText(result);
    if (result == ERROR_EXTENDED_ERROR) {
        DWORD providerCode = 0;
        wchar_t description[512] = {}, provider[128] = {};
        if (WNetGetLastErrorW(&providerCode, description, 512, provider, 128) == NO_ERROR && description[0])
            reason = description;
    }
    return reason;
}

void ShowNetConnectionError(const std::wstring& reason) {
    fw::ShowMessageBox(ApplicationWindow(), L"Impossibile connettere a causa di un errore:\r\n" + reason,
                       L"Errore di connessione", MB_OK);
}

std::wstring GetShellFolder(ShellFolderKind kind) {
    static const wchar_t* const kValueNames[] = {L"DeskTop",  L"Favorites", L"NetHood",    L"Personal",
                                                 L"Programs", L"SendTo",    L"Start Menu", L"StartUp"};
    HKEY raw = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                        0, nullptr, 0, KEY_READ, nullptr, &raw, nullptr) != ERROR_SUCCESS)
        return std::wstring();
    TRegistryKey key(raw);
    std::wstring result;
    if (kind >= sfDesktop && kind <= sfStartUp) {
        DWORD type = 0, size = 0;
        const wchar_t* name = kValueNames[kind];
        if (RegQueryValueExW(key.Get(), name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
            std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
            DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
            if (RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) ==
                ERROR_SUCCESS)
                result = buffer.c_str();
        }
    } else if (kind == sfWindows || kind == sfSystem) {
        wchar_t buffer[MAX_PATH] = {};
        UINT n = kind == sfWindows ? GetWindowsDirectoryW(buffer, MAX_PATH) : GetSystemDirectoryW(buffer, MAX_PATH);
        if (n > 0 && n < MAX_PATH) result.assign(buffer, n);
    }
    return AddBackslash(result);
}

bool BrowseForFolder(HWND owner, std::wstring& path, BrowseRootKind root, bool includeFiles) {
    static const int kRootFolders[] = {-1,
                                       CSIDL_DESKTOP,
                                       CSIDL_COMMON_PROGRAMS,
                                       CSIDL_PRINTERS,
                                       CSIDL_PERSONAL,
                                       CSIDL_COMMON_STARTMENU,
                                       CSIDL_NETWORK};
    fw::DialogRequest request;
    request.kind = fw::DialogRequest::Kind::ShellDialog;
    request.name = L"BrowseForFolder";
    request.owner = owner;
    request.caption = Msg(msgSpecifyDirectory);
    request.text = path;
    int answer = fw::RunModalDialog(request, [&]() -> int {
        TItemIdList rootList;
        int csidl = root >= brNone && root <= brNetwork ? kRootFolders[root] : -1;
        if (csidl >= 0 && FAILED(SHGetSpecialFolderLocation(owner, csidl, &rootList.pidl))) rootList.pidl = nullptr;
        wchar_t displayName[MAX_PATH] = {};
        BROWSEINFOW info{};
        info.hwndOwner = owner;
        info.pidlRoot = rootList.pidl;
        info.pszDisplayName = displayName;
        info.lpszTitle = request.caption.c_str();
        info.ulFlags = includeFiles ? BIF_BROWSEINCLUDEFILES : 0;
        TItemIdList picked;
        picked.pidl = SHBrowseForFolderW(&info);
        if (!picked.pidl) return IDCANCEL;
        wchar_t chosen[MAX_PATH] = {};
        if (!SHGetPathFromIDListW(picked.pidl, chosen)) return IDCANCEL;
        request.resultText = chosen;
        return IDOK;
    });
    if (answer != IDOK || request.resultText.empty()) return false;
    path = AddBackslash(request.resultText);
    return true;
}

int SmallIconIndex(const std::wstring& path) {
    WaitForShellStartEnd();
    SHFILEINFOW info{};
    SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    return info.iIcon;
}

int OpenIconIndex(const std::wstring& path) {
    WaitForShellStartEnd();
    SHFILEINFOW info{};
    SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
    return info.iIcon;
}

std::wstring FormatFileTime(const FILETIME& fileTime, const std::wstring& datePattern,
                            const std::wstring& timePattern) {
    FILETIME local{};
    SYSTEMTIME calendar{};
    if (!FileTimeToLocalFileTime(&fileTime, &local) || !FileTimeToSystemTime(&local, &calendar))
        return std::wstring();
    static const DateTimeFormatSettings settings = LocaleDateTimeSettings();
    return FormatDateTimePattern(datePattern + L" " + timePattern, calendar, settings);
}

bool IsWinNT51() {
    // GetVersionEx may be told to lie by compatibility settings; the kernel's own call does not.
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    if (!rtlGetVersion || rtlGetVersion(&info) != 0) {
        info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        if (!GetVersionExW(&info)) return false;
#pragma GCC diagnostic pop
    }
    return IsWinNT51Version(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}
