// Files dropped from the shell onto the main window land in the pane under the drop point,
// or in the active pane when dropped outside every pane.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "commander/MainForm.h"
#include "explorer/FileListView.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"
#include "framework/Clipboard.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/ShellDialogs.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

// What the shell sends when files are let go over a control of the window.
void DropOver(TFormCommander& form, fw::TControl* control, const std::wstring& file) {
    POINT pt{8, 8};
    MapWindowPoints(control->Handle(), form.Handle(), &pt, 1);
    SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(fw::MakeFileDropBlock({file}, pt)), 0);
}

}  // namespace

TEST(MainWindowDrop, FilesLandInThePaneUnderTheDropPoint) {
    TFormCommander form;
    form.Show();
    PumpFor(50);
    EXPECT_TRUE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    TempFolder outside, left, right, leftBottom, rightBottom;
    const std::wstring file = outside.WriteFile(L"dropped \u00e8 & 100%.txt", "dropped");
    form.LeftFileList->SetDirectory(left.Path());
    form.RightFileList->SetDirectory(right.Path());
    form.LeftBotFileList->SetDirectory(leftBottom.Path());
    form.rightbotfilelist->SetDirectory(rightBottom.Path());
    ShellDialogAnswers shellBoxes;

    DropOver(form, form.rightdir, file);  // on the right pane's tree
    EXPECT_EQ(ReadFileBytes(right / L"dropped \u00e8 & 100%.txt"), "dropped");
    DropOver(form, form.LeftBotFileList, file);  // on a list itself
    EXPECT_EQ(ReadFileBytes(leftBottom / L"dropped \u00e8 & 100%.txt"), "dropped");
    EXPECT_FALSE(FileExists(left / L"dropped \u00e8 & 100%.txt"));

    // Outside every pane: the active pane takes them.
    form.ActivePane = 3;
    DropOver(form, form.StatusBar1, file);
    EXPECT_EQ(ReadFileBytes(rightBottom / L"dropped \u00e8 & 100%.txt"), "dropped");
    EXPECT_FALSE(FileExists(left / L"dropped \u00e8 & 100%.txt"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(ClipOperation, 0);
}
