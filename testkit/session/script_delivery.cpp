// A hand script delivered in process.
#include "testkit/session/script_delivery.h"

#include "testkit/server/play_frames.h"
#include "testkit/server/walked_client.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"
#include "testkit/session/table_startup.h"
#include "testkit/table/line_up.h"

namespace morvast::testing {

namespace {

constexpr std::uint8_t kOwnSeat = 4;
constexpr std::uint8_t kRightSeat = 8;
constexpr std::uint8_t kLeftSeat = 2;
constexpr int kRounds = 9;
constexpr std::uint8_t kPengOrPass = 8 + 1;
constexpr std::uint8_t kOfferSeconds = 15;
const testkit::HandPlan kOwnDeal{.ownSeat = kOwnSeat, .dealer = kOwnSeat, .seed = 3};

// The line-up a table sends between hands, the own account at seat code 4: it draws the own
// seat's wind and turns the compass to it.
void SendLineUp() {
  testkit::LineUp players;
  for (std::size_t i = 0; i < players.size(); ++i) {
    players[i].account = "player" + QByteArray::number(static_cast<int>(i) + 1);
    players[i].nickname = players[i].account;
    players[i].face = (i % 2 == 0 ? "m" : "w") + QByteArray::number(static_cast<int>(i) + 1);
  }
  for (const testkit::ServerFrame& frame : testkit::LineUpFrames(players, kOwnSeat)) Deliver(frame);
}

void SeatWithLabels(MainFormWindow& f) {
  SeatAtCodeFour();
  SendLineUp();
  ShowTableLabels(f);
}

}  // namespace

void DeliverScript(const testkit::HandScript& script, bool ownClaims) {
  testkit::WalkedClient(kOwnSeat, ownClaims, false)
      .Walk(script, [](const testkit::ServerFrame& frame) { Deliver(frame); });
}

void ShowDealtHand(MainFormWindow& f) {
  SeatWithLabels(f);
  DeliverScript(testkit::HandBuilder(kOwnDeal).Open().Script());
}

void ShowMidHand(MainFormWindow& f) {
  SeatWithLabels(f);
  testkit::HandBuilder hand(kOwnDeal);
  hand.Open();
  // Rounds from the own seat: 4, 8, 1, 2; the right seat takes a second turn in all but the last.
  for (int round = 0; round < kRounds; ++round) {
    hand.Turn(kOwnSeat).Turn(kRightSeat);
    if (round + 1 < kRounds) hand.Turn(kRightSeat);
    hand.Turn(1).Turn(kLeftSeat);
  }
  testkit::HandScript script = hand.Script();
  script.Send(testkit::OfferFrame(kOwnSeat, kPengOrPass, kOfferSeconds));
  DeliverScript(script);
}

void ShowMelds(MainFormWindow& f) {
  SeatWithLabels(f);
  testkit::HandBuilder hand(kOwnDeal);
  DeliverScript(testkit::OwnMelds(hand).Script(), true);
}

}  // namespace morvast::testing
