// Small fixtures for the control tests: solid pictures, a test form, clicks and pixel reads.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/input_injection.h"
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

// A click where the window system would deliver it (the deepest child widget at the point).
inline void Press(QWidget& widget, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  ui::ClickAt({&widget, at}, button);
}

inline QColor PixelOf(QWidget& widget, QPoint at) { return widget.grab().toImage().pixelColor(at); }

}  // namespace uitest
