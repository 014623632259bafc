// The editable combo box: an edit with a drop-down list of items to pick from.
#pragma once
#include <vector>

#include "framework/Control.h"

namespace fw {

class TComboBox : public TControl {
public:
    // `width` as the design gives it; the height is the edit's, the list drops below it.
    TComboBox(TControl* parent, int left, int top, int width);

    std::vector<std::wstring> Items() const;
    void SetItems(const std::vector<std::wstring>& items);
    void AddItem(const std::wstring& item);
    int ItemCount() const;
    // Index of the item equal to text without regard to case (the locale's rules), or -1.
    int IndexOf(const std::wstring& text) const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool DroppedDown() const;
    void SetDroppedDown(bool on);

    // Raised when the text is typed or an item is picked from the list.
    std::function<void(TComboBox*)> OnChange;

protected:
    bool HandleCommand(WORD code, LRESULT& result) override;
};

}  // namespace fw
