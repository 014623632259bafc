#include "explorer/FileListShortCuts.h"

namespace {

// The order of the tests of a key press.
constexpr TFxListViewAction kWithSelection[] = {vaCopy, vaCut, vaOpen, vaView, vaDelete, vaRename, vaPaste, vaNewFolder};
constexpr TFxListViewAction kAlways[] = {vaBack, vaFindFile, vaRefresh, vaSelectAll};

}  // namespace

void TFxFileListShortCuts::Assign(const TFxFileListShortCuts& source) {
    if (&source == this) return;
    for (int i = 0; i < 12; ++i) keys_[i] = source.keys_[i];
    actions_ = source.actions_;
}

bool TFxFileListShortCuts::Matches(TFxListViewAction action, TShortCut key) const {
    return key != 0 && keys_[action] == key && actions_.Contains(action);
}

std::vector<TFxListViewAction> TFxFileListShortCuts::MatchingActions(TShortCut key, bool entrySelected) const {
    std::vector<TFxListViewAction> run;
    if (entrySelected)
        for (TFxListViewAction a : kWithSelection)
            if (Matches(a, key)) run.push_back(a);
    for (TFxListViewAction a : kAlways)
        if (Matches(a, key)) run.push_back(a);
    return run;
}
