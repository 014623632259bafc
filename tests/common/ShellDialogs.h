// Answers the shell's own dialogs (SHFileOperation's confirmations, say), which do not go
// through the program's dialog seam. A watcher thread presses the expected button of each
// dialog box of this process as it comes up; a box nobody expected is cancelled and reported.
#pragma once
#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class ShellDialogAnswers {
public:
    ShellDialogAnswers();
    ~ShellDialogAnswers();
    ShellDialogAnswers(const ShellDialogAnswers&) = delete;
    ShellDialogAnswers& operator=(const ShellDialogAnswers&) = delete;

    // The next dialog box with this caption is answered with the button of that id (IDYES ...),
    // after the optional look at it (a screenshot, say) from the watcher thread.
    ShellDialogAnswers& Expect(const std::wstring& caption, int buttonId,
                               std::function<void(HWND)> beforeAnswer = {});
    // Captions of every dialog box seen so far.
    std::vector<std::wstring> Seen();
    size_t Pending();

private:
    void Watch();
    struct Expected {
        std::wstring caption;
        int buttonId;
        std::function<void(HWND)> beforeAnswer;
    };
    std::mutex lock_;
    std::deque<Expected> expected_;
    std::vector<std::wstring> seen_;
    std::vector<std::wstring> unexpected_;
    std::vector<HWND> answered_;
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};

}  // namespace testing_support
