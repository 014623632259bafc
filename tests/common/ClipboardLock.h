// The clipboard is one for every test process on the display; tests that use it hold this
// lock, so parallel test executables do not read each other's data.
#pragma once
#include <windows.h>

namespace testing_support {

class ClipboardLock {
public:
    ClipboardLock();
    ~ClipboardLock();
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;

private:
    HANDLE mutex_;
};

// Empties the clipboard (the lock should be held).
void ClearClipboard();

}  // namespace testing_support
