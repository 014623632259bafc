// A group box: an etched frame with an optional caption around the controls placed in it. It is
// a panel that draws the frame itself: a BUTTON group box as a parent paints over its children.
#pragma once
#include "framework/Panel.h"

namespace fw {

class TGroupBox : public TPanel {
public:
    TGroupBox(TControl* parent, const std::wstring& caption, int left, int top, int width, int height);

protected:
    void Paint(HDC dc) override;
};

}  // namespace fw
