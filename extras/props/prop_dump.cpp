/*
 * Contributes the state of the props to the program's state dump as one JSON object. Start-up code
 * registers the collecting function once under a key, and the values are read when that function
 * is called, so a dump reflects that moment.
 */
#include "extras/props/prop_dump.h"

#include "extras/props/props.h"
#include "ground/dump_fields.h"
#include "ground/main_form.h"
#include "ground/state_dump.h"
#include "play/sheets/hand_end.h"

namespace morvast {

namespace {

QJsonValue PropsState() {
  QJsonObject state = DumpFields({{"Prop_Polling", &Prop_Polling},
                                  {"Prop_ScoreReady", &Prop_ScoreReady},
                                  {"Prop_ExitPending", &Prop_ExitPending},
                                  {"Prop_BaoCountdown", &Prop_BaoCountdown},
                                  {"Prop_BaoSeconds", &Prop_BaoSeconds},
                                  {"Prop_BaoClicked", &Prop_BaoClicked},
                                  {"Prop_CoinRunning", &Prop_CoinRunning},
                                  {"Prop_LabelTimed", &Prop_LabelTimed}});
  // The phase is written as its name rather than a number.
  state.insert("handEnd", QString::fromLatin1(hand_end::PhaseName(hand_end::Current())));
  state.insert("Prop_BaoChs", DumpList(Prop_BaoChs));
  // IsLoaded is tested first, so the form is not accessed when it is not loaded; the entry is then
  // false.
  state.insert("TimerProp", MainForm.IsLoaded() && MainForm->TimerProp.Enabled());
  return state;
}

}  // namespace

void AddPropsToStateDump() { AddStateContributor(QStringLiteral("props"), PropsState); }

}  // namespace morvast
