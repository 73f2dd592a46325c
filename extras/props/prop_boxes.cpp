/*
 * Manages the pool of treasure-box images on the main form. Element 0 is the one that is never
 * loaded or unloaded here; the others are added beside it and taken away again.
 */
#include "extras/props/prop_boxes.h"

#include "ground/main_form.h"

namespace morvast {

namespace {

void HideAndDisable(ui::Image& box) {
  box.Visible = false;
  box.Enabled = false;
}

}  // namespace

void CreateBoxes() {
  ui::ControlArray<ui::Image>& boxes = MainForm->ImgProp;
  HideAndDisable(boxes(0));
  for (long k = 1; k <= kLastBox; ++k) {
    // The test lets a repeated start reuse elements that are already loaded.
    if (!boxes.Exists(k)) boxes.Load(k);
    HideAndDisable(boxes(k));
  }
}

void RemoveBoxes() {
  ui::ControlArray<ui::Image>& boxes = MainForm->ImgProp;
  for (long k = boxes.UBound(); k >= 1; --k)
    if (boxes.Exists(k)) boxes.Unload(k);
  HideAndDisable(boxes(0));
}

}  // namespace morvast
