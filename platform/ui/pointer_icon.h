// A custom mouse pointer (VB's MouseIcon): a picture, decoded the first time the pointer is shown,
// and its hot spot in the picture's pixels.
#pragma once

#include <QCursor>
#include <QPoint>

#include "platform/ui/picture.h"

namespace ui {

struct PointerIcon {
  Picture picture;
  QPoint hotSpot;

  // The pointer made from the picture; the arrow when there is none.
  QCursor Cursor() const {
    if (picture.IsNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(picture.Pixmap(), hotSpot.x(), hotSpot.y());
  }
};

}  // namespace ui
