// The file list's parent-folder picture in the shell's image lists, seen from the icons the shell
// hands out afterwards. Its own executable: the shell's lists must be fresh when the list appends.
#include <gtest/gtest.h>

#include "framework/ImageList.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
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

// How far a picture lies from another one of its own size or smaller, seen at the first one's
// size: the mean difference of the colour channels of each pixel and the other picture's pixel
// at the same place, 0 to 255 (255 also when they cannot be compared).
double PictureDistance(HIMAGELIST a, int indexA, HIMAGELIST b, int indexB) {
    int wa = 0, ha = 0, wb = 0, hb = 0;
    ImageList_GetIconSize(a, &wa, &ha);
    ImageList_GetIconSize(b, &wb, &hb);
    std::vector<uint32_t> pa = fw::ImagePixels(a, indexA), pb = fw::ImagePixels(b, indexB);
    if (pa.size() != static_cast<size_t>(wa * ha) || pb.size() != static_cast<size_t>(wb * hb) || pa.empty() ||
        wb > wa || hb > ha)
        return 255;
    double sum = 0;
    for (int y = 0; y < ha; ++y)
        for (int x = 0; x < wa; ++x) {
            uint32_t p = pa[static_cast<size_t>(y * wa + x)], q = pb[static_cast<size_t>(y * hb / ha * wb + x * wb / wa)];
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
        }
    return sum / (3.0 * wa * ha);
}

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
    // The lists are asked for once in the process and shared: still the shell's own.
    EXPECT_EQ(TreeView_GetImageList(tree.Handle(), TVSIL_NORMAL), small);
    SHFILEINFOW sfi{};
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX)), large);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(
                  SHGetFileInfoW(L"", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON)),
              small);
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

// Every list of the shell holds the parent picture at the same index, at its size: the small
// picture where the list is small, the large one scaled in the others, transparent around it as
// in the list the file list shows (the system's copy of a bitmap loses the transparency).
TEST(FileListImages, EveryShellListHoldsTheParentPictureAtItsSize) {
    PrivateUserRegistry registry;
    ASSERT_TRUE(registry.Ok());
    fw::TForm form;
    TFxFilelistView28 list(&form);
    int parent = list.ParentImageIndex();
    ASSERT_GE(parent, 0);
    static const GUID kImageListIid = {0x46eb5926, 0x582e, 0x4017, {0x9f, 0xdf, 0xe8, 0x99, 0x8d, 0xaa, 0x09, 0x50}};
    int checked = 0;
    for (int which : {SHIL_LARGE, SHIL_SMALL, SHIL_EXTRALARGE, SHIL_SYSSMALL, SHIL_JUMBO}) {
        void* shell = nullptr;
        if (FAILED(SHGetImageList(which, kImageListIid, &shell)) || !shell) continue;
        auto images = static_cast<HIMAGELIST>(shell);
        ASSERT_EQ(ImageList_GetImageCount(images), parent + 1) << "list " << which;
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        HIMAGELIST shown = cx <= GetSystemMetrics(SM_CXSMICON) ? list.SmallImages() : list.LargeImages();
        EXPECT_LT(PictureDistance(images, parent, shown, parent), 2.0) << "list " << which << ", " << cx << "x" << cy;
        // Not merely alike: the parent picture, not the shell's icon before it.
        EXPECT_GT(PictureDistance(images, parent, shown, parent - 1), 10.0) << "list " << which;
        ++checked;
    }
    EXPECT_GE(checked, 2);
}
