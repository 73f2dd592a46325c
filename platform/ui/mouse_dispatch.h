// The road of a mouse event to its handler, the same for windowed and windowless controls.
#pragma once

#include "platform/ui/events.h"

namespace ui {

// Runs the control's own slot for the event, else its array's (`array` may be null) with the
// element's index. The slot runs on a copy, so a handler may replace it or unload the control.
void RunMouseSlot(const MouseEvents& own, const IndexedEvents* array, int index, MouseAction action,
                  int button, int shift, double x, double y);

}  // namespace ui
