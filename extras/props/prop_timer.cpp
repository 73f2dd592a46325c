/*
 * Shares one timer between two counters by switching it off first, so that CountUpTick re-arms it
 * only while steps remain.
 */
#include "extras/props/prop_timer.h"

#include "extras/props/prop_label.h"
#include "extras/props/props.h"
#include "extras/props/treasure_boxes.h"
#include "ground/main_form.h"

namespace morvast {

void TimerProp_Timer() {
  vbtime::Timer& timer = MainForm->TimerProp;
  timer.Enabled = false;
  if (Prop_CoinRunning != 0) {
    CountUpTick();
  } else if (Prop_LabelTimed != 0) {
    CountLabelTick();
  } else {
    timer.Enabled = true;
  }
}

}  // namespace morvast
