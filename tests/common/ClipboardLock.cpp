#include "tests/common/ClipboardLock.h"

#include "framework/Clipboard.h"

namespace testing_support {

ClipboardLock::ClipboardLock() : mutex_(CreateMutexW(nullptr, FALSE, L"TarvoTestsClipboard")) {
    if (mutex_) WaitForSingleObject(mutex_, 50000);
}

ClipboardLock::~ClipboardLock() {
    if (mutex_) {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
}

void ClearClipboard() {
    fw::TClipboardGuard clipboard;
    if (clipboard.Opened()) EmptyClipboard();
}

}  // namespace testing_support
