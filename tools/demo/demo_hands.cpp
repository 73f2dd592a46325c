// The demo table's hands.
#include "tools/demo/demo_hands.h"

#include <QString>
#include <QtGlobal>
#include <cmath>
#include <cstdio>

#include "testkit/server/seating_frames.h"

namespace demo {

namespace {

constexpr int kPlayMs = 1200;      // between two plays
constexpr int kNextHandMs = 5000;  // from the showdown to the next dealer message
constexpr int kTurns = 16;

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

}  // namespace

DemoHands::DemoHands(testkit::FakeServer& server, std::uint8_t ownSeat,
                     std::vector<QByteArray> robots, double timeScale, std::uint8_t ownOffer)
    : server_(server),
      ownSeat_(ownSeat),
      robots_(std::move(robots)),
      timeScale_(timeScale),
      ownOffer_(ownOffer) {
  nextHand_.setSingleShot(true);
  QObject::connect(&nextHand_, &QTimer::timeout, [this] { NextHand(); });
}

void DemoHands::Start(std::uint8_t dealer) {
  nextHand_.stop();
  dealer_ = dealer;
  PlayHand();
}

// A new player for each hand; the one before has finished (its last step started the timer).
void DemoHands::PlayHand() {
  ++hand_;
  std::printf("demo_server: hand %u, dealer seat %u\n", hand_, unsigned{dealer_});
  std::fflush(stdout);
  const testkit::HandPlan plan{.ownSeat = ownSeat_,
                               .dealer = dealer_,
                               .seed = hand_,
                               .turns = kTurns,
                               .stepMs = Scaled(kPlayMs),
                               .answerMs = Scaled(testkit::kOfferSeconds * 1000),
                               .ownOffer = ownOffer_};
  player_ = std::make_unique<testkit::ScriptPlayer>(server_, HandOfTurn(plan, hand_), [this] {
    std::printf("demo_server: hand %u shown down, the next in %d s\n", hand_, kNextHandMs / 1000);
    std::fflush(stdout);
    dealer_ = testkit::NextSeat(dealer_);
    nextHand_.start(Scaled(kNextHandMs));
  });
  player_->Start();
}

void DemoHands::NextHand() {
  for (const QByteArray& robot : robots_) server_.SendFrame(testkit::ReadyMarkFrame(robot));
  PlayHand();
}

int DemoHands::Scaled(int ms) const { return static_cast<int>(std::lround(ms / timeScale_)); }

double TimeScaleFromEnvironment() {
  bool ok = false;
  const double scale = qEnvironmentVariable("MORVAST_TIME_SCALE").toDouble(&ok);
  return ok && std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

}  // namespace demo
