#include "commander/ShellCommands.h"

#include <windows.h>
#include <shellapi.h>

#include "explorer/FileListView.h"
#include "explorer/PathHelpers.h"

TShellRequest ConsoleRequest(const std::wstring& listDirectory) {
    TShellRequest request;
    request.file = L"cmd.exe";
    if (!listDirectory.empty() && !IsMyComputer(listDirectory)) request.directory = listDirectory;
    return request;
}

TShellRequest FolderRequest(const std::wstring& listDirectory) {
    TShellRequest request;
    if (!IsMyComputer(listDirectory)) request.file = listDirectory;
    return request;
}

std::wstring RunShortcutPath(const std::wstring& startMenuFolder) {
    return JoinPath(startMenuFolder, L"Programs\\Accessories\\Run.lnk");
}

std::wstring AboutProgramPath(const std::wstring& programPath) {
    std::wstring::size_type slash = programPath.find_last_of(L"\\/");
    std::wstring folder = slash == std::wstring::npos ? std::wstring() : programPath.substr(0, slash + 1);
    return folder + L"tarvoabout.exe";
}

bool StartThroughShell(const TShellRequest& request) {
    if (request.file.empty()) return false;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // No box of the shell's own either: a failed request shows nothing.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = request.file.c_str();
    info.lpParameters = request.parameters.empty() ? nullptr : request.parameters.c_str();
    info.lpDirectory = request.directory.empty() ? nullptr : request.directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}
