// What the main window's shell commands ask the shell for.
#include <gtest/gtest.h>

#include "commander/ShellCommands.h"

TEST(ShellCommands, RequestsAndPaths) {
    EXPECT_EQ(ConsoleRequest(L"C:\\\u03a8 dir & co\\"), (TShellRequest{L"cmd.exe", L"", L"C:\\\u03a8 dir & co\\"}));
    EXPECT_EQ(ConsoleRequest(L"my computer"), (TShellRequest{L"cmd.exe", L"", L""}));
    EXPECT_EQ(FolderRequest(L"D:\\a \"b\"\\"), (TShellRequest{L"D:\\a \"b\"\\", L"", L""}));
    EXPECT_EQ(FolderRequest(L"My Computer"), TShellRequest{});
    EXPECT_EQ(RunShortcutPath(L"C:\\Start Menu"), L"C:\\Start Menu\\Programs\\Accessories\\Run.lnk");
    EXPECT_EQ(RunShortcutPath(L"C:\\Start Menu\\"), L"C:\\Start Menu\\Programs\\Accessories\\Run.lnk");
    EXPECT_EQ(AboutProgramPath(L"C:\\Program Files\\TARVO\\commander.exe"), L"C:\\Program Files\\TARVO\\tarvoabout.exe");
}
