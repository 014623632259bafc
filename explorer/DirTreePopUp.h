// The tree's context menu: its folder operations, the size report and the contents window,
// the network drive commands and the properties sheet. Captions follow the tree message
// language; items are enabled for the selected node each time the menu opens.
#pragma once
#include <windows.h>

#include <vector>

#include "explorer/Language.h"
#include "framework/Menu.h"

class TFxDirTree21;

class TFxDirTree21PopUp : public fw::TPopupMenu {
public:
    explicit TFxDirTree21PopUp(TFxDirTree21* tree);
    ~TFxDirTree21PopUp() override;

    // Makes the items in the captions of the language (the tree's).
    void BuildMenu(TLanguage language);
    // The enabling rules for the selected node.
    void UpdateItemStates();
    // Sets the enabling, then opens the menu 10 pixels right of and below the screen point.
    void Popup(int x, int y);
    // The click handler of every item, by its tag.
    void ItemClick(fw::TMenuItem* sender);

private:
    TFxDirTree21* tree_;
    std::vector<HBITMAP> glyphs_;
};
