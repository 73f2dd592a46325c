// The end of a hand, from its first settlement frame to the score sheet, as one phase. The flags
// the rest of the program reads (settleBusy, Prop_SettlePending, Prop_EndState, Prop_BaoCountdown,
// Prop_CoinRunning) are views of the phase; Prop_ScoreReady and Prop_ExitPending are its two side
// flags. Every one of them is written here only.
//
//   Idle        nothing pending                     settleBusy 0, Prop_EndState 0
//   Settling    the first settlement frame came     settleBusy -1
//   HandedOver  the plug-in shows the end first     Prop_SettlePending -1, Prop_EndState 1
//   Choosing    the box countdown runs              Prop_BaoCountdown -1
//   Opening     a box was chosen; the count-up      Prop_CoinRunning -1 while it counts
//   Shown       the score sheet is up               Prop_EndState 2
//
// From Settling on, settleBusy stays -1 until the sheet, or until the link is lost before the
// settlement's frames have all come (no sheet then); Prop_EndState is 1 from HandedOver to Opening.
// Every settlement handed over ends in one score sheet, at most kPropResultsWaitMs after the
// hand-over when the plug-in never hands in its results.
#pragma once

#include <cstdint>

namespace morvast::hand_end {

enum class Phase { Idle, Settling, HandedOver, Choosing, Opening, Shown };

inline constexpr std::int64_t kPropResultsWaitMs = 10000;

Phase Current();
// "Idle", "Settling", ...: the phase as the state dump names it.
const char* PhaseName(Phase phase);
// The box round is the player's own (decided once by PlayBaoXiang), not the other players'.
bool OwnRound();
// Counts the box rounds; a procedure that waits inside a round goes on only while it is the same.
std::uint32_t Round();
bool InRound(std::uint32_t round);

// Start-up and the hand reset (ResetTable): the shown sheet is over, no stop waits. A round in
// progress goes on to its sheet.
void Reset();
// ResetToLobby: the settlement is abandoned without a sheet; both side flags cleared.
void Abandon();
// LoginOk and the table restore's header: a settlement before the hand-over is over. A hand-over
// in progress goes on to its sheet.
void ReleaseSettlement();
// Command 4: as ReleaseSettlement, and a late command 46 of the last hand is forgotten.
void HandStart();
// A lost link's end: a settlement half received is over without a sheet (nothing of it is booked,
// and a sheet still up, whose lists it began to empty, is hidden); a whole one the plug-in still
// shows (its results awaited, its box round) gets its sheet now, the boxes taken down. A command 46
// of the lost hand is forgotten either way: the next link's settlement awaits its own.
void LinkLost();

// The first settlement frame of a hand (command 9).
void FirstSettleFrame();
// The fourth score frame (command 17), its texts written: while the plug-in runs the hand goes to
// it (its results cleared, InitShowEnd); otherwise the sheet comes at once.
void LastScoreFrame();
// Command 46 while the plug-in runs: its results can be fetched.
void PropScore();
// A game over or the coins-short end: held back while the plug-in shows the end of a hand (the
// sheet carries it out), else ExitProp(0).
void AskPropExit();
// ExitProp has stopped the plug-in: a hand-over gets its sheet at the next run, a box round
// (its boxes cleared) gets it at once.
void PropStopped();

// The main tick's step after the plug-in's messages: the settlement check while handed over (the
// sheet when the plug-in stopped, has no results, hands them in without boxes or never within
// the bound; PlayBaoXiang with boxes), then the box countdown while choosing.
void Tick();

// PlayBaoXiang shows the boxes: the countdown of 5 s starts for the own or the others' round.
void BoxesShown(bool ownRound);
// SelectBao has begun: the countdown is over; false (nothing to do) outside the countdown.
bool BoxChosen();
// The count-up starts or ends.
void SetCountUp(bool running);
// The score sheet of the hand with the plug-in's InitShowNext(False) after it when `next`; once
// per settlement, from HandedOver to Opening or straight from the fourth score frame.
void ShowSheet(bool next);
// The end of ShowScore: carries out a held-back stop (ExitProp(0), Prop_EndState 0), else the sheet
// stays shown (Prop_EndState 2).
void SheetShown();

}  // namespace morvast::hand_end
