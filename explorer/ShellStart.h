// The shell's answers the first screen needs, asked on a thread of their own while the main
// thread makes the windows: under Wine the system image lists take a tenth of a second to make
// on first use, and the computer and the drive roots some more.
//
// The thread asks what the trees and lists would ask first, in their order, so that every icon
// gets the index it had before: the system image lists, the computer, the parent picture in
// the lists, then the drives there are and each drive root. The answers about the computer,
// the drives and their roots become shared root answers of ShellInfo(), which the main
// window's four trees (and its lists, for their drive's type) then use. Only plain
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
// The last hand-over: returns once the thread has finished, its drive root answers given to
// ShellInfo() (at once without a thread). Whatever changes the shell's image lists itself
// comes after it, so that the lists' counts stay in step. On the thread itself both return
// at once.
void WaitForShellStart();
