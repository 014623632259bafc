#include "explorer/FileListPopUp.h"

#include <shellapi.h>
#include <shlobj.h>

#include "explorer/FileListView.h"
#include "explorer/FileOperationRules.h"
#include "explorer/Language.h"
#include "explorer/PathHelpers.h"
#include "explorer/SendToRules.h"
#include "framework/ImageList.h"

namespace {

// The glyphs in the order of their bitmap resources.
enum TGlyph {
    glOpen, glView, glSendTo, glCut, glCopy, glPaste, glRename, glDelete, glProperties, glNewFolder,
    glAnyFolder, glClipboard, glDesktop, glCount
};
const wchar_t* const kGlyphNames[glCount] = {
    L"Open28",   L"View28",   L"SendTo28",     L"Cut28",      L"Copy28",      L"Paste28",     L"ReName28",
    L"Delete28", L"Attributes28", L"NewFolder28", L"AnyFolder28", L"ClipBoard28", L"DeskTop28",
};

// Tags of the entries; the fixed Send To entries have 30 to 33, the shortcut entries 34 on.
enum TEntryTag {
    tagOpen = 1, tagView, tagSendTo, tagCut, tagCopy, tagPaste, tagRename, tagDelete, tagProperties, tagNewFolder,
    tagFirstSendTo = 30
};
constexpr int kFixedSendToTargets = 4;

}  // namespace

TFxFilelistView28PopUp::TFxFilelistView28PopUp() {
    SHFILEINFOW info{};
    systemImages_ = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    for (const wchar_t* name : kGlyphNames) glyphs_.push_back(fw::LoadMenuBitmap(name));
}

TFxFilelistView28PopUp::~TFxFilelistView28PopUp() {
    for (HBITMAP bmp : glyphs_)
        if (bmp) DeleteObject(bmp);
    for (HBITMAP bmp : shortcutIcons_)
        if (bmp) DeleteObject(bmp);
}

fw::TMenuItem* TFxFilelistView28PopUp::NewMenuItem(fw::TMenuItem* parent, const std::wstring& caption, HBITMAP bitmap,
                                                   int tag, const std::wstring& name) {
    fw::TMenuItem* item = parent->Add(name, caption, [this](fw::TMenuItem* sender) { ItemClick(sender); });
    item->SetTag(tag);
    item->SetBitmap(bitmap);
    return item;
}

void TFxFilelistView28PopUp::BuildMenu(TLanguage language) {
    auto caption = [language](TCaptionKey key) { return CatalogueText(key, language); };
    fw::TMenuItem* root = &Items();
    NewMenuItem(root, caption(capListOpen), glyphs_[glOpen], tagOpen, L"ItemOpen");
    NewMenuItem(root, caption(capListView), glyphs_[glView], tagView, L"ItemView");
    root->AddSeparator();
    fw::TMenuItem* send = NewMenuItem(root, caption(capListSendTo), glyphs_[glSendTo], tagSendTo, L"SubMenuSend");
    root->AddSeparator();
    NewMenuItem(root, caption(capListCut), glyphs_[glCut], tagCut, L"ItemOpCut");
    NewMenuItem(root, caption(capListCopy), glyphs_[glCopy], tagCopy, L"ItemOpCopy");
    NewMenuItem(root, caption(capListPaste), glyphs_[glPaste], tagPaste, L"ItemOpPaste");
    root->AddSeparator();
    NewMenuItem(root, caption(capListRename), glyphs_[glRename], tagRename, L"ItemRename");
    NewMenuItem(root, caption(capListDelete), glyphs_[glDelete], tagDelete, L"ItemDelete");
    root->AddSeparator();
    NewMenuItem(root, caption(capListProperties), glyphs_[glProperties], tagProperties, L"ItemProperty");
    root->AddSeparator();
    NewMenuItem(root, caption(capListNewFolder), glyphs_[glNewFolder], tagNewFolder, L"ItemFolder");

    const TCaptionKey targets[kFixedSendToTargets] = {capSendAnyFolder, capSendClipboardContents,
                                                      capSendClipboardFileName, capSendDesktopShortcut};
    const TGlyph targetGlyphs[kFixedSendToTargets] = {glAnyFolder, glClipboard, glClipboard, glDesktop};
    for (int n = 0; n < kFixedSendToTargets; ++n)
        NewMenuItem(send, caption(targets[n]), glyphs_[targetGlyphs[n]], tagFirstSendTo + n, SendToName(n));
    BuildSendToMenu();
}

