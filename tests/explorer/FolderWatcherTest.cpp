// Folder watches through the program's message loop: many at once, and a set replaced while a
// change is waiting.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "explorer/FolderWatcher.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

TEST(FolderWatcher, MoreFoldersThanOneWaitHoldsAreAllSeen) {
    TempFolder tmp;
    std::vector<std::wstring> folders;
    for (int i = 0; i < 100; ++i) folders.push_back(tmp.MakeFolder(L"watched " + std::to_wstring(i)));
    TFolderWatcher watcher;
    int changes = 0;
    watcher.OnChange = [&] { ++changes; };
    watcher.Watch(folders);
    // The first, the last the message loop's own wait can take, the first beyond it, the last.
    for (int index : {0, 62, 63, 99}) {
        int before = changes;
        CreateDirectoryW((folders[index] + L"\\new").c_str(), nullptr);
        EXPECT_TRUE(PumpUntil([&] { return changes > before; })) << index;
    }
}

TEST(FolderWatcher, AFolderStillWatchedAfterANewSetKeepsItsWaitingChange) {
    TempFolder tmp;
    std::wstring kept = tmp.MakeFolder(L"kept"), dropped = tmp.MakeFolder(L"dropped"),
                 added = tmp.MakeFolder(L"added");
    TFolderWatcher watcher;
    int changes = 0;
    watcher.OnChange = [&] { ++changes; };
    watcher.Watch({kept, dropped});
    // Made before the program looked again: the new set must still report it.
    CreateDirectoryW((kept + L"\\made meanwhile").c_str(), nullptr);
    watcher.Watch({added, kept});
    EXPECT_EQ(watcher.Folders(), (std::vector<std::wstring>{added, kept}));
    EXPECT_TRUE(PumpUntil([&] { return changes > 0; }));
    int before = changes;
    CreateDirectoryW((added + L"\\new").c_str(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return changes > before; }));
}

TEST(FolderWatcher, ChangesOfTheKindAskedFor) {
    TempFolder tmp;
    TFolderWatcher watcher(FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    int changes = 0;
    watcher.OnChange = [&] { ++changes; };
    watcher.Watch({tmp.Path()});
    tmp.WriteFile(L"a file.txt", "x");
    EXPECT_TRUE(PumpUntil([&] { return changes > 0; }));
    watcher.Clear();
    EXPECT_TRUE(watcher.Folders().empty());
}
