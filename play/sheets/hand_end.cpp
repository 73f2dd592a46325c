/*
 * Leads the end of a hand through one phase variable: Settling, HandedOver while the plug-in's
 * results are awaited, Choosing and Opening for the boxes, then Shown. Changes of phase go through
 * Enter, which derives the flags other code reads through const references, so they follow the
 * phase. LastScoreFrame hands over to a running plug-in or goes straight to ShowSheet; Tick then
 * polls for the results and counts down the choice. An exit asked for during the show waits in
 * exitPending until SheetShown.
 */
#include "play/sheets/hand_end.h"

#include "extras/props/prop_boxes.h"
#include "extras/props/props.h"
#include "extras/props/treasure_boxes.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/state_dump.h"
#include "platform/vbtime/clock.h"
#include "play/sheets/score_form.h"
#include "play/sheets/show_score.h"

namespace morvast {

namespace {

std::int16_t settleBusyView = 0;
std::int16_t settlePendingView = 0;
std::int16_t endStateView = 0;
std::int16_t countdownView = 0;
std::int16_t coinRunningView = 0;
std::int16_t scoreReady = 0;
std::int16_t exitPending = 0;

}  // namespace

const std::int16_t& settleBusy = settleBusyView;
const std::int16_t& Prop_SettlePending = settlePendingView;
const std::int16_t& Prop_EndState = endStateView;
const std::int16_t& Prop_BaoCountdown = countdownView;
const std::int16_t& Prop_CoinRunning = coinRunningView;
const std::int16_t& Prop_ScoreReady = scoreReady;
const std::int16_t& Prop_ExitPending = exitPending;

namespace hand_end {

namespace {

constexpr std::int16_t kTicksPerSecond = 20;
constexpr std::int16_t kCountdownSeconds = 5;
constexpr std::int16_t kOthersOpenAt = 2;

Phase phase = Phase::Idle;
bool ownRound = false;
bool countUp = false;
std::uint32_t round = 0;
std::int64_t resultsDeadline = 0;

bool InShow() {
  return phase == Phase::HandedOver || phase == Phase::Choosing || phase == Phase::Opening;
}

std::int16_t Flag(bool value) { return value ? -1 : 0; }

void Enter(Phase next) {
  phase = next;
  // Dropped before the flags are derived, since Prop_CoinRunning is taken from it; a count-up
  // lives only within Opening.
  if (phase != Phase::Opening) countUp = false;
  settleBusyView = Flag(phase == Phase::Settling || InShow());
  settlePendingView = Flag(phase == Phase::HandedOver);
  endStateView = InShow() ? 1 : phase == Phase::Shown ? 2 : 0;
  countdownView = Flag(phase == Phase::Choosing);
  coinRunningView = Flag(countUp);
}

void HandOverToProp() {
  Prop_ScoreCoin.Erase();
  Prop_ScoreText.Erase();
  Prop_ScoreBao.Erase();
  // Deadline and phase are set before the call, so whatever InitShowEnd sets off already finds the
  // hand handed over.
  resultsDeadline = vbtime::TickCount() + kPropResultsWaitMs;
  Enter(Phase::HandedOver);
  CallProp([](plugin::Carvesh& p) { p.InitShowEnd(); });
}

// The check of one run while handed over.
void CheckResults() {
  if (Prop_GameDllState <= 0) return ShowSheet(false);
  // Without a PropScore call beforehand, the first Tick after the hand-over shows the sheet at
  // once instead of waiting for the deadline.
  if (scoreReady == 0) return ShowSheet(true);
  std::int16_t filled = 0;
  CallProp([&](plugin::Carvesh& p) {
    filled = p.GetScoreInfo(Prop_ScoreText, Prop_ScoreCoin, Prop_ScoreBao);
  });
  // Any result but 1 is tried again on the next Tick until the deadline; then text and coins
  // filled in so far are erased.
  if (filled != 1) {
    if (vbtime::TickCount() < resultsDeadline) return;
    Prop_ScoreText.Erase();
    Prop_ScoreCoin.Erase();
    return ShowSheet(true);
  }
  scoreReady = 0;
  Prop_BaoClicked = 0;
  if (Prop_GameDllState == 2) return PlayBaoXiang();
  ShowSheet(true);
}

void CountdownSecond() {
  MainForm->LbProp.Caption = CountdownCaption(ownRound, Prop_BaoSeconds);
  // From 5 seconds at 20 ticks each, the own round falls due at 0, after 100 ticks, and another
  // player's at 2, after 60.
  const bool due = ownRound ? Prop_BaoSeconds < 1 : Prop_BaoSeconds <= kOthersOpenAt;
  if (due) SelectBao(ownRound ? RandomBoxOffset() : -1);
  WriteStateDump();
}

void Countdown() {
  if (++Prop_BaoTick < kTicksPerSecond) return;
  Prop_BaoTick = 0;
  --Prop_BaoSeconds;
  CountdownSecond();
}

}  // namespace

Phase Current() { return phase; }

const char* PhaseName(Phase which) {
  switch (which) {
    case Phase::Idle:
      return "Idle";
    case Phase::Settling:
      return "Settling";
    case Phase::HandedOver:
      return "HandedOver";
    case Phase::Choosing:
      return "Choosing";
    case Phase::Opening:
      return "Opening";
    case Phase::Shown:
      return "Shown";
  }
  return "";
}
bool OwnRound() { return ownRound; }
std::uint32_t Round() { return round; }
// A number kept from earlier boxes no longer matches, so late work for them can tell that its
// round is over.
bool InRound(std::uint32_t which) {
  return which == round && (phase == Phase::Choosing || phase == Phase::Opening);
}

void Reset() {
  exitPending = 0;
  if (phase == Phase::Shown) Enter(Phase::Idle);
}

void Abandon() {
  scoreReady = 0;
  exitPending = 0;
  Enter(Phase::Idle);
}

void ReleaseSettlement() {
  // Limited to Settling, so a hand start does not cut off a show that is still running.
  if (phase == Phase::Settling) Enter(Phase::Idle);
}

void HandStart() {
  scoreReady = 0;
  ReleaseSettlement();
}

void LinkLost() {
  scoreReady = 0;
  if (phase == Phase::Settling) {
    Enter(Phase::Idle);
    if (Score.IsLoaded()) Score->Hide();
    return;
  }
  if (!InShow()) return;
  // While handed over no boxes have been shown yet, so there are none to remove.
  if (phase != Phase::HandedOver) RemoveBoxes();
  ShowSheet(Prop_GameDllState > 0);
}

void FirstSettleFrame() {
  // Later settlement frames find another phase and change nothing, so they cannot throw a running
  // show back to Settling.
  if (phase == Phase::Idle || phase == Phase::Shown) Enter(Phase::Settling);
}

void LastScoreFrame() {
  if (phase == Phase::Choosing || phase == Phase::Opening) return;
  if (Prop_GameDllState > 0) return HandOverToProp();
  ShowSheet(false);
}

void PropScore() { scoreReady = -1; }

void AskPropExit() {
  // During the show the plug-in is still needed, so the exit is only noted here.
  if (InShow()) {
    exitPending = -1;
  } else if (Prop_GameDllState > 0) {
    ExitProp(0);
  }
}

void PropStopped() {
  if (phase != Phase::Choosing && phase != Phase::Opening) return;
  RemoveBoxes();
  ShowSheet(false);
}

void Tick() {
  if (phase == Phase::HandedOver) CheckResults();
  // Reads the phase anew: if CheckResults has just started a choice, this run already counts as
  // its first tick.
  if (phase == Phase::Choosing) Countdown();
}

void BoxesShown(bool own) {
  ownRound = own;
  ++round;
  Prop_BaoTick = 0;
  Prop_BaoSeconds = kCountdownSeconds;
  Enter(Phase::Choosing);
}

// True for the first choice of a round only; a second one finds Opening and is turned away.
bool BoxChosen() {
  if (phase != Phase::Choosing) return false;
  Enter(Phase::Opening);
  return true;
}

void SetCountUp(bool running) {
  countUp = running && phase == Phase::Opening;
  coinRunningView = Flag(countUp);
}

void ShowSheet(bool next) {
  // In effect turns away only Shown. As that phase is entered before ShowScore runs, a nested or
  // repeated call does not draw the sheet twice.
  if (phase != Phase::Idle && phase != Phase::Settling && !InShow()) return;
  Enter(Phase::Shown);
  ShowScore();
  if (next) CallProp([](plugin::Carvesh& p) { p.InitShowNext(false); });
}

void SheetShown() {
  if (exitPending == 0) return Enter(Phase::Shown);
  // Cleared before ExitProp, so the waiting exit is carried out once.
  exitPending = 0;
  Enter(Phase::Idle);
  if (Prop_GameDllState > 0) ExitProp(0);
}

}  // namespace hand_end
}  // namespace morvast
