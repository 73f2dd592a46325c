// The end-of-hand machine as a table of phase x event: the phase it goes to, the flags it shows,
// the plug-in calls and how many score sheets come.
#include "play/sheets/hand_end.h"

#include <gtest/gtest.h>

#include <functional>

#include "extras/props/prop_boxes.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vbtime/clock.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

using hand_end::Phase;

// Drives the machine from Idle to `phase` through its own events, the plug-in running with boxes.
void Reach(Phase phase) {
  // Both calls are needed to reach Idle from anywhere: Reset leaves a settlement or a plug-in
  // round as it is, and Abandon ends a round. The machine is global, so the phase left by the case
  // before would otherwise count.
  hand_end::Abandon();
  hand_end::Reset();
  scoreSheetDue = -1;
  if (phase == Phase::Idle) return;
  hand_end::FirstSettleFrame();
  if (phase == Phase::Settling) return;
  // Shown is reached directly from Settling, without handing over to the plug-in, so no round is
  // left open behind it.
  if (phase == Phase::Shown) return hand_end::ShowSheet(false);
  hand_end::LastScoreFrame();
  if (phase == Phase::HandedOver) return;
  hand_end::BoxesShown(true);
  if (phase == Phase::Choosing) return;
  // With the boxes up and one chosen, the machine is in Opening, the last phase this function can
  // reach.
  hand_end::BoxChosen();
}

// Lets the clock pass the wait for the plug-in's results: a fast clock, polled.
void PassTheBound() {
  // The bound is taken before the clock is made fast, on the same clock that the machine reads.
  // The loop ends just past it, and the normal speed returns before the caller's next tick.
  const std::int64_t bound = vbtime::TickCount() + hand_end::kPropResultsWaitMs;
  vbtime::SetTimeScaleForTests(1e7);
  while (vbtime::TickCount() <= bound) {
  }
  vbtime::SetTimeScaleForTests(1);
}

// A named call into the machine; the name goes into the trace of a failing case.
struct Event {
  const char* name;
  std::function<void()> run;
};

const Event kFirstSettle{"first 9", hand_end::FirstSettleFrame};
const Event kLastScore{"fourth 17", hand_end::LastScoreFrame};
const Event kTick{"tick", hand_end::Tick};
// Wrapped because ExitProp takes an argument. It is the stop coming from the plug-in's side, while
// AskPropExit below asks for one.
const Event kExitProp{"ExitProp", [] { ExitProp(0); }};
const Event kAskExit{"game over", hand_end::AskPropExit};
const Event kReset{"ResetTable", hand_end::Reset};
const Event kAbandon{"ResetToLobby", hand_end::Abandon};
const Event kHandStart{"command 4", hand_end::HandStart};
const Event kRelease{"LoginOk", hand_end::ReleaseSettlement};
const Event kPropScore{"command 46", hand_end::PropScore};
const Event kLinkLost{"link lost", hand_end::LinkLost};

// One row of the table. The flags are compared after the event, with -1 for set, so a phase
// reached with leftover flags fails as well.
struct Case {
  Phase from;
  Event event;
  Phase to;
  int sheets;         // score sheets shown by the event
  QStringList calls;  // the plug-in's calls during the event
  std::int16_t settleBusy, endState;
};

class HandEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.RunPlugin(2);
    CreateBoxes();
  }
  // Abandon and Reset bring the machine to Idle before the boxes go, so that the next test does
  // not start within this one's round.
  void TearDown() override {
    hand_end::Abandon();
    hand_end::Reset();
    RemoveBoxes();
  }
  // The list gains an entry with each sheet shown and is not emptied between cases, so the tests
  // compare the number before and after.
  int Sheets() const { return Hero->Num.ListCount(); }

  Session session;
};

