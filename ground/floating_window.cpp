// The look of the table's floating windows.
#include "ground/floating_window.h"

#include "ground/pictures.h"

namespace morvast {

void SetUpFloatingWindow(ui::Form& window, double width, double height, const char* picture) {
  window.Borderless = true;
  window.ShowInTaskbar = false;
  window.Move(0, 0, width, height);
  LoadDesignPicture(picture, window);
}

}  // namespace morvast
