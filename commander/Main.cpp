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
        // The search window is made hidden when its command first asks for it: made at start it
        // kept the program busy for some 40 ms just after the main window appeared.
        forms.push_back(std::move(mainForm));
        return forms;
    });
}