TEST_F(HandEndTest, EachEventInEachPhase) {
  // An exit means different things by phase. With the boxes up or opening, ExitProp brings the
  // sheet at once; in HandedOver it leaves that to the next tick. AskPropExit stops the plug-in at
  // once in Idle, but during a round it makes no call. A lost link ends each round with one sheet,
  // but a half-received settlement with none. A hand start ends Settling and leaves HandedOver
  // alone.
  const Case cases[] = {
      {Phase::Idle, kFirstSettle, Phase::Settling, 0, {}, -1, 0},
      {Phase::Shown, kFirstSettle, Phase::Settling, 0, {}, -1, 0},
      {Phase::Settling, kLastScore, Phase::HandedOver, 0, {"InitShowEnd"}, -1, 1},
      {Phase::HandedOver, kTick, Phase::Shown, 1, {"InitShowNext 0"}, 0, 2},
      {Phase::HandedOver, kExitProp, Phase::HandedOver, 0, {"InitExit 0"}, -1, 1},
      {Phase::HandedOver, kAskExit, Phase::HandedOver, 0, {}, -1, 1},
      {Phase::HandedOver, kAbandon, Phase::Idle, 0, {}, 0, 0},
      {Phase::HandedOver, kHandStart, Phase::HandedOver, 0, {}, -1, 1},
      {Phase::HandedOver, kReset, Phase::HandedOver, 0, {}, -1, 1},
      {Phase::HandedOver, kPropScore, Phase::HandedOver, 0, {}, -1, 1},
      {Phase::Choosing, kExitProp, Phase::Shown, 1, {"InitExit 0"}, 0, 2},
      {Phase::Choosing, kLastScore, Phase::Choosing, 0, {}, -1, 1},
      {Phase::Choosing, kReset, Phase::Choosing, 0, {}, -1, 1},
      {Phase::Opening, kExitProp, Phase::Shown, 1, {"InitExit 0"}, 0, 2},
      {Phase::Opening, kAskExit, Phase::Opening, 0, {}, -1, 1},
      {Phase::Opening, kTick, Phase::Opening, 0, {}, -1, 1},
      {Phase::Settling, kHandStart, Phase::Idle, 0, {}, 0, 0},
      {Phase::Settling, kRelease, Phase::Idle, 0, {}, 0, 0},
      {Phase::Settling, kReset, Phase::Settling, 0, {}, -1, 0},
      {Phase::Shown, kReset, Phase::Idle, 0, {}, 0, 0},
      {Phase::Shown, kTick, Phase::Shown, 0, {}, 0, 2},
      {Phase::Idle, kAskExit, Phase::Idle, 0, {"InitExit 0"}, 0, 0},
      {Phase::Idle, kLinkLost, Phase::Idle, 0, {}, 0, 0},
      {Phase::Settling, kLinkLost, Phase::Idle, 0, {}, 0, 0},
      {Phase::HandedOver, kLinkLost, Phase::Shown, 1, {"InitShowNext 0"}, 0, 2},
      {Phase::Choosing, kLinkLost, Phase::Shown, 1, {"InitShowNext 0"}, 0, 2},
      {Phase::Opening, kLinkLost, Phase::Shown, 1, {"InitShowNext 0"}, 0, 2},
      {Phase::Shown, kLinkLost, Phase::Shown, 0, {}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(hand_end::PhaseName(c.from)) + " + " + c.event.name);
    // Repeated for each case, since an earlier event may have stopped the plug-in.
    session.RunPlugin(2);
    Reach(c.from);
    const int sheets = Sheets();
    // Reach makes plug-in calls of its own on the way, such as InitShowEnd at the hand-over; what
    // remains after this belongs to the event.
    session.prop.calls.clear();
    c.event.run();
    // Names are compared instead of the enum values, so that a failure can be read.
    EXPECT_EQ(hand_end::PhaseName(hand_end::Current()), std::string(hand_end::PhaseName(c.to)));
    EXPECT_EQ(Sheets() - sheets, c.sheets);
    EXPECT_EQ(session.prop.calls, c.calls);
    EXPECT_EQ(settleBusy, c.settleBusy);
    EXPECT_EQ(Prop_EndState, c.endState);
    // The check is pending in HandedOver and in no other phase, and likewise the countdown below
    // runs in Choosing alone. A timer left on after leaving its phase would fail here.
    EXPECT_EQ(Prop_SettlePending != 0, c.to == Phase::HandedOver);
    EXPECT_EQ(Prop_BaoCountdown != 0, c.to == Phase::Choosing);
  }
}

