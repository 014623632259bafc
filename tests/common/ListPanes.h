// Windows with file lists for tests: one or two lists side by side on a form, and the small
// steps tests take on them (find a row, select it, press a key).
#pragma once
#include <windows.h>

#include <string>

#include "explorer/FileListView.h"
#include "framework/Form.h"

namespace testing_support {

struct ListPanes {
    fw::TForm form;
    TFxFilelistView28 left{&form};
    TFxFilelistView28 right{&form};
    explicit ListPanes(const std::wstring& caption = L"File lists");
};

// The row of the entry with that name, or -1.
int RowOf(const TFxFilelistView28& list, const std::wstring& name);
// Selects exactly the rows of these names (and focuses the first); false when one is missing.
bool SelectOnly(TFxFilelistView28& list, std::initializer_list<std::wstring> names);
bool HasEntry(const TFxFilelistView28& list, const std::wstring& name);
// A key to the list with the modifiers held for the moment (the list reads them itself).
void PressKey(TFxFilelistView28& list, WORD vk, bool ctrl = false, bool shift = false);

}  // namespace testing_support
