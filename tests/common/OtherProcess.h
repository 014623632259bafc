// Changes on disk made by another program, as the watches of trees and lists must see them.
#pragma once
#include <string>

namespace testing_support {

// Runs a command line in a process of its own, without a window, and waits for it to end;
// true when it ended with exit code 0.
bool RunOtherProcess(const std::wstring& commandLine);

}  // namespace testing_support
