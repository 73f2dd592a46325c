// What a control lies in: a form's client area or a picture box. A container's units are twips
// (15 to the pixel) on a form unless the form chose pixels, pixels in a picture box; the geometry
// of every control in it is given in those units.
#pragma once

namespace ui {

class Form;
class Surface;

class Container {
 public:
  virtual Surface& ContainerSurface() = 0;
  // The form the container belongs to (itself for a form).
  virtual Form& OwnerForm() = 0;

 protected:
  Container() = default;
  ~Container() = default;
};

}  // namespace ui
