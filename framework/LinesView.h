// A long list of text lines, one row each, in an owner-data view: adding a line costs the same
// however many there are (a multi-line edit measures all it holds; under Wine about 90 µs a
// line). Rows can be selected; Ctrl+C copies the selected lines as text, Ctrl+A selects all.
#pragma once
#include <string>
#include <vector>

#include "framework/ListView.h"

namespace fw {

class TLinesView : public TCustomListView {
public:
    TLinesView(TControl* parent, int left, int top, int width, int height);

    const std::vector<std::wstring>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    void Clear();
    // The line is kept at once and shown at the next Flush, so that many lines added together
    // change the view once.
    void Add(const std::wstring& line);
    void Flush();
    // The selected lines, each ended by a line break.
    std::wstring SelectedText() const;

protected:
    bool FetchItem(int index, TListItemData& item) override;
    void KeyDown(WORD& key) override;
    void Resized() override;

private:
    void FitColumn();

    std::vector<std::wstring> lines_;
    int shown_ = 0;
    size_t longest_ = 0;  // index of the longest line (in characters) so far
    int columnWidth_ = 0;
};

}  // namespace fw
