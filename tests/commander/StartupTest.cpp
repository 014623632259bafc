// The program's start: the main window runs until it closes; a failure while it is made is
// shown, and the program ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "commander/MainForm.h"
#include "commander/Startup.h"
#include "framework/Application.h"
#include "tests/common/DialogSeam.h"

using namespace testing_support;

TEST(Startup, AFailureWhileTheMainWindowIsMadeIsShownAndTheProgramEnds) {
    DialogExpectations boxes;
    boxes.Expect(L"Error", L"Unable to register SHChangeNotify", IDOK);
    HWND half = nullptr;
    int code = RunProgram([&]() -> std::vector<std::unique_ptr<fw::TForm>> {
        auto form = std::make_unique<fw::TForm>();
        half = form->Handle();
        throw std::runtime_error("Unable to register SHChangeNotify");
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_FALSE(IsWindow(half));
    EXPECT_EQ(fw::Application().MainForm(), nullptr);
}

// Last in this file: the ended loop leaves the application terminated.
TEST(Startup, TheMainWindowRunsUntilItIsClosed) {
    HWND window = nullptr, other = nullptr;
    int code = RunProgram([&] {
        std::vector<std::unique_ptr<fw::TForm>> forms;
        forms.push_back(std::make_unique<TFormCommander>());
        forms.push_back(std::make_unique<fw::TForm>());
        window = forms[0]->Handle();
        other = forms[1]->Handle();
        PostMessageW(window, WM_CLOSE, 0, 0);
        return forms;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fw::Application().Terminated());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(other));
}
