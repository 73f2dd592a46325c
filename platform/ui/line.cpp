// The Line control.
#include "platform/ui/line.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace ui {

Line::Line(Container* container, QString name, int index)
    : WindowlessControl(container, std::move(name), index) {}

void Line::CopyDesignFrom(const Line& design) {
  CopyCommonFrom(design);
  X1 = design.X1;
  Y1 = design.Y1;
  X2 = design.X2;
  Y2 = design.Y2;
  BorderColor = design.BorderColor;
  BorderWidth = design.BorderWidth;
}

void Line::Paint(QPainter& painter) const {
  if (!Visible) return;
  // Ends are rounded to whole pixels, so 10.4 is drawn at 10.
  auto px = [this](double units) { return std::nearbyint(ToPixels(units)); };
  painter.save();
  // A BorderWidth of 0 or less still draws a line one pixel wide.
  painter.setPen(QPen(ToQColor(BorderColor), std::max(1, BorderWidth())));
  // Drawn straight between the ends in either direction, so X2 may be less than X1.
  painter.drawLine(QPointF(px(X1), px(Y1)), QPointF(px(X2), px(Y2)));
  painter.restore();
}

}  // namespace ui
