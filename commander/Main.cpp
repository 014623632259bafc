// TARVO Commander: start-up.
#include <windows.h>

#include <memory>

#include "commander/MainForm.h"
#include "framework/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    fw::Application().Initialize();
    fw::Application().SetTitle(L"TARVO Commander");
    auto mainForm = std::make_unique<TFormCommander>();
    fw::Application().Run();
    return 0;
}