// The settlement check of a hand-over, by what the plug-in has done by then.
TEST_F(HandEndTest, TheCheckShowsOneSheetOnEveryRoad) {
  struct Road {
    const char* name;
    std::function<void()> before;
    QStringList calls;
  };
  const Road roads[] = {
      {"stopped before the check", [] { ExitProp(0); }, {"InitExit 0"}},
      {"no command 46", [] {}, {"InitShowNext 0"}},
      {"results without boxes",
       [] {
         hand_end::PropScore();
         Prop_GameDllState = 1;
       },
       {"GetScoreInfo", "InitShowNext 0"}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    session.RunPlugin(2);
    Reach(Phase::HandedOver);
    const int sheets = Sheets();
    session.prop.calls.clear();
    road.before();
    // The first tick shows the sheet; the two after it must add neither a second sheet nor another
    // call.
    for (int run = 0; run < 3; ++run) hand_end::Tick();
    EXPECT_EQ(Sheets() - sheets, 1);
    EXPECT_EQ(session.prop.calls, road.calls);
    EXPECT_EQ(hand_end::Current(), Phase::Shown);
    EXPECT_EQ(settleBusy, 0);
  }
}

// PropScore announces results, but GetScoreInfo keeps answering 0, so each tick asks again until
// the bound. The stop asked for meanwhile is held back, and it must follow the sheet and not
// replace it.
TEST_F(HandEndTest, APluginWithoutResultsGetsTheSheetAtTheBoundAndAHeldStopAfterIt) {
  Reach(Phase::HandedOver);
  hand_end::PropScore();
  hand_end::AskPropExit();
  session.prop.scoreInfoResult = 0;
  for (int run = 0; run < 3; ++run) hand_end::Tick();
  EXPECT_EQ(hand_end::Current(), Phase::HandedOver) << "within the bound it asks again";
  EXPECT_EQ(session.prop.calls.count("GetScoreInfo"), 3);
  // Text that arrives while the machine still waits. The sheet shown at the bound must come
  // without it, so it has to be cleared.
  Prop_ScoreText(1) = QStringLiteral("stale00000255");
  const int sheets = Sheets();
  PassTheBound();
  hand_end::Tick();
  EXPECT_EQ(Sheets() - sheets, 1);
  EXPECT_EQ(Prop_ScoreText(1), QString()) << "results handed in too late are not shown";
  EXPECT_TRUE(session.prop.calls.contains("InitExit 0")) << "the held stop";
  // The held stop carries the machine on to Idle; without one, the round would end in Shown.
  EXPECT_EQ(hand_end::Current(), Phase::Idle);
  EXPECT_EQ(Prop_EndState, 0);
  EXPECT_EQ(Prop_ExitPending, 0);
}

// The frame comes after the sheet is already up and is still noted as -1. If it survived the hand
// start, the next hand's check would take it for results of its own.
TEST_F(HandEndTest, AHandStartForgetsALateResultsFrame) {
  Reach(Phase::Shown);
  hand_end::PropScore();
  EXPECT_EQ(Prop_ScoreReady, -1);
  hand_end::HandStart();
  EXPECT_EQ(Prop_ScoreReady, 0);
}

// A link lost in a box round takes the boxes down with the round; one lost while a settlement is
// half received takes down a sheet still up from the hand before, which its frames began to empty.
TEST_F(HandEndTest, ALostLinkTakesDownTheBoxesOrTheEmptiedSheet) {
  Reach(Phase::Choosing);
  // Made visible by hand, so that the check below sees LinkLost hide it.
  MainForm->ImgProp(0).Visible = true;
  hand_end::LinkLost();
  EXPECT_FALSE(MainForm->ImgProp(0).Visible);
  // Index 0 stays as the one the others were made from.
  EXPECT_EQ(MainForm->ImgProp.UBound(), 0) << "the boxes removed";

  // Reach starts again from Idle, so the first half leaves nothing for this one.
  Reach(Phase::Shown);
  Score->Show();
  // Moves from Shown to Settling while the form is still up, the state in which the lost link has
  // to hide it.
  hand_end::FirstSettleFrame();
  hand_end::LinkLost();
  EXPECT_FALSE(Score->Visible);
}

}  // namespace
}  // namespace morvast::testing
