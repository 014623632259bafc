// The shell's answers the first screen needs, asked on a thread of their own while the main
// thread makes the windows: under Wine the system image lists take a tenth of a second to make
// on first use, and the computer and the drive roots some more.
//
// The thread asks what the trees and lists would ask first, always in one order, so that the
// parent picture's stored index holds from start to start: the system image lists, the
// computer, the parent picture in the lists, the drives there are and each drive root, and
// last the plain folders' picture, which only the lists' first paint needs. The answers about
// the computer, the drives and their roots become shared root answers of ShellInfo(), which
// the main window's four trees (and its lists, for their drive's type) then use. Only plain
// answers (texts, indices, the lists' handles) cross to the main thread, after the waits
// below, never a shell object.
#pragma once

// Starts the thread; once per process, before any window asks the shell.
void BeginShellStart();
// The first hand-over: returns once the image lists, the parent picture and the computer are
// there (at once without a thread). Windows that show the lists come after it.
void WaitForShellLists();
// Whether WaitForShellLists would return at once.
bool ShellListsReady();
// The last hand-over: returns once the thread has its drive root answers, given to ShellInfo()
// (at once without a thread). The thread may still be asking for the folders' picture.
void WaitForShellStart();
// Returns once the thread has ended. Whatever asks the shell for an icon or changes its image
// lists itself comes after it, so that no icon is added while the thread adds one and the
// lists' counts stay in step. On the thread itself all the waits return at once.
void WaitForShellStartEnd();
