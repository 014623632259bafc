#include "framework/LinesView.h"

#include <algorithm>

#include "framework/Clipboard.h"

namespace fw {

TLinesView::TLinesView(TControl* parent, int left, int top, int width, int height) : TCustomListView(parent) {
    SetBounds(left, top, width, height);
    SetShowColumnHeaders(false);
    SetReadOnly(true);
    SetRowSelect(true);
    AddColumn(L"", std::max(0, ClientWidth()));
}

void TLinesView::Clear() {
    lines_.clear();
    longest_ = 0;
    shown_ = 0;
    columnWidth_ = 0;
    SetItemCount(0);
    FitColumn();
}

void TLinesView::Add(const std::wstring& line) {
    lines_.push_back(line);
    if (line.size() > lines_[longest_].size()) longest_ = lines_.size() - 1;
}

void TLinesView::Flush() {
    if (shown_ == LineCount()) return;
    shown_ = LineCount();
    SetItemCount(shown_);
    FitColumn();
}

// One column as wide as the longest line, or the view, so that long lines scroll sideways.
void TLinesView::FitColumn() {
    int width = ClientWidth();
    if (!lines_.empty()) {
        int text = ListView_GetStringWidth(Handle(), lines_[longest_].c_str());
        width = std::max(width, text + 12);
    }
    if (width != columnWidth_) {
        columnWidth_ = width;
        SetColumnWidth(0, width);
    }
}

void TLinesView::Resized() { FitColumn(); }

bool TLinesView::FetchItem(int index, TListItemData& item) {
    if (index < 0 || index >= shown_) return false;
    item.caption = lines_[static_cast<size_t>(index)];
    return true;
}

std::wstring TLinesView::SelectedText() const {
    std::wstring text;
    for (int i = NextSelected(); i >= 0 && i < shown_; i = NextSelected(i))
        text += lines_[static_cast<size_t>(i)] + L"\r\n";
    return text;
}

void TLinesView::KeyDown(WORD& key) {
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (ctrl && key == 'A') {
        SelectAll();
        key = 0;
    } else if (ctrl && (key == 'C' || key == VK_INSERT)) {
        std::wstring text = SelectedText();
        if (!text.empty()) PutClipboardText(text);
        key = 0;
    } else {
        TCustomListView::KeyDown(key);
    }
}

}  // namespace fw
