// The program's start: the main window is made and the message loop runs until it closes.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/Form.h"

// Makes the windows (the main window first) and runs the loop until the main window closes;
// the windows go last made first. Returns the program's exit code. A failure while the windows
// are made (a system facility missing, say) is shown in an error box, and the program then ends
// cleanly with exit code 1.
int RunProgram(const std::function<std::vector<std::unique_ptr<fw::TForm>>()>& makeForms);