void TFxFilelistView28PopUp::BuildSendToMenu() {
    sendToLinks_.clear();
    std::wstring folder;
    if (!SpecialFolderPath(nullptr, CSIDL_SENDTO, folder)) return;
    fw::TMenuItem* send = SubMenuSend();
    if (!send) return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(JoinPath(folder, L"*.LNK").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L".." || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        const std::wstring path = JoinPath(folder, name);
        SHFILEINFOW info{};
        SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | SHGFI_SMALLICON);
        const int number = kFixedSendToTargets + static_cast<int>(sendToLinks_.size());
        HBITMAP icon = fw::MenuBitmapOfImage(systemImages_, info.iIcon);
        shortcutIcons_.push_back(icon);
        fw::TMenuItem* item = NewMenuItem(send, info.szDisplayName[0] ? info.szDisplayName : name.c_str(), icon,
                                          tagFirstSendTo + number, SendToName(number));
        item->SetImageIndex(info.iIcon);
        sendToLinks_.push_back(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

bool TFxFilelistView28PopUp::SpecialFolderPath(HWND owner, int csidl, std::wstring& path) {
    PIDLIST_ABSOLUTE items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(owner, csidl, &items)) || !items) return false;
    wchar_t buffer[MAX_PATH] = L"";
    bool ok = SHGetPathFromIDListW(items, buffer) && buffer[0];
    CoTaskMemFree(items);
    if (ok) path = buffer;
    return ok;
}

void TFxFilelistView28PopUp::UpdateItemStates() {
    if (!list_) return;
    const int row = list_->NextSelected(-1);
    const bool selected = row >= 0 && row < list_->InfoCount();
    const bool one = selected && list_->SelCount() == 1;
    // Only files have an extension that View and the contents copy can use.
    std::wstring extension;
    if (selected && list_->FileInfo(row).Kind == L"file") extension = UpperExtension(list_->FileInfo(row).FullPath);
    auto enable = [this](const wchar_t* name, bool on) {
        if (fw::TMenuItem* item = Find(name)) item->SetEnabled(on);
    };
    for (const wchar_t* name : {L"ItemOpen", L"SubMenuSend", L"ItemOpCut", L"ItemOpCopy", L"ItemDelete", L"ItemProperty"})
        enable(name, selected);
    enable(L"ItemView", selected && OffersView(extension));
    enable(L"ItemOpPaste", list_->CanPaste());
    enable(L"ItemRename", one);
    enable(L"ItemFolder", !IsMyComputer(list_->Directory()));
    enable(SendToName(0).c_str(), selected);
    enable(SendToName(1).c_str(), one && OffersClipboardContents(extension));
    enable(SendToName(2).c_str(), selected);
    enable(SendToName(3).c_str(), selected);
    for (size_t n = 0; n < sendToLinks_.size(); ++n)
        enable(SendToName(kFixedSendToTargets + static_cast<int>(n)).c_str(), true);
}

void TFxFilelistView28PopUp::Popup(int x, int y) {
    if (!list_ || IsMyComputer(list_->Directory())) return;
    UpdateItemStates();
    fw::TPopupMenu::Popup(x + 10, y + 10, list_->Handle(), list_);
}

void TFxFilelistView28PopUp::ItemClick(fw::TMenuItem* sender) {
    if (!sender || !list_ || sender->Name().empty() || sender->Tag() == 0) return;
    switch (sender->Tag()) {
        case tagOpen: list_->OpenSelected(); return;
        case tagView: list_->ViewSelected(); return;
        case tagCut: list_->CutCopy(2); return;
        case tagCopy: list_->CutCopy(0); return;
        case tagPaste: list_->Paste(); return;
        case tagRename: list_->RenameSelected(); return;
        case tagDelete: list_->DeleteItems(); return;
        case tagProperties: list_->ShowSelectedProperties(); return;
        case tagNewFolder: list_->NewFolder(); return;
        default: break;
    }
    const int number = SendToNumber(sender->Name());
    if (number < 0) return;
    if (number < kFixedSendToTargets) {
        list_->SendToSpecial(number);
    } else if (static_cast<size_t>(number - kFixedSendToTargets) < sendToLinks_.size()) {
        list_->SendToShortcut(sendToLinks_[static_cast<size_t>(number - kFixedSendToTargets)]);
    }
}
