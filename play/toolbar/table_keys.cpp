// The table window's key handlers.
#include "play/toolbar/table_keys.h"

#include <cmath>
#include <initializer_list>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/chat_windows.h"
#include "extras/dialogs/exit_dialog.h"
#include "extras/props/props.h"
#include "ground/boss_turn_seconds.h"
#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "platform/ui/form.h"
#include "platform/ui/key_codes.h"
#include "platform/vb/guard.h"
#include "platform/vb/rnd.h"

namespace morvast {

namespace {

constexpr std::int16_t kBankState = 2;

using KeyStep = void (*)();

// The guard goes around each step and not around the loop, because a single guard would drop the
// remaining steps at the first failure. The steps run in the order listed.
void RunSteps(std::initializer_list<KeyStep> steps) {
  for (KeyStep step : steps) vb::Step(step);
}

void MarkBossHidden() { bossHidden = -1; }
void UnloadCard() { ui::UnloadForms({"Information"}); }
void UnloadCardAndExitDialog() { ui::UnloadForms({"Information", "frmExit"}); }
void HideFloatingWindows() { ui::HideForms({"Talk", "huifu", "VosSet", "Hero", "Score"}); }
void MinimiseTable() { MainForm->WindowState = 1; }
void TellPropBossKey() {
  CallProp([](plugin::Carvesh& prop) { prop.SetKeyDown(static_cast<std::int16_t>(ui::kVkF1)); });
}
// A countdown of 0 or 1 s runs out almost at once while the table is hidden.
void RandomBossTurn() { SetBossTurnSeconds(static_cast<std::int16_t>(std::nearbyint(vb::Rnd()))); }
// The answer time is kept as it is; the restore gives it back.
void KeepTurnSeconds() { SetBossTurnSeconds(turnSeconds); }
void HideLobby() { MinimiseLobby(); }

// The virtual-key codes of F1 to F6 are consecutive, 112 to 117, so two comparisons cover them,
// both ends included.
bool IsPropKey(int keyCode) { return keyCode >= ui::kVkF1 && keyCode <= ui::kVkF6; }

void TellPropKey(std::int16_t keyCode) {
  CallProp([keyCode](plugin::Carvesh& prop) { prop.SetKeyDown(keyCode); });
}

// Esc: a shown dialog is hidden; before an opening outside a hand a negative hand count is 0.
void EscapeKey() {
  // The plug-in call has its own guarded step, so an error in it does not keep the exit dialog
  // from opening or closing.
  vb::Step([] { CallProp([](plugin::Carvesh& prop) { prop.setbankstate(kBankState); }); });
  vb::Step([] {
    const bool shown = frmExit.IsLoaded() && frmExit->Visible;
    // Corrected only when this Esc finds no dialog showing: with inHand 0, a handCount of -1
    // becomes 0 before the toggle, while a count of 0 or more stays.
    if (!shown && inHand == 0 && handCount < 0) handCount = 0;
    ToggleExitDialog();
  });
}

void TableBossKey() {
  RunSteps({MarkBossHidden, UnloadCardAndExitDialog, HideFloatingWindows, MinimiseTable,
            TellPropBossKey, RandomBossTurn, HideLobby});
}

// Takes the same steps as TableBossKey in another order: here the answer time is set and the
// plug-in told before the table is minimised.
void TickerBossKey() {
  RunSteps({MarkBossHidden, UnloadCardAndExitDialog, HideFloatingWindows, RandomBossTurn,
            TellPropBossKey, MinimiseTable, HideLobby});
}

}  // namespace

void Form_KeyDown(std::int16_t keyCode, std::int16_t) {
  // F3 goes to the plug-in only while Prop_ChatFocus is 0, whereas F1 goes in either case. This
  // comes before the F1 test below, which returns for F2 to F6.
  if (IsPropKey(keyCode) && (keyCode == ui::kVkF1 || Prop_ChatFocus == 0))
    vb::Step([keyCode] { TellPropKey(keyCode); });
  if (keyCode != ui::kVkF1) return;
  // Unlike the full boss key, this list keeps the current answer time and does not run
  // HideFloatingWindows. A caller that wants windows such as Hero and Score gone hides them
  // itself, as the toolbar's HideTable does.
  RunSteps({MarkBossHidden, UnloadCard, HideLoadedChatWindows, KeepTurnSeconds, MinimiseTable,
            HideLobby});
}

void Pic1_KeyDown(std::int16_t keyCode, std::int16_t) {
  if (keyCode == ui::kVkEscape) return EscapeKey();
  // No return follows, so F1 also reaches the Alt/C test below; Esc has already left by then.
  if (keyCode == ui::kVkF1) TableBossKey();
  vb::Step([keyCode] {
    if (AltCPairDone(keyCode)) ShowAtChatPlace(Talk.Get());
  });
}

// The line's index is ignored, so F1 acts alike on every ticker line.
void Sysmsg_KeyDown(std::int16_t, std::int16_t keyCode, std::int16_t) {
  if (keyCode == ui::kVkF1) TickerBossKey();
}

void Pic2_KeyDown(std::int16_t keyCode, std::int16_t) {
  if (keyCode == ui::kVkF1) TickerBossKey();
}

}  // namespace morvast
