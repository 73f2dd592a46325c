// The settlement in the state dump.
#include "play/settlement_dump.h"

#include "extras/hand_end.h"
#include "extras/props.h"
#include "shell/ground/data.h"
#include "shell/ground/dump_fields.h"
#include "shell/ground/state_dump.h"

namespace morvast {
namespace {

// Gathers the settlement's variables into one JSON object, with their values at the moment of the
// call.
QJsonValue SettlementState() {
  QJsonObject state = DumpFields({{"winText", &winText},
                                  {"scoreSheetDue", &scoreSheetDue},
                                  {"Prop_SettlePending", &Prop_SettlePending},
                                  {"Prop_EndState", &Prop_EndState}});
  // Taken from the phase, so it is true only while the hand is handed over and the plug-in's
  // results are awaited.
  state.insert("propResultsWait", hand_end::Current() == hand_end::Phase::HandedOver);
  state.insert("sessionScore", DumpList(sessionScore));
  state.insert("fengDing", DumpList(fengDing));
  state.insert("huTerms", DumpRows(huTerms));
  state.insert("zhaHuText", DumpList(zhaHuText));
  return state;
}

}  // namespace

// Passes the function itself, not its result, so the values are read when it is called.
void AddSettlementToStateDump() {
  AddStateContributor(QStringLiteral("settlement"), SettlementState);
}

}  // namespace morvast
