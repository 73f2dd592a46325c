// The score sheet's stand-in.
#include "play/score_sheet.h"

#include "extras/props.h"
#include "shell/ground/data.h"

namespace morvast {

void ShowScore() {
  tableCleared = 0;
  settleBusy = 0;
  if (Prop_ExitPending == -1) {
    ExitProp(0);
    Prop_EndState = 0;
  } else {
    Prop_EndState = 2;
  }
}

}  // namespace morvast
