// The between-hands phase as a table of phase x event: the phase it goes to and the flags it shows.
#include "table/between_hands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "ground/data.h"

namespace morvast {
namespace {

using between_hands::Phase;

// Drives the phase from the start to `phase` through its own events.
void Reach(Phase phase) {
  // The phase outlives a test case, so each walk begins from Down; without this the result would
  // depend on the row before.
  between_hands::StartOverForTests();
  switch (phase) {
    case Phase::Down:
      return;
    case Phase::Placed:
      return between_hands::ScreenPlaced();
    case Phase::ShownPlaced:
      // Placed comes first, then shown: the second event keeps the pending flag the first one set,
      // which gives the phase with both flags at -1.
      between_hands::ScreenPlaced();
      return between_hands::ScreenShown();
    case Phase::Shown:
      // From Down, ScreenShown would lead to Shown as well; the two events differ only where a
      // placed screen is pending.
      return between_hands::SeatChangeOpened();
  }
}

// The name goes into the failure trace, as a std::function cannot be printed.
struct Event {
  const char* name;
  std::function<void()> run;
};

const Event kPlaced{"placed", between_hands::ScreenPlaced};
const Event kShown{"shown", between_hands::ScreenShown};
const Event kOpened{"opened by Ready", between_hands::SeatChangeOpened};
const Event kClosed{"closed", between_hands::ScreenClosed};
const Event kAnnounced{"shuffle announced", between_hands::ShuffleAnnounced};
const Event kHandStart{"command 4", between_hands::HandStart};
const Event kSeatsNamed{"seat names", between_hands::SeatsNamed};
const Event kTableReset{"table reset", between_hands::TableReset};
const Event kSheetShown{"sheet shown", between_hands::SheetShown};
const Event kPlayersLeft{"players left", between_hands::PlayersLeft};
const Event kUnseated{"unseated", between_hands::Unseated};

const char* Name(Phase phase) {
  switch (phase) {
    case Phase::Down:
      return "Down";
    case Phase::Placed:
      return "Placed";
    case Phase::ShownPlaced:
      return "ShownPlaced";
    case Phase::Shown:
      return "Shown";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}

TEST(BetweenHandsTest, TheScreenEventsInEachPhase) {
  // The two flags spell out the phase, -1 meaning set: Down is 0/0, Placed -1/0, ShownPlaced -1/-1
  // and Shown 0/-1 (pending/shown). Showing the screen keeps a pending placement, so Placed goes
  // to ShownPlaced, while opening by Ready drops it, so Placed goes to Shown with pending back at
  // 0. The last six rows are events that must leave the phase alone.
  const struct {
    Phase from;
    Event event;
    Phase to;
    std::int16_t pending, shown;
  } cases[] = {
      {Phase::Down, kPlaced, Phase::Placed, -1, 0},
      {Phase::Placed, kPlaced, Phase::Placed, -1, 0},
      {Phase::ShownPlaced, kPlaced, Phase::ShownPlaced, -1, -1},
      {Phase::Shown, kPlaced, Phase::ShownPlaced, -1, -1},
      {Phase::Down, kShown, Phase::Shown, 0, -1},
      {Phase::Placed, kShown, Phase::ShownPlaced, -1, -1},
      {Phase::ShownPlaced, kShown, Phase::ShownPlaced, -1, -1},
      {Phase::Shown, kShown, Phase::Shown, 0, -1},
      {Phase::Down, kOpened, Phase::Shown, 0, -1},
      {Phase::Placed, kOpened, Phase::Shown, 0, -1},
      {Phase::ShownPlaced, kOpened, Phase::Shown, 0, -1},
      {Phase::Placed, kClosed, Phase::Down, 0, 0},
      {Phase::ShownPlaced, kClosed, Phase::Down, 0, 0},
      {Phase::Shown, kClosed, Phase::Down, 0, 0},
      {Phase::ShownPlaced, kAnnounced, Phase::ShownPlaced, -1, -1},
      {Phase::Shown, kHandStart, Phase::Shown, 0, -1},
      {Phase::Placed, kSeatsNamed, Phase::Placed, -1, 0},
      {Phase::Placed, kTableReset, Phase::Placed, -1, 0},
      {Phase::Shown, kPlayersLeft, Phase::Shown, 0, -1},
      {Phase::ShownPlaced, kUnseated, Phase::ShownPlaced, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << Name(c.from) << ", " << c.event.name);
    Reach(c.from);
    c.event.run();
    // EXPECT_EQ compares these C strings by address. That works because Name returns the same
    // literal for the same phase, and a failure then prints the phase's name.
    EXPECT_EQ(Name(between_hands::Current()), Name(c.to));
    EXPECT_EQ(shufflePending, c.pending);
    EXPECT_EQ(shuffleShown, c.shown);
  }
}

// The side flags: each set and cleared by its own events, whatever the phase, and kept by the
// screen's.
TEST(BetweenHandsTest, TheSideFlagsFollowTheirOwnEvents) {
  // The shuffle announcement sets seatShuffle, and command 4 or the seat names clear it. The table
  // reset sets tableCleared, and the sheet, the players leaving or being unseated clear it.
  // Command 4 clears only the first: after a table reset tableCleared stays at -1.
  const struct {
    Event before, event;
    std::int16_t seatShuffle, tableCleared;
  } cases[] = {
      {kHandStart, kAnnounced, -1, 0},  {kAnnounced, kClosed, -1, 0},
      {kAnnounced, kOpened, -1, 0},     {kAnnounced, kHandStart, 0, 0},
      {kAnnounced, kSeatsNamed, 0, 0},  {kSheetShown, kTableReset, 0, -1},
      {kTableReset, kClosed, 0, -1},    {kTableReset, kHandStart, 0, -1},
      {kTableReset, kSheetShown, 0, 0}, {kTableReset, kPlayersLeft, 0, 0},
      {kTableReset, kUnseated, 0, 0},
  };
  // All eleven pairs run from all four phases, 44 runs, since the side flags must not depend on
  // where the screen stands.
  for (const Phase phase : {Phase::Down, Phase::Placed, Phase::ShownPlaced, Phase::Shown}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << Name(phase) << ", " << c.before.name << " then " << c.event.name);
      Reach(phase);
      // The first event puts the flag into a known state, so the second one is seen either to
      // change it or to keep it.
      c.before.run();
      c.event.run();
      EXPECT_EQ(seatShuffle, c.seatShuffle);
      EXPECT_EQ(tableCleared, c.tableCleared);
    }
  }
}

}  // namespace
}  // namespace morvast
