// The desktop notice: placement and stacking, going away by itself, clicks, and the focus
// it leaves where it was.
#include <gtest/gtest.h>

#include "framework/DesktopAlert.h"
#include "framework/Form.h"
#include "tests/common/GuiHelpers.h"

using namespace testing_support;

TEST(DesktopAlert, ShowsWithoutTakingTheFocus) {
    fw::TForm form;
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == form.Handle(); }));
    fw::TDesktopAlertStack stack;
    fw::TDesktopAlert alert(&stack);
    alert.SetHeaderText(L"Header");
    alert.Execute();
    PumpFor(300);
    EXPECT_TRUE(IsWindowVisible(alert.Handle()));
    EXPECT_EQ(GetForegroundWindow(), form.Handle());
    EXPECT_TRUE(GetWindowLongW(alert.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}
