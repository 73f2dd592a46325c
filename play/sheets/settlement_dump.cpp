// The settlement in the state dump.
#include "play/sheets/settlement_dump.h"

#include "extras/props/prop_state.h"
#include "ground/data.h"
#include "ground/dump_fields.h"
#include "ground/state_dump.h"
#include "play/sheets/hand_end.h"

namespace morvast {
namespace {

QJsonValue SettlementState() {
  QJsonObject state = DumpFields({{"winText", &winText},
                                  {"scoreSheetDue", &scoreSheetDue},
                                  {"Prop_SettlePending", &Prop_SettlePending},
                                  {"Prop_EndState", &Prop_EndState}});
  // Derived from the phase, not from a flag: it turns false when the box countdown starts,
  // although Prop_EndState stays 1 through Choosing and Opening.
  state.insert("propResultsWait", hand_end::Current() == hand_end::Phase::HandedOver);
  state.insert("sessionScore", DumpList(sessionScore));
  state.insert("fengDing", DumpList(fengDing));
  state.insert("huTerms", DumpRows(huTerms));
  state.insert("zhaHuText", DumpList(zhaHuText));
  return state;
}

}  // namespace

void AddSettlementToStateDump() {
  // The function itself is registered, so the values are those at the time of a dump, not at this
  // call.
  AddStateContributor(QStringLiteral("settlement"), SettlementState);
}

}  // namespace morvast
