// Drag and drop between the program's own controls: the drag starts once the mouse has moved
// past a threshold with the button held, asks the control under the cursor whether it takes
// the source, shows the matching cursor, and on release hands the drop to that control.
// Esc, a right click or a lost capture cancels it.
#pragma once
#include <windows.h>

#include <functional>

namespace fw {

class TControl;

// A control that can receive drags mixes this in; the defaults ask its events.
class TDragTarget {
public:
    virtual ~TDragTarget() = default;

    // Whether this control takes a drop of source at the point (client coordinates).
    virtual bool DragOver(TControl* source, int x, int y);
    virtual void DragDrop(TControl* source, int x, int y);

    // Sender first; accept starts false.
    std::function<void(TControl* sender, TControl* source, int x, int y, bool& accept)> OnDragOver;
    std::function<void(TControl* sender, TControl* source, int x, int y)> OnDragDrop;
};

// The system's drag threshold in pixels (SM_CXDRAG).
int SystemDragThreshold();
// True once the mouse is further than threshold pixels from start along either axis.
bool DragThresholdPassed(POINT start, POINT now, int threshold);

// What became of a drag.
enum class TDragResult { drNotStarted, drCancelled, drRefused, drDropped };

// Runs a drag of source from the point where the left button went down (client coordinates
// of source). Returns when the button is released or the drag is cancelled; the mouse
// messages in between go to the drag, not to the controls. Without a move past the threshold
// the drag never starts and the release is passed on to source as usual.
TDragResult BeginDrag(TControl* source, POINT start, int threshold);
bool Dragging();

// The control that would receive a drop at a screen point, and the point in its client
// coordinates: the innermost window under it that is a TDragTarget.
TControl* DragTargetAt(POINT screen, POINT* client = nullptr);

}  // namespace fw
