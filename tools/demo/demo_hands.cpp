// The demo table's hands.
#include "tools/demo/demo_hands.h"

#include <QString>
#include <QtGlobal>
#include <cmath>
#include <cstdio>

#include "testkit/server/continue_frames.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/seating_frames.h"
#include "tools/demo/demo_dealer_raise.h"

namespace demo {

namespace {

constexpr int kPlayMs = 1200;    // between two plays
constexpr int kSettleMs = 3000;  // from the showdown to the settlement
constexpr int kPollMs = 20;
constexpr int kTurns = 16;
constexpr int kAnswerSlackMs = 2000;  // beyond the offer's seconds
constexpr unsigned kRoundHands = 4;   // every seat deals once
constexpr std::uint8_t kRoundDone = 0;
// ContinueAsk byte 11 of any other hand: neither a round's end (0) nor a change of seats (1).
constexpr std::uint8_t kRoundGoesOn = 2;
constexpr std::uint16_t kContinueReady = 1;  // value(3) of the client's command 16
constexpr std::uint32_t kReconnectIds = 0x4D560000;

// The hands in turn: the own melds, the other seats' melds, a hand of draws and discards.
testkit::HandScript HandOfTurn(const testkit::HandPlan& plan, unsigned hand) {
  switch (hand % 3) {
    case 1:
      return testkit::OwnMeldsHand(plan);
    case 2:
      return testkit::OtherMeldsHand(plan);
    default:
      return testkit::PlayedHand(plan);
  }
}

bool IsReady(const testkit::ClientFrame& frame) {
  return frame.command == testkit::kContinueCommand && (frame.words[3] & 0xFF) == kContinueReady;
}

}  // namespace

DemoHands::DemoHands(testkit::FakeServer& server, DemoTable table, double timeScale)
    : server_(server), table_(std::move(table)), timeScale_(timeScale) {
  settle_.setSingleShot(true);
  QObject::connect(&settle_, &QTimer::timeout, [this] { Settle(); });
  QObject::connect(&readyPoll_, &QTimer::timeout, [this] { AwaitReady(); });
}

void DemoHands::Start(std::uint8_t dealer) {
  settle_.stop();
  readyPoll_.stop();
  dealer_ = dealer;
  PlayHand();
}

// A new player for each hand; the one before has finished (its last step started the timer).
void DemoHands::PlayHand() {
  ++hand_;
  std::printf("demo_server: hand %u, dealer seat %u\n", hand_, unsigned{dealer_});
  std::fflush(stdout);
  const testkit::HandPlan plan{.ownSeat = table_.ownSeat,
                               .dealer = dealer_,
                               .seed = hand_,
                               .turns = kTurns,
                               .stepMs = Scaled(kPlayMs),
                               .answerMs = Scaled(testkit::kOfferSeconds * 1000 + kAnswerSlackMs),
                               .ownOffer = table_.ownOffer,
                               .reconnectId = kReconnectIds + hand_};
  const testkit::HandScript script = WithDealerRaise(HandOfTurn(plan, hand_), plan);
  player_ = std::make_unique<testkit::ScriptPlayer>(server_, script, [this] {
    std::printf("demo_server: hand %u shown down\n", hand_);
    std::fflush(stdout);
    settle_.start(Scaled(kSettleMs));
  });
  player_->Start();
}

// The settlement, the call to continue and the robots' ready marks; then the wait for the
// client's Ready, counted from the frames it sends from now on.
void DemoHands::Settle() {
  const std::uint8_t winner = Winner();
  for (const testkit::ServerFrame& frame : SettlementFrames(winner, table_.levels))
    server_.SendFrame(frame);
  const bool roundDone = hand_ % kRoundHands == 0;
  server_.SendFrame(testkit::ContinueAskFrame(roundDone ? kRoundDone : kRoundGoesOn));
  for (const QByteArray& robot : table_.robots) server_.SendFrame(testkit::ReadyMarkFrame(robot));
  std::printf("demo_server: hand %u settled, winner seat %u: %s\n", hand_, unsigned{winner},
              SettlementText(winner).c_str());
  std::fflush(stdout);
  readyFrom_ = server_.Frames().size();
  readyWaited_.start();
  readyPoll_.start(kPollMs);
}

void DemoHands::AwaitReady() {
  const auto& frames = server_.Frames();
  for (; readyFrom_ < frames.size(); ++readyFrom_) {
    if (!IsReady(frames[readyFrom_].frame)) continue;
    std::printf("demo_server: the client is ready\n");
    NextHand();
    return;
  }
  if (table_.readyWaitSeconds == 0 ||
      readyWaited_.elapsed() < Scaled(table_.readyWaitSeconds * 1000))
    return;
  std::printf("demo_server: no Ready from the client within %d s, the next hand all the same\n",
              table_.readyWaitSeconds);
  NextHand();
}

void DemoHands::NextHand() {
  readyPoll_.stop();
  dealer_ = testkit::NextSeat(dealer_);
  PlayHand();
}

// The seat of the hand's win announcement.
std::uint8_t DemoHands::Winner() const {
  for (const testkit::HandScript::Step& step : player_->Steps()) {
    if (step.kind != testkit::HandScript::Step::Kind::Send) continue;
    const QByteArray bytes = step.frame.Encode();
    if (bytes.at(3) == testkit::kOperateCommand &&
        static_cast<std::uint8_t>(bytes.at(9)) == testkit::kWin)
      return static_cast<std::uint8_t>(bytes.at(6));
  }
  return 0;
}

int DemoHands::Scaled(int ms) const { return static_cast<int>(std::lround(ms / timeScale_)); }

double TimeScaleFromEnvironment() {
  bool ok = false;
  const double scale = qEnvironmentVariable("MORVAST_TIME_SCALE").toDouble(&ok);
  return ok && std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

}  // namespace demo
