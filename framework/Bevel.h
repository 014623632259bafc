// A sunken line that separates groups of controls.
#pragma once
#include "framework/Control.h"

namespace fw {

class TBevel : public TControl {
public:
    TBevel(TControl* parent, int left, int top, int width, int height);
};

}  // namespace fw
