// TARVO Commander: start-up.
#include <windows.h>

#include <memory>

#include "commander/MainForm.h"
#include "commander/SearchFileMainForm.h"
#include "commander/Startup.h"
#include "framework/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    fw::Application().Initialize();
    fw::Application().SetTitle(L"TARVO Commander");
    return RunProgram([] {
        std::vector<std::unique_ptr<fw::TForm>> forms;
        auto mainForm = std::make_unique<TFormCommander>();
        // Hidden until the main window's command shows it; destroyed first, writing its options.
        auto searchForm = std::make_unique<TSearchFileMainForm>(mainForm.get());
    mainForm->SearchWindow = searchForm.get();
        forms.push_back(std::move(mainForm));
        forms.push_back(std::move(searchForm));
        return forms;
    });
}
