/*
 * Keeps the phase of the seat-change screen and two independent flags, and publishes them as
 * 16-bit values that other code can read but not write. Phase events go through Enter, which
 * stores the phase and recomputes both of its flags together, so they cannot disagree. The
 * remaining events each write one side flag and leave the phase alone.
 */
#include "table/between_hands.h"

#include <cstdint>

#include "ground/data.h"

namespace morvast {

namespace {

std::int16_t pendingView = 0;
std::int16_t shownView = 0;
std::int16_t shuffleView = 0;
std::int16_t clearedView = 0;

}  // namespace

// References, not copies: a reader sees each change at once, and const keeps writes inside this
// file.
const std::int16_t& shufflePending = pendingView;
const std::int16_t& shuffleShown = shownView;
const std::int16_t& seatShuffle = shuffleView;
const std::int16_t& tableCleared = clearedView;

namespace between_hands {

namespace {

Phase phase = Phase::Down;

bool IsPlaced() { return phase == Phase::Placed || phase == Phase::ShownPlaced; }
bool IsShown() { return phase == Phase::ShownPlaced || phase == Phase::Shown; }

std::int16_t Flag(bool value) { return value ? -1 : 0; }

void Enter(Phase next) {
  phase = next;
  pendingView = Flag(IsPlaced());
  shownView = Flag(IsShown());
}

}  // namespace

Phase Current() { return phase; }

// Placing keeps the shown half of the phase: from Shown it gives ShownPlaced, with both flags at
// -1.
void ScreenPlaced() { Enter(IsShown() ? Phase::ShownPlaced : Phase::Placed); }

void ScreenShown() { Enter(IsPlaced() ? Phase::ShownPlaced : Phase::Shown); }

void SeatChangeOpened() { Enter(Phase::Shown); }

void ScreenClosed() { Enter(Phase::Down); }

void ShuffleAnnounced() { shuffleView = -1; }

void HandStart() { shuffleView = 0; }

void SeatsNamed() { shuffleView = 0; }

void TableReset() { clearedView = -1; }

void SheetShown() { clearedView = 0; }

void PlayersLeft() { clearedView = 0; }

void Unseated() { clearedView = 0; }

void LinkEnded() { clearedView = 0; }

void StartOverForTests() {
  Enter(Phase::Down);
  shuffleView = 0;
  clearedView = 0;
}

}  // namespace between_hands
}  // namespace morvast
