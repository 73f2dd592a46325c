/*
 * Forwards a button click to the plug-in through CallProp, which drops it when none runs.
 */
#include "extras/props/prop_store.h"

#include "extras/props/props.h"

namespace morvast {

namespace {

constexpr std::int16_t kOpenStore = 0;

}  // namespace

void Bank_Click() {
  CallProp([](plugin::Carvesh& prop) { prop.setbankstate(kOpenStore); });
}

}  // namespace morvast
