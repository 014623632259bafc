// The list's shortcut settings and the order in which a key press runs its actions.
#include <gtest/gtest.h>
#include <windows.h>

#include "explorer/FileListShortCuts.h"

using V = std::vector<TFxListViewAction>;

TEST(FileListShortCuts, DefaultsAreTheUsualKeys) {
    TFxFileListShortCuts s;
    EXPECT_EQ(s.scCopy(), MakeShortCut('C', false, true, false));
    EXPECT_EQ(s.scCopy(), 16451);
    EXPECT_EQ(s.scPaste(), 16470);
    EXPECT_EQ(s.scCut(), 16472);
    EXPECT_EQ(s.scOpen(), 16463);
    EXPECT_EQ(s.scView(), 16454);
    EXPECT_EQ(s.scNewFolder(), 16462);
    EXPECT_EQ(s.scSelectAll(), 16449);
    EXPECT_EQ(s.scDelete(), 46);
    EXPECT_EQ(s.scBack(), 8);
    EXPECT_EQ(s.scRename(), 113);
    EXPECT_EQ(s.scFindFile(), 114);
    EXPECT_EQ(s.scRefresh(), 116);
    EXPECT_EQ(s.Actions().Bits(), 0xFFFu);
    EXPECT_EQ(MakeShortCut(VK_DELETE, true, false, false), 0x2000 + 46);
    EXPECT_EQ(MakeShortCut('X', true, true, true), 0x2000 + 0x4000 + 0x8000 + 'X');
}

TEST(FileListShortCuts, AssignCopiesKeysAndActions) {
    TFxFileListShortCuts a, b;
    a.SetscRename(MakeShortCut('R', false, true, false));
    a.SetscRefresh(0);
    TFxListViewActions actions = AllListViewActions();
    actions.Exclude(vaDelete);
    a.SetActions(actions);
    b.Assign(a);
    EXPECT_EQ(b.scRename(), MakeShortCut('R', false, true, false));
    EXPECT_EQ(b.scRefresh(), 0);
    EXPECT_EQ(b.scCopy(), 16451);
    EXPECT_FALSE(b.Actions().Contains(vaDelete));
    EXPECT_TRUE(b.Actions().Contains(vaRename));
}

TEST(FileListShortCuts, KeyRunsMatchingActionsInTestOrder) {
    TFxFileListShortCuts s;
    const TShortCut ctrlC = MakeShortCut('C', false, true, false);
    // Two shortcuts of the same value run both, in the fixed order.
    s.SetscRename(ctrlC);
    s.SetscRefresh(ctrlC);
    struct Case {
        TShortCut key;
        bool selected;
        V expected;
    } cases[] = {
        {ctrlC, true, {vaCopy, vaRename, vaRefresh}},
        {ctrlC, false, {vaRefresh}},                       // copy and rename need a selection
        {MakeShortCut('C', true, true, false), true, {}},  // Ctrl+Shift+C is another key
        {'C', true, {}},
        {VK_BACK, false, {vaBack}},
        {MakeShortCut('A', false, true, false), false, {vaSelectAll}},
        {MakeShortCut('V', false, true, false), true, {vaPaste}},
        {MakeShortCut('V', false, true, false), false, {}},
        {MakeShortCut('N', false, true, false), false, {}},
        {VK_DELETE, true, {vaDelete}},
        {MakeShortCut(VK_DELETE, true, false, false), true, {}},  // Shift+Delete is a fixed key
        {VK_F2, false, {}},
        {VK_F3, false, {vaFindFile}},
    };
    for (const Case& c : cases) EXPECT_EQ(s.MatchingActions(c.key, c.selected), c.expected) << c.key;

    // The paste test comes after rename, the back test after every selection test.
    s.SetscBack(ctrlC);
    s.SetscPaste(ctrlC);
    EXPECT_EQ(s.MatchingActions(ctrlC, true), (V{vaCopy, vaRename, vaPaste, vaBack, vaRefresh}));
}

TEST(FileListShortCuts, ActionsOutOfTheSetDoNotMatch) {
    TFxFileListShortCuts s;
    TFxListViewActions actions = AllListViewActions();
    actions.Exclude(vaRename);
    actions.Exclude(vaBack);
    s.SetActions(actions);
    EXPECT_TRUE(s.MatchingActions(VK_F2, true).empty());
    EXPECT_TRUE(s.MatchingActions(VK_BACK, true).empty());
    EXPECT_FALSE(s.Matches(vaRename, VK_F2));
    EXPECT_TRUE(s.Matches(vaDelete, VK_DELETE));
    // A shortcut set to none matches no key.
    s.SetscDelete(0);
    EXPECT_TRUE(s.MatchingActions(VK_DELETE, true).empty());
}
