// Small fixtures for the control tests: solid pictures, a test form, mouse input and pixel reads.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/text_box.h"

namespace uitest {

inline ui::Picture Solid(QColor color, int width, int height, int id) {
  QPixmap pixmap(width, height);
  pixmap.fill(color);
  return ui::Picture(pixmap, id);
}

// A form (twips) holding a 200 x 150 pixel picture box, as the table window holds its table.
class TableForm : public ui::Form {
 public:
  TableForm() : ui::Form("TableForm") {
    Borderless = true;
    Move(0, 0, 3000, 2250);
    Pic1.Move(0, 0, 3000, 2250);
    Pic1.BackColor = ui::RGB(0, 0, 0);
  }
  ui::PictureBox Pic1{this, "Pic1"};
};

// Delivers a mouse event where the window system would: to the deepest child widget at the point.
inline void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* target = widget.childAt(at.toPoint());
  if (target == nullptr) target = &widget;
  const QPointF local = target->mapFrom(&widget, at);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, local, widget.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

inline void Press(QWidget& widget, QPointF at) {
  SendMouse(widget, QEvent::MouseButtonPress, at);
  SendMouse(widget, QEvent::MouseButtonRelease, at);
}

inline QColor PixelOf(QWidget& widget, QPoint at) { return widget.grab().toImage().pixelColor(at); }

}  // namespace uitest
