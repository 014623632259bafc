#include "explorer/DirTreePopUp.h"

#include "explorer/DirTree.h"
#include "explorer/Language.h"
#include "framework/ImageList.h"

namespace {

struct TItemDesign {
    const wchar_t* name;
    int tag;
    const wchar_t* glyph;
    TCaptionKey caption;
    bool separatorBefore;
};

// The items in menu order; a separator stands before those that start a group.
const TItemDesign kItems[] = {
    {L"AddNode", 1, L"NewFolder28", capTreeNewFolder, false},
    {L"EditNode", 2, L"EditFolder28", capTreeRenameFolder, false},
    {L"DelNode", 3, L"DelFolder28", capTreeDeleteFolder, false},
    {L"CutNode", 4, L"Cut28", capTreeCut, true},
    {L"CopyNode", 5, L"Copy28", capTreeCopy, false},
    {L"PasteNode", 6, L"Paste28", capTreePaste, false},
    {L"GetTreeSize", 7, L"TreeSize28", capTreeSize, true},
    {L"ShowFolderContents", 8, L"DirContents28", capTreeFolderContents, false},
    {L"ConnectNetResource", 9, L"NetConnect28", capTreeMapNetworkDrive, true},
    {L"DisConnectNetResource", 10, L"NetDisConnect28", capTreeDisconnectNetworkDrive, false},
    {L"ItemProperty", 11, L"Attributes28", capTreeProperty, true},
};

}  // namespace

TFxDirTree21PopUp::TFxDirTree21PopUp(TFxDirTree21* tree) : tree_(tree) {
    for (const TItemDesign& item : kItems) glyphs_.push_back(fw::LoadMenuBitmap(item.glyph));
}

TFxDirTree21PopUp::~TFxDirTree21PopUp() {
    for (HBITMAP bmp : glyphs_)
        if (bmp) DeleteObject(bmp);
}

void TFxDirTree21PopUp::BuildMenu(TLanguage language) {
    fw::TMenuItem* root = &Items();
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const TItemDesign& design = kItems[i];
        if (design.separatorBefore) root->AddSeparator();
        fw::TMenuItem* item = root->Add(design.name, CatalogueText(design.caption, language),
                                        [this](fw::TMenuItem* sender) { ItemClick(sender); });
        item->SetTag(design.tag);
        item->SetBitmap(glyphs_[i]);
    }
}

void TFxDirTree21PopUp::UpdateItemStates() {
    fw::TTreeNode node = tree_->Selected();
    const int level = node ? node.Level() : -1;
    auto enable = [this](const wchar_t* name, bool on) {
        if (fw::TMenuItem* item = Find(name)) item->SetEnabled(on);
    };
    for (const wchar_t* name : {L"AddNode", L"GetTreeSize", L"ShowFolderContents", L"ItemProperty"})
        enable(name, level > 0);
    for (const wchar_t* name : {L"EditNode", L"DelNode", L"CutNode", L"CopyNode"}) enable(name, level > 1);
    enable(L"PasteNode", level > 1 && tree_->PastePending());
    enable(L"ConnectNetResource", true);
    enable(L"DisConnectNetResource", true);
}

void TFxDirTree21PopUp::Popup(int x, int y) {
    UpdateItemStates();
    fw::TPopupMenu::Popup(x + 10, y + 10, tree_->Handle(), tree_);
}

void TFxDirTree21PopUp::ItemClick(fw::TMenuItem* sender) {
    if (!sender || sender->Name().empty() || sender->Tag() == 0) return;
    switch (sender->Tag()) {
        case 1: tree_->AddFolder(tree_->Selected(), L""); break;
        case 2: tree_->EditSelectedName(); break;
        case 3:
            if (fw::TTreeNode node = tree_->Selected()) tree_->DeleteFolder(node);
            break;
        case 4: tree_->MarkFolder(2); break;
        case 5: tree_->MarkFolder(0); break;
        case 6: tree_->PasteFolder(); break;
        case 7: tree_->ShowTreeSize(); break;
        case 8: tree_->OpenContentsWindow(); break;
        case 9: tree_->ConnectNetDrive(L""); break;
        case 10: tree_->DisconnectNetDrive(); break;
        case 11: tree_->ShowProperties(); break;
        default: break;
    }
}
