// tarvoabout: the about window of TARVO Commander.
#include <windows.h>

#include <memory>

#include "about/AboutForm.h"
#include "framework/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    fw::Application().Initialize();
    fw::Application().SetTitle(L"TARVO AboutBox");
    auto about = std::make_unique<TForm_TARVOAbout>();
    fw::Application().Run();
    return 0;
}
