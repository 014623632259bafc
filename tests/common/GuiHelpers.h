// Driving real windows in tests: pumping messages, finding controls, clicks, keys, screenshots.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Handles messages until the condition holds or the time is up; returns the condition.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// Handles messages for the given time.
void PumpFor(DWORD ms);
// Runs step again and again from whatever message loop runs next (a modal window's, an open
// menu's: a thread timer is dispatched there too) until it returns true. The call that opens
// the modal window comes after this one.
void WhileModal(std::function<bool()> step);

// First descendant of parent (parent itself excluded) whose class and text match; empty text matches any.
HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text = L"");
// A visible top-level window of this process with that caption.
HWND FindTopWindow(const std::wstring& caption);

// A visible top-level window (a program the test started, say) whose title holds the text.
HWND OtherProgramWindow(const std::wstring& titlePart);
// Ends the program the test started, by the process of its window (never this process).
void EndProgramOf(HWND hwnd);

// Mouse messages sent straight to the window, at client coordinates.
void ClickAt(HWND hwnd, int x, int y, bool dbl = false);
void RightClickAt(HWND hwnd, int x, int y);
// Real input through the system, as a user would; the window must be in the foreground.
void RealClickAt(HWND hwnd, int x, int y);
void RealKey(WORD vk, bool ctrl = false, bool shift = false, bool alt = false);
// The real pointer moved to a point of the screen, as the mouse moves it (the windows under it
// see the move).
void RealMouseMove(POINT screen);
// A real drag with the left button, screen points: pressed at from, moved there in steps from
// another thread while this one handles the messages, released at to.
void RealDrag(POINT from, POINT to, int steps = 4);
// A key sent to the focused control as WM_KEYDOWN / WM_KEYUP through the message loop.
void PostKey(HWND hwnd, WORD vk);

// The open menus of this thread (their windows have the class "#32768"), first opened first.
std::vector<HWND> OpenMenus();
// A right click as the mouse makes it: the pointer there, both messages queued, so the control's
// own wait for the button's release finds it.
void PostRightClick(HWND hwnd, POINT at);

// Saves what the window shows now as a PNG in the screenshot folder (TARVO_SCREENSHOT_DIR)
// and returns the full Windows path, or empty on failure.
std::wstring SaveScreenshot(HWND hwnd, const std::wstring& name);
// What the window shows now, frame included, as 32-bit pixels row by row (nothing repainted first).
std::vector<DWORD> WindowPixels(HWND hwnd);
// What a repaint of the whole window and its children, frame included, shows.
std::vector<DWORD> RepaintedPixels(HWND hwnd);
// The colours a drawing leaves on a picture of the window's client area, as the pixels above:
// what a control draws when given a device context of its own, say.
std::vector<DWORD> ClientDrawing(HWND hwnd, const std::function<void(HDC dc)>& draw);

std::wstring WindowText(HWND hwnd);
// The text a list view control shows in a row and column, asked through the control.
std::wstring ListViewText(HWND list, int row, int column);
std::wstring EnvVar(const wchar_t* name);
// A Unix path from the environment, as Wine sees it.
std::wstring DosPathOf(const std::string& unixPath);
// The Linux path of a Windows path, as Wine maps it; empty outside Wine.
std::string UnixPathOf(const std::wstring& path);

}  // namespace testing_support
