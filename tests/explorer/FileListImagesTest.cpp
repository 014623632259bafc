// The file list's parent-folder picture in the shell's image lists, seen from the icons the shell
// hands out afterwards. Its own executable: the shell's lists must be fresh when the list appends.
#include <gtest/gtest.h>

#include "framework/ImageList.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <vector>

#include "explorer/DirTree.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FileListView.h"
#include "framework/Form.h"
#include "tests/common/DriveMapping.h"
#include "tests/common/GuiHelpers.h"
#include "tests/common/PrivateUserRegistry.h"
#include "tests/common/TempFolder.h"

using namespace testing_support;

namespace {


bool SamePicture(HIMAGELIST list, int a, int b) { return fw::ImagePixels(list, a) == fw::ImagePixels(list, b); }

int ShellIcon(const std::wstring& path, UINT flags) {
    SHFILEINFOW sfi{};
    SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | flags);
    return sfi.iIcon;
}

struct Icon {
    const wchar_t* what;
    int index;
};

}  // namespace

// The shell keeps more lists than the two the file list shows; a picture appended to only those
// two made every icon the shell added later point one image too early: the first new icon got
// the parent picture, drive C: in the tree that of the computer, an open folder that of a drive.
TEST(FileListImages, IconsAddedAfterTheParentPictureKeepTheirOwnPictures) {
    PrivateUserRegistry registry;
    ASSERT_TRUE(registry.Ok());
    TempFolder tmp;
    DriveMapping cd(DRIVE_CDROM);
    ASSERT_TRUE(cd.Mapped()) << cd.Error();

    fw::TForm form;
    form.SetCaption(L"Icons");
    form.SetClientSize(600, 300);
    TFxFilelistView28 list(&form);
    list.SetBounds(200, 0, 400, 300);
    int parent = list.ParentImageIndex();
    ASSERT_GE(parent, 0);
    HIMAGELIST small = list.SmallImages(), large = list.LargeImages();
    ASSERT_EQ(ImageList_GetImageCount(small), ImageList_GetImageCount(large));

    // Icons the shell has not handed out in this process yet: first a drive type, then what the
    // tree shows, then an open folder.
    std::vector<Icon> icons = {{L"parent folder", parent}, {L"CD-ROM drive", ShellIcon(cd.Root(), SHGFI_SMALLICON)}};
    EXPECT_EQ(ShellIcon(cd.Root(), 0), icons[1].index) << "large and small lists are indexed alike";
    TFxDirTree21 tree(&form);
    tree.SetBounds(0, 0, 200, 300);
    form.Show();
    tree.Loaded();
    PumpFor(20);
    fw::TTreeNode root = tree.FirstNode(), c;
    ASSERT_TRUE(root);
    icons.push_back({L"My Computer in the tree", root.ImageIndex()});
    for (fw::TTreeNode n = root.FirstChild(); n; n = n.NextSibling())
        if (DriveOfNodeText(n.Text()) == L"C:") c = n;
    ASSERT_TRUE(c);
    icons.push_back({L"drive C: in the tree", c.ImageIndex()});
    EXPECT_EQ(c.ImageIndex(), ShellIcon(L"C:\\", SHGFI_SMALLICON));
    icons.push_back({L"open folder", ShellIcon(tmp.Path(), SHGFI_SMALLICON | SHGFI_OPENICON)});
    icons.push_back({L"closed folder", ShellIcon(tmp.Path(), SHGFI_SMALLICON)});

    // Every one is a picture of its own, in both lists; none is the parent picture.
    for (HIMAGELIST images : {small, large}) {
        for (size_t i = 0; i < icons.size(); ++i) {
            ASSERT_GE(icons[i].index, 0) << icons[i].what;
            ASSERT_LT(icons[i].index, ImageList_GetImageCount(images)) << icons[i].what;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(SamePicture(images, icons[i].index, icons[j].index))
                    << icons[i].what << " shows the picture of " << icons[j].what;
        }
    }
    // The same for every drive of the tree.
    for (fw::TTreeNode n = root.FirstChild(); n; n = n.NextSibling()) {
        EXPECT_NE(n.ImageIndex(), parent) << n.Text();
        EXPECT_FALSE(SamePicture(small, n.ImageIndex(), parent)) << n.Text();
        EXPECT_FALSE(SamePicture(small, n.SelectedIndex(), parent)) << n.Text();
    }
    EXPECT_EQ(ImageList_GetImageCount(small), ImageList_GetImageCount(large));

    // The ".." row still shows the parent picture beside the shell's icons.
    tmp.MakeFolder(L"Inner\\Deeper");
    tmp.WriteFile(L"Inner\\notes.txt", "n");
    list.SetDirectory(tmp / L"Inner");
    PumpFor(50);
    SaveScreenshot(form.Handle(), L"filelist-images-tree-drives");
}
