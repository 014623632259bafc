// The requests the main window's tool buttons make to the shell: the console in a pane's
// folder, the folder itself, the Run shortcut, the product page, mail and the about program.
// Building a request is pure text work; StartThroughShell hands it to the shell.
#pragma once
#include <string>

struct TShellRequest {
    std::wstring file;        // what the shell opens: a program, a folder, a document, a URL
    std::wstring parameters;  // for a program; empty otherwise
    std::wstring directory;   // the working folder; empty for the process's own
    bool operator==(const TShellRequest&) const = default;
};

// The product's web page the browser button opens.
inline constexpr wchar_t kProductPageUrl[] = L"http://www.tarvo.example/commander/";

// A command console that starts in the list's folder. The folder goes to the shell as the
// working folder, never through a command line, so "&" or quotes in a name run nothing.
// The drives view has no folder: the console then starts in the process's current folder.
TShellRequest ConsoleRequest(const std::wstring& listDirectory);
// The list's folder in the shell's own window; empty for the drives view.
TShellRequest FolderRequest(const std::wstring& listDirectory);
// The Run shortcut under a Start-menu folder (with or without its trailing "\").
std::wstring RunShortcutPath(const std::wstring& startMenuFolder);
// tarvoabout.exe beside the program file whose full path is given.
std::wstring AboutProgramPath(const std::wstring& programPath);

// Opens the request's file with the verb "open" and a normal window, owned by no window.
// A failure shows nothing: the result is only returned (true when the shell started it).
bool StartThroughShell(const TShellRequest& request);
