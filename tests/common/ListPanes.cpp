#include "tests/common/ListPanes.h"

#include "tests/common/GuiHelpers.h"
#include "tests/common/KeyboardState.h"

namespace testing_support {

ListPanes::ListPanes(const std::wstring& caption) {
    form.SetCaption(caption);
    form.SetClientSize(900, 360);
    left.SetBounds(0, 0, 446, 360);
    right.SetBounds(454, 0, 446, 360);
    form.Show();
    PumpFor(20);
}

int RowOf(const TFxFilelistView28& list, const std::wstring& name) {
    for (int i = 0; i < list.InfoCount(); ++i)
        if (list.FileInfo(i).Name == name) return i;
    return -1;
}

bool HasEntry(const TFxFilelistView28& list, const std::wstring& name) { return RowOf(list, name) >= 0; }

bool SelectOnly(TFxFilelistView28& list, std::initializer_list<std::wstring> names) {
    list.ClearSelection();
    bool first = true;
    for (const std::wstring& name : names) {
        int row = RowOf(list, name);
        if (row < 0) return false;
        list.SetItemSelected(row, true);
        if (first) list.SetItemFocused(row);
        first = false;
    }
    return true;
}

void PressKey(TFxFilelistView28& list, WORD vk, bool ctrl, bool shift) {
    SendKeyWithModifiers(list.Handle(), vk, ctrl, shift);
}

}  // namespace testing_support
