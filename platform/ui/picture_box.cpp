// The PictureBox control: a windowed child container.
#include "platform/ui/picture_box.h"

#include "platform/ui/form.h"
#include "platform/ui/surface.h"

namespace ui {

// The surface starts without an owner and is handed to the base class as its widget; surface_ only
// refers to it.
PictureBox::PictureBox(Container* container, QString name, int index)
    : WindowedControl(container, std::move(name), index,
                      std::make_unique<Surface>(nullptr, 1.0, nullptr)),
      surface_(static_cast<Surface*>(&Widget())) {
  surface_->SetOwner(this);
  // The initial colour is passed on by hand, as no property change has announced it yet.
  surface_->SetBackground(BackColor);
}

PictureBox::~PictureBox() {
  // The surface can outlast this destructor's body, so it is detached first and cannot call back
  // into a half-destroyed box.
  if (surface_) surface_->SetOwner(nullptr);
}

Surface& PictureBox::ContainerSurface() { return *surface_; }

// Asks the parent in turn, so nested boxes reach the form at the root.
Form& PictureBox::OwnerForm() { return ParentContainer().OwnerForm(); }

double PictureBox::ScaleWidth() const { return surface_->ToUnits(surface_->width()); }
double PictureBox::ScaleHeight() const { return surface_->ToUnits(surface_->height()); }

void PictureBox::PaintPicture(const ui::Picture& picture, double x1, double y1, double width1,
                              double height1, double x2, double y2, double width2, double height2) {
  surface_->PaintPicture(picture, x1, y1, width1, height1, x2, y2, width2, height2);
}

void PictureBox::CopyDesignFrom(const PictureBox& design) {
  CopyWindowedFrom(design);
  Picture = design.Picture;
  BackColor = design.BackColor;
  MousePointer = design.MousePointer;
}

// The surface draws the picture, colour and pointer, so these changes stop here; other properties
// go to the base class.
void PictureBox::PropertyChanged(const void* property) {
  if (property == &Picture)
    surface_->SetBackgroundPicture(Picture);
  else if (property == &BackColor)
    surface_->SetBackground(BackColor);
  else if (property == &MousePointer) {
    surface_->SetPointerOfContainer(MousePointer);
    surface_->RefreshCursor();
  } else
    WindowedControl::PropertyChanged(property);
}

// Input the surface reports to its owner is raised as the box's own events.
void PictureBox::SurfaceMouse(MouseAction action, int button, int shift, double x, double y) {
  DispatchMouse(action, button, shift, x, y);
}

// The key code is passed by reference, so a change made during dispatch can reach the surface.
void PictureBox::SurfaceKey(KeyAction action, int& code, int shift) {
  DispatchKey(action, code, shift);
}

}  // namespace ui
