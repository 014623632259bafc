// The shell routines the file list, the tree, the tree combo and the network dialog share:
// starting files, shell file operations, drive checks, shell folders, the folder picker, the
// properties sheet, network connections; and the operation state all lists and trees share.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

#include "explorer/MessageBoxes.h"
#include "explorer/PathHelpers.h"

// Shell operation codes by operation kind: 0 copy, 1 delete, 2 move, 3 rename.
inline constexpr UINT OperationTable[4] = {FO_COPY, FO_DELETE, FO_MOVE, FO_RENAME};

// The operation kind the next paste of a file list uses (-1 while a cut or copy collects).
// One value for the whole program: a Cut in one pane and a Paste in another moves.
extern int ClipOperation;
// The operation kind used when items dragged from a list or the tree are dropped on a tree node.
extern int DragOperation;

// The folders GetShellFolder knows: registry values of the user's shell folders, then the
// Windows and the system directory.
enum ShellFolderKind {
    sfDesktop = 0,
    sfFavorites = 1,
    sfNetHood = 2,
    sfPersonal = 3,
    sfPrograms = 4,
    sfSendTo = 5,
    sfStartMenu = 6,
    sfStartUp = 7,
    sfWindows = 8,
    sfSystem = 9,
};

// The roots BrowseForFolder can start from.
enum BrowseRootKind {
    brNone = 0,            // the whole shell namespace
    brDesktop = 1,         // CSIDL_DESKTOP
    brCommonPrograms = 2,  // CSIDL_COMMON_PROGRAMS
    brPrinters = 3,        // CSIDL_PRINTERS
    brPersonal = 4,        // CSIDL_PERSONAL
    brCommonStartMenu = 5, // CSIDL_COMMON_STARTMENU
    brNetwork = 6,         // CSIDL_NETWORK
};

// Keeps Windows from asking for a disk while it lives (SEM_FAILCRITICALERRORS), then restores the mode.
class TCriticalErrorModeGuard {
public:
    TCriticalErrorModeGuard() : previous_(SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS)) {}
    ~TCriticalErrorModeGuard() { SetErrorMode(previous_); }
    TCriticalErrorModeGuard(const TCriticalErrorModeGuard&) = delete;
    TCriticalErrorModeGuard& operator=(const TCriticalErrorModeGuard&) = delete;

private:
    UINT previous_;
};

// The program's own window, owner of what the shell shows for it (the main form, if any).
HWND ApplicationWindow();

// Starts a file through the shell (ShellExecute). The file name goes to the shell as it is, as
// one item, never through a command line. A result of 32 or less shows the error box
// "ERROR - Can't <operation> file <name>" and is returned as it is.
int ExecuteFile(const std::wstring& operation, const std::wstring& fileName, const std::wstring& parameters,
                const std::wstring& directory, int showCommand);

// One shell file operation (FO_* code, normally from OperationTable) on shell path lists, with
// undo allowed and the shell's own confirmations, progress and error dialogs. Owner is the
// window active at that moment. True when it succeeded and nothing was aborted.
bool ShellFileOperation(UINT operation, const std::wstring& source, const std::wstring& destination);
// The same call with the caller's flags; returns SHFileOperation's result and tells whether
// anything was aborted.
int RunShellFileOperation(UINT operation, const std::wstring& source, const std::wstring& destination,
                          FILEOP_FLAGS flags, bool& aborted);

// The system's text for an error code, without the line break at its end (empty when unknown).
std::wstring SystemErrorText(DWORD code);

// The shell's properties sheet of a file or folder; a failure is told in a plain box.
void ShowFileProperties(const std::wstring& path);
// The text ShowFileProperties shows for a last-error code (empty: it shows nothing).
std::wstring PropertiesErrorText(DWORD code);
// Tells a failure of the properties sheet in a box with the program's title (nothing for a code
// without a text).
void ReportPropertiesError(DWORD code);

// True, after an error box "\"<name>\" already exists !", when an entry of that path exists.
bool CheckTargetExists(const std::wstring& path);

// True when the drive's size can be read. An invalid letter and a missing medium are told in
// boxes (the latter only with showMessages); Windows' own disk prompts stay away meanwhile.
bool CheckDriveReady(wchar_t driveLetter, bool showMessages);
// Total size and free space for the user, in KB, of the drive of the path's first letter; 0 when
// it cannot be read.
int64_t DiskSizeKB(const std::wstring& path);
int64_t DiskFreeKB(const std::wstring& path);

// Connects a network drive (WNetAddConnection3); returns the call's result (0 on success). With
// reconnect the connection is remembered for the next logon.
DWORD AddNetConnection(const std::wstring& localName, const std::wstring& remotePath, bool showErrors,
                       bool reconnect);
// Why a connection failed: the system's text of the result, or the network provider's own.
// Called on the thread that made the call, whose last network error it reads.
std::wstring NetConnectionErrorReason(DWORD result);
// The box "Errore di connessione" with that reason.
void ShowNetConnectionError(const std::wstring& reason);

// The folder of a kind, ending in "\" (empty when unknown).
std::wstring GetShellFolder(ShellFolderKind kind);

// The shell's folder picker (a dialog named "BrowseForFolder" for the dialog seam). On a pick
// with a file-system path, path receives it with a trailing "\" and the result is true.
bool BrowseForFolder(HWND owner, std::wstring& path, BrowseRootKind root, bool includeFiles);

// Index of the path's icon in the system small-icon list, closed and open-folder form.
int SmallIconIndex(const std::wstring& path);
int OpenIconIndex(const std::wstring& path);

// A UTC file time as local time in "<datePattern> <timePattern>" (date-time pattern letters).
std::wstring FormatFileTime(const FILETIME& fileTime, const std::wstring& datePattern,
                            const std::wstring& timePattern);

// True on Windows NT with major version at least 5 and minor version at least 1.
bool IsWinNT51();
