// Main menus and popup menus: a tree of items with captions, check marks, glyphs from an
// image list and click handlers. Each item owns a command id (fw::RegisterCommand).
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class TControl;
class TImageList;
class TMenu;

class TMenuItem {
public:
    TMenuItem(const std::wstring& name, const std::wstring& caption);
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // Appends a sub-item ("-" as caption makes a separator) and returns it.
    TMenuItem* Add(const std::wstring& name, const std::wstring& caption,
                   std::function<void(TMenuItem*)> onClick = {});
    TMenuItem* AddSeparator();

    const std::wstring& Name() const { return name_; }
    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // A picture of the item's own (a 32-bit premultiplied bitmap that the caller keeps alive),
    // shown instead of the menu's image of ImageIndex.
    HBITMAP Bitmap() const { return bitmap_; }
    void SetBitmap(HBITMAP bitmap);
    // A number for the caller's own use.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    bool IsSeparator() const { return caption_ == L"-"; }

    TMenuItem* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_[static_cast<size_t>(index)].get(); }
    // This item or the first descendant with that name.
    TMenuItem* Find(const std::wstring& name);
    UINT Command() const { return command_; }
    // The drop-down menu of this item's sub-items (created with the first sub-item).
    HMENU SubMenu() const { return subMenu_; }

    // Does what choosing the item does.
    void Click();
    std::function<void(TMenuItem*)> OnClick;

private:
    friend class TMenu;
    void Attach(TMenuItem* parent, TMenu* menu);
    HMENU ParentMenu() const;
    void UpdateEntry();

    std::wstring name_, caption_;
    bool checked_ = false, enabled_ = true;
    int imageIndex_ = -1;
    HBITMAP bitmap_ = nullptr;
    int tag_ = 0;
    UINT command_ = 0;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;
    HMENU subMenu_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMenu {
public:
    virtual ~TMenu();
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    // The root whose sub-items are the menu's entries.
    TMenuItem& Items() { return root_; }
    TMenuItem* Find(const std::wstring& name) { return root_.Find(name); }
    HMENU Handle() const { return root_.subMenu_; }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images) { images_ = images; }
    // The window whose menu bar shows this menu, redrawn after changes.
    void SetWindow(HWND window) { window_ = window; }
    HWND Window() const { return window_; }

protected:
    explicit TMenu(bool menuBar);

private:
    friend class TMenuItem;
    TMenuItem root_;
    TImageList* images_ = nullptr;
    HWND window_ = nullptr;
};

class TMainMenu : public TMenu {
public:
    TMainMenu() : TMenu(true) {}
};

class TPopupMenu : public TMenu {
public:
    TPopupMenu() : TMenu(false) {}
    // Shows the menu at a screen point and runs the chosen item; returns it or nullptr.
    // component is the control that opened it (a toolbar for its drop-down button).
    TMenuItem* Popup(int x, int y, HWND owner, TControl* component = nullptr);
    // The control that opened the menu last; its items' handlers can ask.
    TControl* PopupComponent() const { return popupComponent_; }
    std::function<void(TPopupMenu*)> OnPopup;

private:
    TControl* popupComponent_ = nullptr;
};

}  // namespace fw
