#include "tests/common/ShellDialogs.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>

namespace testing_support {

namespace {

struct Candidates {
    std::vector<HWND> boxes;
};

BOOL CALLBACK CollectBoxes(HWND hwnd, LPARAM param) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && std::wstring(cls) == L"#32770")
        reinterpret_cast<Candidates*>(param)->boxes.push_back(hwnd);
    return TRUE;
}

std::string Narrow(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    return s;
}

}  // namespace

ShellDialogAnswers::ShellDialogAnswers() : watcher_([this] { Watch(); }) {}

ShellDialogAnswers::~ShellDialogAnswers() {
    stop_ = true;
    watcher_.join();
    for (const auto& caption : unexpected_) ADD_FAILURE() << "unexpected shell dialog \"" << Narrow(caption) << "\"";
    for (const auto& e : expected_) ADD_FAILURE() << "expected shell dialog \"" << Narrow(e.caption) << "\" never came";
}

ShellDialogAnswers& ShellDialogAnswers::Expect(const std::wstring& caption, int buttonId,
                                               std::function<void(HWND)> beforeAnswer) {
    std::lock_guard<std::mutex> guard(lock_);
    expected_.push_back({caption, buttonId, std::move(beforeAnswer)});
    return *this;
}

std::vector<std::wstring> ShellDialogAnswers::Seen() {
    std::lock_guard<std::mutex> guard(lock_);
    return seen_;
}

size_t ShellDialogAnswers::Pending() {
    std::lock_guard<std::mutex> guard(lock_);
    return expected_.size();
}

void ShellDialogAnswers::Watch() {
    // What a look at a box may use (screenshots go through WIC) needs COM on this thread.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    while (!stop_) {
        Sleep(50);
        Candidates found;
        EnumWindows(CollectBoxes, reinterpret_cast<LPARAM>(&found));
        for (HWND box : found.boxes) {
            int button = IDCANCEL;
            std::function<void(HWND)> look;
            {
                std::lock_guard<std::mutex> guard(lock_);
                if (std::find(answered_.begin(), answered_.end(), box) != answered_.end()) continue;
                wchar_t text[256] = {};
                GetWindowTextW(box, text, 256);
                const std::wstring caption = text;
                answered_.push_back(box);
                seen_.push_back(caption);
                if (!expected_.empty() && expected_.front().caption == caption) {
                    button = expected_.front().buttonId;
                    look = std::move(expected_.front().beforeAnswer);
                    expected_.pop_front();
                } else {
                    unexpected_.push_back(caption);
                }
            }
            if (look) look(box);
            // The box runs its own loop on the test's thread; a posted command reaches it there.
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        }
    }
    CoUninitialize();
}

}  // namespace testing_support
