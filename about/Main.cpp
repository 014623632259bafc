// tarvoabout: the about window of TARVO Commander. It shows the version of the main program
// in use and, after asking the maker's update page, the version available.
#include <windows.h>

#include "about/AboutProgram.h"
#include "framework/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    fw::Application().Initialize();
    fw::Application().SetTitle(L"TARVO About");
    TAboutProgram program;
    if (!program.Start(GetCommandLineW())) return 0;
    fw::Application().Run();
    return 0;
}
