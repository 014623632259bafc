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

    // The column ranges the control itself draws at the next paint; empty when it draws the whole
    // bar (a text shown, or a theme whose background does not repeat along the bar).
    std::vector<std::pair<int, int>> DrawnStrips();

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool ShowsText() const;
    bool BackgroundRepeats();

    std::vector<int> panels_;
    std::vector<std::wstring> panelTexts_;
    std::wstring simpleText_;
    enum class TRepeats { unknown, yes, no } repeats_ = TRepeats::unknown;
    int repeatsHeight_ = 0;
};

}  // namespace fw
