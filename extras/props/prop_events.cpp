/*
 * Wires the form's prop controls to their handlers. A click on the store button goes straight to
 * the plug-in through CallProp and so has no effect unless it runs; box clicks and timer ticks go
 * to other modules.
 */
#include "extras/props/prop_events.h"

#include "extras/props/prop_timer.h"
#include "extras/props/props.h"
#include "extras/props/treasure_boxes.h"
#include "shell/ground/main_form.h"

namespace morvast {

namespace {

constexpr std::int16_t kOpenStore = 0;

}  // namespace

void Bank_Click() {
  CallProp([](plugin::Carvesh& prop) { prop.setbankstate(kOpenStore); });
}

void InstallPropEvents(MainFormWindow& form) {
  form.Bank.Click = Bank_Click;
  form.TimerProp.OnTimer = TimerProp_Timer;
  form.ImgProp.Click = [](int index) { ImgProp_Click(static_cast<std::int16_t>(index)); };
}

}  // namespace morvast
