// Steps the message loop runs once it has nothing left to do.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Panel.h"

TEST(IdleSteps, RunOnceEveryMessageIsHandledAndEveryWindowPaintedInTheOrderGiven) {
    fw::TForm form;
    form.SetClientSize(300, 200);
    fw::TPanel panel(&form);
    panel.SetAlign(fw::TAlign::alClient);
    form.Show();
    bool handled = false;
    UINT command = fw::RegisterCommand([&] { handled = true; });
    std::vector<std::string> order;
    fw::Application().WhenIdle([&] {
        order.push_back("first");
        EXPECT_TRUE(handled);
        EXPECT_FALSE(GetUpdateRect(form.Handle(), nullptr, FALSE));
        EXPECT_FALSE(GetUpdateRect(panel.Handle(), nullptr, FALSE));
        // A step given by a step runs at a later idle moment, after the steps already waiting.
        fw::Application().WhenIdle([&] { order.push_back("given by the first"); });
        PostMessageW(form.Handle(), WM_COMMAND, command, 0);
        handled = false;
    });
    fw::Application().WhenIdle([&] {
        order.push_back("second");
        EXPECT_TRUE(handled);
    });
    PostMessageW(form.Handle(), WM_COMMAND, command, 0);
    for (int i = 0; i < 10000 && order.size() < 3; ++i) fw::Application().HandleMessage();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "given by the first"}));
    fw::UnregisterCommand(command);
}
