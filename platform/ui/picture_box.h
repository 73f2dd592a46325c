// The PictureBox control: a windowed child container with its own windowless controls (in pixels),
// a background Picture and colour, and PaintPicture into its background. Its own mouse and key
// events (where none of its windowless controls takes the press) are the slots of WindowedControl.
#pragma once

#include <QPointer>
#include <QString>

#include "platform/ui/color.h"
#include "platform/ui/picture.h"
#include "platform/ui/surface_owner.h"
#include "platform/ui/windowed_control.h"

namespace ui {

class PictureBox : public WindowedControl, public Container, private SurfaceOwner {
 public:
  explicit PictureBox(Container* container, QString name = {}, int index = 0);
  ~PictureBox() override;

  Property<ui::Picture> Picture{this};
  Property<Color> BackColor{this, RGB(240, 240, 240)};
  Property<int> MousePointer{this, 0};

  void PaintPicture(const ui::Picture& picture, double x1, double y1, double width1 = -1,
                    double height1 = -1, double x2 = 0, double y2 = 0, double width2 = -1,
                    double height2 = -1);
  // Inner size in its own units (pixels).
  double ScaleWidth() const;
  double ScaleHeight() const;

  Surface& ContainerSurface() override;
  Form& OwnerForm() override;

  void CopyDesignFrom(const PictureBox& design);

 protected:
  void PropertyChanged(const void* property) override;

 private:
  void SurfaceMouse(MouseAction action, int button, int shift, double x, double y) override;
  void SurfaceKey(KeyAction action, int& code, int shift) override;
  QPointer<Surface> surface_;  // the widget WindowedControl owns
};

}  // namespace ui
