// The Image control.
#include "platform/ui/image.h"

#include <QPainter>

namespace ui {

Image::Image(Container* container, QString name, int index)
    : PlacedControl(container, std::move(name), index) {}

// Assigning Picture on a non-stretched image runs PropertyChanged, which resizes the control, so
// Width and Height must come last.
void Image::CopyDesignFrom(const Image& design) {
  CopyPlacedFrom(design);
  Stretch = design.Stretch;
  Picture = design.Picture;
  // The design element's size holds even when its picture is smaller.
  Width = design.Width;
  Height = design.Height;
}

void Image::PropertyChanged(const void* property) {
  // Turning Stretch off counts too: the control then snaps back to its picture's size.
  if ((property == &Picture || property == &Stretch) && !Stretch && !Picture->IsNull()) {
    Width = ToUnits(Picture->WidthPixels());
    Height = ToUnits(Picture->HeightPixels());
  }
  PlacedControl::PropertyChanged(property);
}

void Image::Paint(QPainter& painter) const {
  if (!Visible || Picture->IsNull()) return;
  QRect target = PixelRect();
  if (Stretch) {
    painter.drawPixmap(target, Picture->Pixmap());
    return;
  }
  // A picture larger than the control is cut at its edges, and restore keeps that clip from
  // reaching whatever the painter draws next.
  painter.save();
  painter.setClipRect(target);
  painter.drawPixmap(target.topLeft(), Picture->Pixmap());
  painter.restore();
}

}  // namespace ui
