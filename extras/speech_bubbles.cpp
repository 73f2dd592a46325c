/*
 * Tells bubbles from other loaded forms by caption alone; the returned pointers carry no
 * ownership.
 */
#include "extras/speech_bubbles.h"

#include "platform/ui/form.h"

namespace morvast {

std::vector<ui::Form*> SpeakBoxForms() {
  std::vector<ui::Form*> boxes;
  for (ui::Form* form : ui::LoadedForms()) {
    if (form->Caption() == QStringLiteral("speakbox")) boxes.push_back(form);
  }
  return boxes;
}

}  // namespace morvast
