// The common controls' progress bar.
#pragma once
#include "framework/Control.h"

namespace fw {

class TProgressBar : public TControl {
public:
    TProgressBar(TControl* parent, int left, int top, int width, int height);
    int Max() const;
    void SetMax(int max);
    int Position() const;
    void SetPosition(int position);
};

}  // namespace fw
