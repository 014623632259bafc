// Files dropped from the shell (Explorer, a file manager) onto one of the program's windows.
// The top-level window accepts the drop and hands it to the receiver registered for the
// innermost window or control under the drop point, or to the window's fallback when none is.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace fw {

class TControl;
using TShellDropHandler = std::function<void(const std::vector<std::wstring>& files)>;

// Drops anywhere inside area (itself or any window within it) go to handler. The area's
// top-level window is made a drop target. An area inside another one takes the drops on it;
// when several owners register the same area, the latest one receives. An owner registering
// the same area again replaces its handler.
void RegisterShellDropArea(HWND area, const void* owner, TShellDropHandler handler);
void UnregisterShellDropArea(HWND area, const void* owner);
// The same for a window that registers its areas without an owner of its own.
inline void RegisterShellDropArea(HWND area, TShellDropHandler handler) {
    RegisterShellDropArea(area, nullptr, std::move(handler));
}
inline void UnregisterShellDropArea(HWND area) { UnregisterShellDropArea(area, nullptr); }
// The same for a control, with or without a window of its own: drops on it, on what it holds
// and on the windows of the controls inside it go to handler. The innermost area still wins.
void RegisterShellDropArea(TControl* area, const void* owner, TShellDropHandler handler);
void UnregisterShellDropArea(TControl* area, const void* owner);
inline void RegisterShellDropArea(TControl* area, TShellDropHandler handler) {
    RegisterShellDropArea(area, nullptr, std::move(handler));
}
inline void UnregisterShellDropArea(TControl* area) { UnregisterShellDropArea(area, nullptr); }
// Drops on topLevel outside every registered area.
void SetShellDropFallback(HWND topLevel, TShellDropHandler handler);

// Handles one WM_DROPFILES of topLevel (what the window does when a drop arrives); the drop
// handle is freed. Returns whether a receiver took it.
bool DeliverShellDrop(HWND topLevel, HDROP drop);

}  // namespace fw
