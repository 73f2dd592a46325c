// The Image control. A non-stretched image takes its picture's size whenever a picture is set (an
// empty picture leaves the size); a stretched one keeps its size and scales the picture into it.
// An empty picture draws nothing.
#pragma once

#include "platform/ui/picture.h"
#include "platform/ui/windowless_control.h"

namespace ui {

class Image : public PlacedControl {
 public:
  explicit Image(Container* container, QString name = {}, int index = 0);

  Property<ui::Picture> Picture{this};
  Property<bool> Stretch{this, false};

  // A loaded control-array element: the design element's properties and events, hidden.
  void CopyDesignFrom(const Image& design);

  void Paint(QPainter& painter) const override;

 protected:
  void PropertyChanged(const void* property) override;
};

}  // namespace ui
