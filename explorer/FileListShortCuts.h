// The keyboard shortcuts of a file list: twelve configurable keys, the set of actions that are
// switched on, and which of them a key press matches, in the order the list tests them.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/Set.h"

// A shortcut value: the virtual-key code plus these modifier bits; 0 means none.
using TShortCut = uint16_t;
constexpr TShortCut scShiftBit = 0x2000;
constexpr TShortCut scCtrlBit = 0x4000;
constexpr TShortCut scAltBit = 0x8000;

constexpr TShortCut MakeShortCut(uint16_t virtualKey, bool shift, bool ctrl, bool alt) {
    return static_cast<TShortCut>((virtualKey & 0x1FFF) | (shift ? scShiftBit : 0) | (ctrl ? scCtrlBit : 0) |
                                  (alt ? scAltBit : 0));
}

enum TFxListViewAction {
    vaCopy,
    vaPaste,
    vaCut,
    vaOpen,
    vaView,
    vaNewFolder,
    vaSelectAll,
    vaDelete,
    vaBack,
    vaRename,
    vaFindFile,
    vaRefresh
};
using TFxListViewActions = fw::TSet<TFxListViewAction>;
constexpr TFxListViewActions AllListViewActions() { return TFxListViewActions::FromBits(0xFFF); }

class TFxFileListShortCuts {
public:
    TShortCut scCopy() const { return keys_[vaCopy]; }
    TShortCut scPaste() const { return keys_[vaPaste]; }
    TShortCut scCut() const { return keys_[vaCut]; }
    TShortCut scOpen() const { return keys_[vaOpen]; }
    TShortCut scView() const { return keys_[vaView]; }
    TShortCut scNewFolder() const { return keys_[vaNewFolder]; }
    TShortCut scSelectAll() const { return keys_[vaSelectAll]; }
    TShortCut scDelete() const { return keys_[vaDelete]; }
    TShortCut scBack() const { return keys_[vaBack]; }
    TShortCut scRename() const { return keys_[vaRename]; }
    TShortCut scFindFile() const { return keys_[vaFindFile]; }
    TShortCut scRefresh() const { return keys_[vaRefresh]; }
    void SetscCopy(TShortCut v) { keys_[vaCopy] = v; }
    void SetscPaste(TShortCut v) { keys_[vaPaste] = v; }
    void SetscCut(TShortCut v) { keys_[vaCut] = v; }
    void SetscOpen(TShortCut v) { keys_[vaOpen] = v; }
    void SetscView(TShortCut v) { keys_[vaView] = v; }
    void SetscNewFolder(TShortCut v) { keys_[vaNewFolder] = v; }
    void SetscSelectAll(TShortCut v) { keys_[vaSelectAll] = v; }
    void SetscDelete(TShortCut v) { keys_[vaDelete] = v; }
    void SetscBack(TShortCut v) { keys_[vaBack] = v; }
    void SetscRename(TShortCut v) { keys_[vaRename] = v; }
    void SetscFindFile(TShortCut v) { keys_[vaFindFile] = v; }
    void SetscRefresh(TShortCut v) { keys_[vaRefresh] = v; }

    // The shortcut of an action, whichever it is.
    TShortCut ShortCutOf(TFxListViewAction action) const { return keys_[action]; }
    void SetShortCutOf(TFxListViewAction action, TShortCut v) { keys_[action] = v; }

    TFxListViewActions Actions() const { return actions_; }
    void SetActions(TFxListViewActions v) { actions_ = v; }

    // Copies the twelve shortcuts and the actions.
    void Assign(const TFxFileListShortCuts& source);

    // A key matches a shortcut when it has its value and its action is switched on.
    bool Matches(TFxListViewAction action, TShortCut key) const;

    // The actions a key press runs, in the order they run. The first eight need a selected
    // entry; the last four run with or without one. The list still applies its own
    // conditions (something to paste, not the drives view).
    std::vector<TFxListViewAction> MatchingActions(TShortCut key, bool entrySelected) const;

private:
    TShortCut keys_[12] = {16451, 16470, 16472, 16463, 16454, 16462, 16449, 46, 8, 113, 114, 116};
    TFxListViewActions actions_ = AllListViewActions();
};
