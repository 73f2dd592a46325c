// A control's font from its VB properties: face name, size in points (zero or less keeps the
// face's default size), bold.
#pragma once

#include <QFont>
#include <QString>

namespace ui {

inline QFont VbFont(const QString& name, double points, bool bold) {
  QFont font(name);
  if (points > 0) font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace ui
