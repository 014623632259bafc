// The one place where the program copies, moves and renames files and folders with its own
// checks around the shell: the overwrite question for copies and moves alike, refused names,
// no folder into itself, the shell's result read, every target verified after, partial targets
// removed, and a move's source kept unless its target was verified. The list's paste, drops,
// renames and permanent deletion use it; the tree's folder operations and the main window's
// copy and move buttons call the same entry points.
#pragma once
#include <string>
#include <vector>

struct TFileWorkResult {
    std::vector<std::wstring> completed;  // targets verified on disk
    std::vector<std::wstring> skipped;    // sources the user chose to leave out
    std::vector<std::wstring> failures;   // "name: reason", told in the error box
    bool cancelled = false;               // the user stopped the rest
    bool refused = false;                 // a check refused the whole operation; nothing was written
    bool Succeeded() const { return failures.empty() && !cancelled && !refused; }
};

// Copies (kind 0) or moves (kind 2, the operation kinds of OperationTable) each source path into
// targetFolder, one item after the other. A folder onto a folder of the same name is merged
// into it after the question; a file replaces one only after it. Failures are told together
// in one error box at the end.
TFileWorkResult CopyOrMoveItems(const std::vector<std::wstring>& sources, const std::wstring& targetFolder, int kind);

// Renames an entry within its folder. An invalid name beeps and is refused in a box, a name
// that is taken is refused with the "already exists !" box, a failure of the shell is told.
// True when the entry carries the new name afterwards.
bool RenameItem(const std::wstring& source, const std::wstring& newName);

// Deletes a file for good (no Recycle Bin); a refusal of the system is told in the error box.
bool DeleteFileForGood(const std::wstring& path);

// The reason text of a failed shell call's result code.
std::wstring ShellResultReason(int code);

// The error box "File operation failed" with one line per failure.
void ReportFileWorkFailures(const std::vector<std::wstring>& failures);
