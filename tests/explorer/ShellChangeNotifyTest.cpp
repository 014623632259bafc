// The shell's change notifications: notifiers of one mask share a window and a registration,
// and each hears every notice once, also while others come and go.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "explorer/ShellChangeNotify.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {

constexpr LONG kFolders = SHCNE_MKDIR | SHCNE_RMDIR;

struct Heard {
    std::vector<std::wstring> paths;
    std::function<void()> then;
    auto Listener() {
        return [this](LONG, const TShellChangePaths& p) {
            paths.push_back(p.item);
            if (then) then();
        };
    }
};

// Makes a folder and tells the shell, as the program's own folder operations do.
std::wstring MakeFolderAndTell(TempFolder& temp, const std::wstring& name) {
    std::wstring path = temp.MakeFolder(name);
    SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHW | SHCNF_FLUSH, path.c_str(), nullptr);
    return path;
}

}  // namespace

TEST(ShellChangeNotify, NotifiersOfOneMaskShareTheWindowAndEachHearsEveryNoticeOnce) {
    TempFolder temp;
    Heard a, b, other;
    auto first = std::make_unique<TShellChangeNotify>(kFolders, a.Listener());
    auto second = std::make_unique<TShellChangeNotify>(kFolders, b.Listener());
    TShellChangeNotify otherMask(SHCNE_RENAMEFOLDER, other.Listener());
    HWND shared = first->Window();
    ASSERT_TRUE(IsWindow(shared));
    EXPECT_EQ(second->Window(), shared);
    EXPECT_NE(otherMask.Window(), shared);

    std::wstring one = MakeFolderAndTell(temp, L"one");
    ASSERT_TRUE(PumpUntil([&] { return !a.paths.empty() && !b.paths.empty(); }, 3000));
    PumpFor(200);
    EXPECT_EQ(a.paths, std::vector<std::wstring>{one});
    EXPECT_EQ(b.paths, std::vector<std::wstring>{one});
    EXPECT_TRUE(other.paths.empty());

    // With the first gone the second still hears, through the same window.
    first.reset();
    EXPECT_EQ(second->Window(), shared);
    std::wstring two = MakeFolderAndTell(temp, L"two");
    ASSERT_TRUE(PumpUntil([&] { return b.paths.size() == 2; }, 3000));
    EXPECT_EQ(b.paths.back(), two);
    EXPECT_EQ(a.paths.size(), 1u);

    // The last one takes the window and the registration with it; a new one registers afresh.
    second.reset();
    EXPECT_FALSE(IsWindow(shared));
    Heard c;
    TShellChangeNotify again(kFolders, c.Listener());
    std::wstring three = MakeFolderAndTell(temp, L"three");
    ASSERT_TRUE(PumpUntil([&] { return !c.paths.empty(); }, 3000));
    PumpFor(200);
    EXPECT_EQ(c.paths, std::vector<std::wstring>{three});
    EXPECT_EQ(b.paths.size(), 2u);
}

// A listener that ends another while it handles a notice: the other is not called any more,
// and the one left goes on hearing.
TEST(ShellChangeNotify, AListenerMayEndAnotherWhileHandlingANotice) {
    TempFolder temp;
    Heard a, b;
    auto first = std::make_unique<TShellChangeNotify>(kFolders, a.Listener());
    auto second = std::make_unique<TShellChangeNotify>(kFolders, b.Listener());
    a.then = [&] { second.reset(); };
    b.then = [&] { first.reset(); };
    MakeFolderAndTell(temp, L"one");
    ASSERT_TRUE(PumpUntil([&] { return !a.paths.empty() || !b.paths.empty(); }, 3000));
    PumpFor(200);
    // Whichever heard first ended the other before it was called.
    EXPECT_EQ(a.paths.size() + b.paths.size(), 1u);
    EXPECT_TRUE((first == nullptr) != (second == nullptr));
    a.then = b.then = nullptr;
    std::wstring two = MakeFolderAndTell(temp, L"two");
    Heard& left = first ? a : b;
    ASSERT_TRUE(PumpUntil([&] { return left.paths.size() == 2; }, 3000));
    EXPECT_EQ(left.paths.back(), two);
}
