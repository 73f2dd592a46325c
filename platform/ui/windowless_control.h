// Windowless controls (Image, Label, Line): no widget of their own; their container's Surface keeps
// them in one z-list, paints them back to front and hit-tests them front to back.
#pragma once

#include <QPointF>
#include <QRect>
#include <QString>

#include "platform/ui/container.h"
#include "platform/ui/events.h"
#include "platform/ui/placement.h"
#include "platform/ui/pointer_icon.h"
#include "platform/ui/property.h"

class QPainter;

namespace ui {

class Surface;

class WindowlessControl : public PropertyOwner {
 public:
  WindowlessControl(Container* container, QString name, int index);
  virtual ~WindowlessControl();
  WindowlessControl(const WindowlessControl&) = delete;
  WindowlessControl& operator=(const WindowlessControl&) = delete;

  Property<bool> Visible{this, true};
  Property<QString> Tag{this};

  const QString& Name() const { return name_; }
  int Index() const { return index_; }  // 0 outside a control array
  // 0 brings the control to the front, 1 sends it to the back, among the windowless controls of
  // its container.
  void ZOrder(int position = 0);
  // 0 is the back of the container's z-list.
  int ZPosition() const;
  Surface& ContainerSurface() const { return *surface_; }
  Container& ParentContainer() const { return *container_; }

  // Drawing and hit testing, in the surface's pixels.
  virtual void Paint(QPainter& painter) const = 0;
  // Whether a press at this point (pixels) belongs to the control; only visible, enabled ones take
  // presses.
  virtual bool TakesMouseAt(QPointF pixel) const;
  // Runs the event's slot (own slot first, else the array's); called by the surface, guarded there.
  virtual void Dispatch(MouseAction action, int button, int shift, double x, double y);
  virtual int MousePointerValue() const { return 0; }
  virtual QString ToolTip() const { return {}; }

  void SetArrayEvents(const IndexedEvents* events) { arrayEvents_ = events; }

 protected:
  void PropertyChanged(const void* property) override;
  // Schedules a repaint of the container (coalesced).
  void Invalidate() const;
  // Between the container's units and its surface's pixels.
  double ToPixels(double units) const;
  double ToUnits(double pixels) const;
  const IndexedEvents* ArrayEvents() const { return arrayEvents_; }
  // Copies the shared properties of a design element (a loaded array element starts hidden).
  void CopyCommonFrom(const WindowlessControl& other);

 private:
  Container* container_;
  Surface* surface_;
  QString name_;
  int index_;
  const IndexedEvents* arrayEvents_ = nullptr;
};

// Image and Label: a windowless control with a place, a size, Enabled, a mouse pointer and the
// mouse events.
class PlacedControl : public WindowlessControl, public MouseEvents, public Placement {
 public:
  PlacedControl(Container* container, QString name, int index);

  Property<bool> Enabled{this, true};
  // 0 default, 1 arrow, 5/15 four-way arrow, 99 the MouseIcon picture; others as VB names them.
  Property<int> MousePointer{this, 0};
  Property<PointerIcon> MouseIcon{this};
  Property<QString> ToolTipText{this};

  // The control's rectangle in surface pixels, rounded to whole pixels.
  QRect PixelRect() const;

  bool TakesMouseAt(QPointF pixel) const override;
  void Dispatch(MouseAction action, int button, int shift, double x, double y) override;
  int MousePointerValue() const override { return MousePointer; }
  QString ToolTip() const override { return ToolTipText; }

 protected:
  void CopyPlacedFrom(const PlacedControl& other);
};

}  // namespace ui
