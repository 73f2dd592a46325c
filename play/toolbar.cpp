#include "play/toolbar.h"

#include "shell/ground/data.h"
#include "shell/ground/main_form.h"

namespace morvast {

void TimerShuffle_Timer() {
  MainForm->LblShuffle.Caption = shuffleText(shuffleStep);
  shuffleStep = static_cast<std::int16_t>((shuffleStep + 1) % 4);
}

}  // namespace morvast
