// TARVO Commander: start-up.
#include <windows.h>

#include <memory>

#include "commander/MainForm.h"
#include "commander/SearchFileMainForm.h"
#include "commander/Startup.h"
#include "explorer/ShellStart.h"
#include "framework/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The shell's answers for the first screen, meanwhile the windows are made.
    BeginShellStart();
    fw::Application().Initialize();
    fw::Application().SetTitle(L"TARVO Commander");
    return RunProgram([] {
        std::vector<std::unique_ptr<fw::TForm>> forms;
        auto mainForm = std::make_unique<TFormCommander>();
        mainForm->SearchWindowMaker = [](TFormCommander* owner) {
            return std::make_unique<TSearchFileMainForm>(owner);
        };
        // Hidden until the main window's command shows it: made as soon as the main window
        // stands complete on the screen, or at once when the command comes before that.
        fw::Application().WhenIdle([main = mainForm.get()] { main->SearchWindow(); });
        forms.push_back(std::move(mainForm));
        return forms;
    });
}
