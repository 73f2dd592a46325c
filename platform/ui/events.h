// Event slots shared by the controls. Button: 1 left, 2 right, 4 middle. Shift: bits 1 shift,
// 2 ctrl, 4 alt. X, Y: the point in the control's own coordinates, in its container's units.
// Key codes are Windows virtual-key codes (key_codes.h). A handler may set a key argument to 0
// to swallow the key (as VB's KeyCode = 0 / KeyAscii = 0).
// Every slot is run from the event loop through vbtime::RunEventHandler (the guard).
#pragma once

#include <functional>

namespace ui {

using MouseSlot = std::function<void(int button, int shift, double x, double y)>;
using ClickSlot = std::function<void()>;
using KeyCodeSlot = std::function<void(int& keyCode, int shift)>;
using KeyAsciiSlot = std::function<void(int& keyAscii)>;

// The same events for a whole control array, with the element's index first (VB's
// `MJ_Image_MouseDown(Index, Button, Shift, X, Y)`). An element runs the array's slot when it has
// none of its own.
struct IndexedEvents {
  std::function<void(int index, int button, int shift, double x, double y)> MouseDown, MouseUp,
      MouseMove;
  std::function<void(int index)> Click, DblClick;
  std::function<void(int index, int&keyCode, int shift)> KeyDown, KeyUp;
  std::function<void(int index, int& keyAscii)> KeyPress;
};

// Mouse and click slots of one control.
struct MouseEvents {
  MouseSlot MouseDown, MouseUp, MouseMove;
  ClickSlot Click, DblClick;
};

enum class MouseAction { Down, Up, Move, Click, DblClick };
enum class KeyAction { Down, Up, Press };

}  // namespace ui
