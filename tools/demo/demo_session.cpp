#include "tools/demo/demo_session.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "testkit/server/commands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/table/hand_report.h"
#include "testkit/table/line_up.h"
#include "testkit/table/table_play.h"
#include "testkit/table/table_rules.h"
#include "tools/demo/demo_dealer_raise.h"
#include "tools/demo/demo_seating.h"
#include "tools/demo/time_scale.h"

namespace demo {
namespace {

using testkit::HandReconnectId;
using testkit::HandScript;
using testkit::HandSeed;
using testkit::kContinueReady;
using testkit::kFirstDealer;
using testkit::kRoundGoesOn;

constexpr int kMoveMs = 1000;
// The client's countdowns in its own seconds. The answer countdown shows the offer's seconds and
// runs out a second after 0; a chooser opened in that last second counts half the turn time and
// runs out a second after 0. The ready countdown counts 12 s, 15 after a leave, and presses a
// second after 0.
constexpr int kClientAnswerSeconds = testkit::kOfferSeconds + 1 + testkit::kTurnSeconds / 2 + 1;
constexpr int kClientReadySeconds = 15 + 1;
// A client second is 20 runs of its 50 ms tick, each run late by its own work (a frame read, the
// state dump written): up to a quarter late at time scale 1 (its 9 s answered after 9.8 to 11 s).
// A hand's first offer is read after the hand start's pictures, about 4 s more.
constexpr int kClientSecondMs = 1250;
constexpr int kHandStartMs = 5000;
constexpr int kLinkLagMs = 2000;  // not scaled
const char kGameOverText[] =
    "\xD1\xDD\xCA\xBE\xBD\xE1\xCA\xF8\xA3\xAC\xD0\xBB\xD0\xBB\xA3\xA1";  // 演示结束，谢谢！

std::size_t IndexOf(std::uint8_t seat) { return static_cast<std::size_t>(std::countr_zero(seat)); }

void Print(const std::string& line) {
  std::printf("demo_server: %s\n", line.c_str());
  std::fflush(stdout);
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(const QByteArray& account, const SessionOptions& options)
      : account_(account), options_(options) {}

  HandScript Opening() {
    HandScript script;
    for (const testkit::ServerFrame& frame : SeatingFrames(account_, options_.localModel))
      script.Send(frame);
    return script.Append(CallToContinue(false));
  }

 private:
  // The robots' ready marks, then the call to continue unless the hand's last frames `asked`, and
  // the wait for the client's Ready.
  HandScript CallToContinue(bool asked) {
    HandScript script;
    for (const Robot& robot : kRobots) script.Send(testkit::ReadyMarkFrame(robot.account));
    if (!asked) script.Send(testkit::ContinueAskFrame(kRoundGoesOn));
    const int readyMs = ReadyWaitMs(options_);
    const int waitMs = readyMs == 0 ? std::numeric_limits<int>::max() : readyMs;
    const auto self = shared_from_this();
    return script.Wait(testkit::kContinueCommand, waitMs, [self, readyMs](const auto& answer) {
      if (answer && (answer->words[3] & 0xFF) != kContinueReady) return HandScript();
      if (!answer)
        Print("no Ready from the client within " + std::to_string(readyMs) +
              " ms, the next hand all the same");
      return self->NextHand();
    });
  }

  HandScript NextHand() {
    HandScript script;
    if (options_.hands > 0 && hand_ == options_.hands) {
      Print("the last hand was played: game over");
      return script.Send(testkit::ServerFrame(testkit::kGameOverCommand).Bytes(16, kGameOverText));
    }
    ++hand_;
    Print("hand " + std::to_string(hand_) + ", dealer seat " + std::to_string(dealer_));
    const testkit::TablePace pace{
        .moveMs = MoveMs(options_.timeScale),
        .answerMs = AnswerWaitMs(options_.timeScale),
        .overruled = [](const std::optional<testkit::Action>& sent, const testkit::Action& played) {
          Print((sent ? "the client's answer " + testkit::MoveText(*sent) + " is not allowed"
                      : std::string("no answer from the client")) +
                ": played as " + testkit::MoveText(played));
        }};
    const auto play = std::make_shared<testkit::TablePlay>(
        testkit::TableSetup{.ownSeat = kOwnSeat,
                            .dealer = dealer_,
                            .seed = HandSeed(options_.seed, hand_),
                            .reconnectId = HandReconnectId(hand_),
                            .answerSeconds = testkit::kOfferSeconds,
                            .workOutOwnTurn = options_.localModel,
                            .levels = LevelTitles()},
        Nicknames(account_), pace);
    const auto levels = std::make_shared<testkit::PullLevels>();
    // A dealer who sat and deals again keeps its level.
    if (pulls_[IndexOf(dealer_)] == testkit::kSat && lastDealer_ == dealer_)
      levels->at(IndexOf(dealer_)) = testkit::kSat;
    const testkit::HandPlan raise{
        .ownSeat = kOwnSeat, .dealer = dealer_, .stepMs = pace.moveMs, .answerMs = pace.answerMs};
    HandScript beforeDeal = DealerRaiseRound(raise, levels);
    beforeDeal.Pause(pace.moveMs).Then([play, levels] {
      play->CurrentTable().SetPulls(*levels);
      return HandScript();
    });
    const auto self = shared_from_this();
    return play->Script(beforeDeal, [self, levels](const testkit::Table& table) {
      return self->Settled(table, *levels);
    });
  }

  HandScript Settled(const testkit::Table& table, const testkit::PullLevels& levels) {
    const testkit::HandResult& result = table.Result();
    Print(testkit::SettledLine(hand_, result));
    pulls_ = levels;
    lastDealer_ = dealer_;
    dealer_ = result.nextDealer;
    return CallToContinue(true);
  }

  QByteArray account_;
  SessionOptions options_;
  int hand_ = 0;
  std::uint8_t dealer_ = kFirstDealer;
  std::uint8_t lastDealer_ = 0;
  testkit::PullLevels pulls_{};
};

}  // namespace

int MoveMs(double timeScale) { return Scaled(kMoveMs, timeScale); }

int AnswerWaitMs(double timeScale) {
  return Scaled(kClientAnswerSeconds * kClientSecondMs + kHandStartMs, timeScale) + kLinkLagMs;
}

int ReadyWaitMs(const SessionOptions& options) {
  if (options.readyWaitSeconds == 0) return 0;
  const int ms = std::max(options.readyWaitSeconds * 1000, kClientReadySeconds * kClientSecondMs);
  return Scaled(ms, options.timeScale) + kLinkLagMs;
}

HandScript SessionScript(const QByteArray& account, const SessionOptions& options) {
  return std::make_shared<Session>(account, options)->Opening();
}

}  // namespace demo
