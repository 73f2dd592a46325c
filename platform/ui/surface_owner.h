// What a surface tells the form or picture box it belongs to.
#pragma once

#include "platform/ui/events.h"

namespace ui {

class SurfaceOwner {
 public:
  // The container's own mouse event (no windowless control took it); x, y in container units.
  virtual void SurfaceMouse(MouseAction action, int button, int shift, double x, double y) = 0;
  // A key event on the surface itself (it has the focus); a code of 0 afterwards means swallowed.
  virtual void SurfaceKey(KeyAction action, int& code, int shift) = 0;
  // The window system changed the window's state or size, or asked to close it.
  virtual void SurfaceWindowStateChanged() {}
  virtual void SurfaceResized() {}
  virtual void SurfaceCloseRequested() {}

 protected:
  SurfaceOwner() = default;
  ~SurfaceOwner() = default;
};

}  // namespace ui
