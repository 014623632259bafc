// The status bar at the bottom of a window: one simple text, or panels of given widths.
#pragma once
#include <vector>

#include "framework/Control.h"

namespace fw {

class TStatusBar : public TControl {
public:
    explicit TStatusBar(TControl* parent);

    // Right edges of the panels; none shows the simple text alone.
    void SetPanels(const std::vector<int>& widths);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    void SetPanelText(int index, const std::wstring& text);
    std::wstring PanelText(int index) const;
    void SetSimpleText(const std::wstring& text);

private:
    std::vector<int> panels_;
};

}  // namespace fw
