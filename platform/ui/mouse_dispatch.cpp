// The road of a mouse event to its handler.
#include "platform/ui/mouse_dispatch.h"

namespace ui {

// The two sources are never both run: a slot set on the control itself hides the array's one for
// that action.
void RunMouseSlot(const MouseEvents& own, const IndexedEvents* array, int index, MouseAction action,
                  int button, int shift, double x, double y) {
  if (action == MouseAction::Click || action == MouseAction::DblClick) {
    // Click slots take no arguments, so button, shift and position are dropped; an array's slot
    // gets the index alone.
    ClickSlot slot = action == MouseAction::Click ? own.Click : own.DblClick;
    if (slot) {
      slot();
    } else if (array) {
      auto shared = action == MouseAction::Click ? array->Click : array->DblClick;
      if (shared) shared(index);
    }
    // A click without a handler ends here and is not tried as another action.
    return;
  }
  // What is neither Down nor Up is treated as a move.
  MouseSlot slot = action == MouseAction::Down ? own.MouseDown
                   : action == MouseAction::Up ? own.MouseUp
                                               : own.MouseMove;
  if (slot) {
    slot(button, shift, x, y);
  } else if (array) {
    auto shared = action == MouseAction::Down ? array->MouseDown
                  : action == MouseAction::Up ? array->MouseUp
                                              : array->MouseMove;
    if (shared) shared(index, button, shift, x, y);
  }
}

}  // namespace ui
