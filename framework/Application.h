// The application object: title, the one message loop of the program, waitable handles
// and the screen cursor.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class TForm;

class TApplication {
public:
    static TApplication& Instance();

    // Common controls, COM (for the shell) and the window classes of the framework.
    void Initialize();
    bool Initialized() const { return initialized_; }

    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title);
    HINSTANCE Instance_() const;

    // The first form created becomes the main form; closing it ends the program.
    TForm* MainForm() const { return mainForm_; }
    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);
    TForm* ActiveForm() const { return activeForm_; }
    void SetActiveForm(TForm* form) { activeForm_ = form; }

    // Shows the main form and runs the message loop until Terminate or the main form closes.
    void Run();
    // Handles every message waiting now, and the waitable handles that are signalled.
    void ProcessMessages();
    // Waits for and handles one message or one signalled handle; false once terminated.
    bool HandleMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Lets a nested loop (a modal form) end without ending the program.
    void ResetTerminated() { terminated_ = false; }

    // Runs a step once the loop has nothing left to do (every message handled, every window
    // painted), one step each time, in the order given: work the first screen does not need.
    // Steps not run when the loop ends are dropped.
    void WhenIdle(std::function<void()> step);

    // Handles the message loop waits on besides messages (change notifications, say).
    void AddWaitHandle(HANDLE handle, std::function<void()> onSignalled);
    void RemoveWaitHandle(HANDLE handle);

    // The screen cursor: nullptr means each window shows its own.
    HCURSOR ScreenCursor() const { return screenCursor_; }
    void SetScreenCursor(HCURSOR cursor);

private:
    TApplication() = default;
    void Dispatch(MSG& msg);
    bool PollHandles(DWORD timeout);

    struct WaitEntry {
        HANDLE handle;
        std::shared_ptr<std::function<void()>> callback;
    };
    bool initialized_ = false;
    bool terminated_ = false;
    std::wstring title_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    std::vector<TForm*> forms_;
    std::vector<WaitEntry> waits_;
    std::vector<std::function<void()>> idleSteps_;
    HCURSOR screenCursor_ = nullptr;
};

inline TApplication& Application() { return TApplication::Instance(); }

// Shows the hourglass for as long as it lives, then the cursor that was there before.
class THourGlass {
public:
    THourGlass();
    ~THourGlass();
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace fw
