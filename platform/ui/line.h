// The Line control: from (X1, Y1) to (X2, Y2) in its container's units; takes no mouse events.
#pragma once

#include "platform/ui/color.h"
#include "platform/ui/windowless_control.h"

namespace ui {

class Line : public WindowlessControl {
 public:
  explicit Line(Container* container, QString name = {}, int index = 0);

  Property<double> X1{this}, Y1{this}, X2{this}, Y2{this};
  Property<Color> BorderColor{this, RGB(0, 0, 0)};
  Property<int> BorderWidth{this, 1};  // pixels

  void CopyDesignFrom(const Line& design);

  void Paint(QPainter& painter) const override;
  bool TakesMouseAt(QPointF) const override { return false; }
};

}  // namespace ui
