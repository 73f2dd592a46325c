// Windowless controls: registration in the container's z-list, placement and event dispatch.
#include "platform/ui/windowless_control.h"

#include <cmath>

#include "platform/ui/mouse_dispatch.h"
#include "platform/ui/surface.h"

namespace ui {

WindowlessControl::WindowlessControl(Container* container, QString name, int index)
    : container_(container),
      surface_(&container->ContainerSurface()),
      name_(std::move(name)),
      index_(index) {
  // Attach runs while only this base is built, so a virtual call made from it would not reach a
  // derived class's Paint or TakesMouseAt.
  surface_->Attach(this);
}

// The destructor still uses surface_, a plain pointer, so the surface must outlive the control.
WindowlessControl::~WindowlessControl() {
  surface_->Detach(this);
  Invalidate();
}

void WindowlessControl::ZOrder(int position) {
  if (position == 0)
    surface_->BringToFront(this);
  else
    surface_->SendToBack(this);
  Invalidate();
}

int WindowlessControl::ZPosition() const { return surface_->ZPosition(this); }

bool WindowlessControl::TakesMouseAt(QPointF) const { return false; }

void WindowlessControl::Dispatch(MouseAction, int, int, double, double) {}

void WindowlessControl::PropertyChanged(const void*) { Invalidate(); }

void WindowlessControl::Invalidate() const { surface_->update(); }

double WindowlessControl::ToPixels(double units) const { return surface_->ToPixels(units); }

double WindowlessControl::ToUnits(double pixels) const { return surface_->ToUnits(pixels); }

void WindowlessControl::CopyCommonFrom(const WindowlessControl& other) { Tag = other.Tag; }

// WindowlessControl is the first base, so the control is attached to its surface before Placement
// receives this.
PlacedControl::PlacedControl(Container* container, QString name, int index)
    : WindowlessControl(container, std::move(name), index), Placement(this) {}

QRect PlacedControl::PixelRect() const {
  const Surface& s = ContainerSurface();
  auto px = [&s](double units) { return static_cast<int>(std::nearbyint(s.ToPixels(units))); };
  // At one pixel per unit, Left 10.4 and Width 10.3 give edges 10 and 21, 11 pixels wide; a
  // neighbour at 20.7 also starts at 21.
  int left = px(Left), top = px(Top);
  // Right and bottom edges rounded on their own, so neighbours at fractional places meet.
  int right = px(Left + Width), bottom = px(Top + Height);
  // A negative Width or Height becomes an empty rectangle, which no point can hit.
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

bool PlacedControl::TakesMouseAt(QPointF pixel) const {
  if (!Visible || !Enabled) return false;
  QRect r = PixelRect();
  // The far edges are left plus width, exclusive, because QRect::right() is one less and would
  // lose fractional points in the last pixel column.
  return pixel.x() >= r.left() && pixel.x() < r.left() + r.width() && pixel.y() >= r.top() &&
         pixel.y() < r.top() + r.height();
}

void PlacedControl::Dispatch(MouseAction action, int button, int shift, double x, double y) {
  RunMouseSlot(*this, ArrayEvents(), Index(), action, button, shift, x, y);
}

void PlacedControl::CopyPlacedFrom(const PlacedControl& other) {
  CopyCommonFrom(other);
  CopyPlacementFrom(other);
  Enabled = other.Enabled;
  MousePointer = other.MousePointer;
  MouseIcon = other.MouseIcon;
  ToolTipText = other.ToolTipText;
  // The cast picks the MouseEvents assignment alone; the control as a whole cannot be assigned.
  static_cast<MouseEvents&>(*this) = other;  // the mouse slots
}

}  // namespace ui
