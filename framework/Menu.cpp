#include "framework/Menu.h"

#include "framework/Form.h"
#include "framework/ImageList.h"

namespace fw {

TMenuItem::TMenuItem(const std::wstring& name, const std::wstring& caption) : name_(name), caption_(caption) {}

TMenuItem::~TMenuItem() {
    items_.clear();
    if (command_) {
        UnregisterCommand(command_);
        if (HMENU pm = ParentMenu()) RemoveMenu(pm, command_, MF_BYCOMMAND);
    }
    if (subMenu_ && parent_) DestroyMenu(subMenu_);  // the root's menu belongs to TMenu
}

void TMenuItem::Attach(TMenuItem* parent, TMenu* menu) {
    parent_ = parent;
    menu_ = menu;
    if (!IsSeparator()) command_ = RegisterCommand([this] { Click(); });
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof(mi);
    if (IsSeparator()) {
        mi.fMask = MIIM_FTYPE;
        mi.fType = MFT_SEPARATOR;
    } else {
        mi.fMask = MIIM_ID | MIIM_STRING;
        mi.wID = command_;
        mi.dwTypeData = const_cast<wchar_t*>(caption_.c_str());
    }
    InsertMenuItemW(parent->subMenu_, GetMenuItemCount(parent->subMenu_), TRUE, &mi);
    if (menu_->window_) DrawMenuBar(menu_->window_);
}

HMENU TMenuItem::ParentMenu() const { return parent_ ? parent_->subMenu_ : nullptr; }

TMenuItem* TMenuItem::Add(const std::wstring& name, const std::wstring& caption,
                          std::function<void(TMenuItem*)> onClick) {
    if (!subMenu_) {
        subMenu_ = CreatePopupMenu();
        if (HMENU pm = ParentMenu()) {
            MENUITEMINFOW mi{};
            mi.cbSize = sizeof(mi);
            mi.fMask = MIIM_SUBMENU;
            mi.hSubMenu = subMenu_;
            SetMenuItemInfoW(pm, command_, FALSE, &mi);
        }
    }
    auto item = std::make_unique<TMenuItem>(name, caption);
    item->OnClick = std::move(onClick);
    TMenuItem* raw = item.get();
    items_.push_back(std::move(item));
    raw->Attach(this, menu_);
    return raw;
}

TMenuItem* TMenuItem::AddSeparator() { return Add(L"", L"-"); }

TMenuItem* TMenuItem::Find(const std::wstring& name) {
    if (name_ == name) return this;
    for (auto& item : items_)
        if (TMenuItem* found = item->Find(name)) return found;
    return nullptr;
}

void TMenuItem::UpdateEntry() {
    HMENU pm = ParentMenu();
    if (!pm || IsSeparator()) return;
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_STRING | MIIM_STATE | MIIM_BITMAP;
    mi.dwTypeData = const_cast<wchar_t*>(caption_.c_str());
    mi.fState = (checked_ ? MFS_CHECKED : MFS_UNCHECKED) | (enabled_ ? MFS_ENABLED : MFS_DISABLED);
    mi.hbmpItem = bitmap_                                 ? bitmap_
                  : imageIndex_ >= 0 && menu_->images_ ? menu_->images_->MenuBitmap(imageIndex_)
                                                        : nullptr;
    SetMenuItemInfoW(pm, command_, FALSE, &mi);
    if (menu_->window_ && parent_ == &menu_->root_) DrawMenuBar(menu_->window_);
}

void TMenuItem::SetCaption(const std::wstring& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    UpdateEntry();
}

void TMenuItem::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    UpdateEntry();
}

void TMenuItem::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    UpdateEntry();
}

void TMenuItem::SetImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    UpdateEntry();
}

void TMenuItem::SetBitmap(HBITMAP bitmap) {
    if (bitmap_ == bitmap) return;
    bitmap_ = bitmap;
    UpdateEntry();
}

void TMenuItem::Click() {
    if (enabled_ && OnClick) OnClick(this);
}

TMenu::TMenu(bool menuBar) : root_(L"", L"") {
    root_.menu_ = this;
    root_.subMenu_ = menuBar ? CreateMenu() : CreatePopupMenu();
}

TMenu::~TMenu() {
    root_.items_.clear();
    // A menu bar still set on a live window is destroyed with the window.
    if (!window_ || !IsWindow(window_) || ::GetMenu(window_) != root_.subMenu_) DestroyMenu(root_.subMenu_);
}

TMenuItem* TPopupMenu::Popup(int x, int y, HWND owner, TControl* component) {
    popupComponent_ = component;
    if (OnPopup) OnPopup(this);
    UINT id = static_cast<UINT>(
        TrackPopupMenuEx(Handle(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, x, y, owner, nullptr));
    if (!id) return nullptr;
    TMenuItem* chosen = nullptr;
    std::function<void(TMenuItem*)> find = [&](TMenuItem* item) {
        if (item->Command() == id) chosen = item;
        for (int i = 0; i < item->Count() && !chosen; ++i) find(item->Items(i));
    };
    find(&Items());
    if (chosen) chosen->Click();
    return chosen;
}

}  // namespace fw
