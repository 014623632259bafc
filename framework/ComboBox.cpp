#include "framework/ComboBox.h"

#include <algorithm>

namespace fw {

namespace {
constexpr int kVisibleItems = 8;
}

TComboBox::TComboBox(TControl* parent, int left, int top, int width) : TControl(parent) {
    SetBounds(left, top, width, 21);
    CreateParams p;
    p.className = L"COMBOBOX";
    p.style = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    CreateHandle(p);
    // A height above the edit's sets the dropped list's; the box itself keeps the edit's height,
    // and later sizes of exactly that height leave the list as it is.
    int item = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
    int dropped = Height() + kVisibleItems * std::max(item, 13) + 2;
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), dropped, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<std::wstring> TComboBox::Items() const {
    std::vector<std::wstring> items;
    int n = ItemCount();
    for (int i = 0; i < n; ++i) {
        LRESULT len = SendMessageW(Handle(), CB_GETLBTEXTLEN, i, 0);
        std::wstring s(static_cast<size_t>(len > 0 ? len : 0) + 1, L'\0');
        LRESULT got = SendMessageW(Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(s.data()));
        s.resize(got > 0 ? static_cast<size_t>(got) : 0);
        items.push_back(std::move(s));
    }
    return items;
}

void TComboBox::SetItems(const std::vector<std::wstring>& items) {
    // Resetting the list empties the edit as well: keep what it shows.
    std::wstring text = Text();
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    for (const auto& item : items) AddItem(item);
    SetWindowTextW(Handle(), text.c_str());
}

void TComboBox::AddItem(const std::wstring& item) {
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int TComboBox::ItemCount() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

int TComboBox::IndexOf(const std::wstring& text) const {
    std::vector<std::wstring> items = Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, items[i].c_str(), static_cast<int>(items[i].size()),
                           text.c_str(), static_cast<int>(text.size())) == CSTR_EQUAL)
            return static_cast<int>(i);
    return -1;
}

int TComboBox::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }
void TComboBox::SetItemIndex(int index) { SendMessageW(Handle(), CB_SETCURSEL, index, 0); }
bool TComboBox::DroppedDown() const { return SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }
void TComboBox::SetDroppedDown(bool on) { SendMessageW(Handle(), CB_SHOWDROPDOWN, on, 0); }

bool TComboBox::HandleCommand(WORD code, LRESULT& result) {
    if (code == CBN_SELCHANGE) {
        // The edit shows the picked item only after this notification: give it now.
        int i = ItemIndex();
        if (i >= 0) {
            LRESULT len = SendMessageW(Handle(), CB_GETLBTEXTLEN, i, 0);
            std::wstring s(static_cast<size_t>(len > 0 ? len : 0) + 1, L'\0');
            LRESULT got = SendMessageW(Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(s.data()));
            s.resize(got > 0 ? static_cast<size_t>(got) : 0);
            SetWindowTextW(Handle(), s.c_str());
        }
    } else if (code != CBN_EDITCHANGE) {
        return false;
    }
    if (OnChange) OnChange(this);
    result = 0;
    return true;
}

}  // namespace fw
