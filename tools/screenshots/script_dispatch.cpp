// A hand script through the dispatcher.
#include "tools/screenshots/script_dispatch.h"

#include <algorithm>

#include "protocol/dispatcher.h"
#include "protocol/frame_reader.h"
#include "shell/ground/data.h"
#include "table/seat_records.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/walked_client.h"
#include "tools/screenshots/table_startup.h"

namespace morvast {

namespace {

constexpr std::uint8_t kOwnSeat = 4;
constexpr std::uint8_t kRightSeat = 8;
constexpr std::uint8_t kLeftSeat = 2;
constexpr int kRounds = 9;
constexpr std::uint8_t kPengOrPass = 8 + 1;
constexpr std::uint8_t kOfferSeconds = 15;
const testkit::HandPlan kOwnDeal{.ownSeat = kOwnSeat, .dealer = kOwnSeat, .seed = 3};

// Puts seats 4, 2, 1, 8 at positions 0 to 3. It runs before a script is dispatched, so that the
// own position holds the seat kOwnDeal deals for.
void SeatAtCodeFour(MainFormWindow& f) {
  const std::uint8_t seats[] = {kOwnSeat, kLeftSeat, 1, kRightSeat};
  for (long pos = 0; pos <= 3; ++pos) custom(pos).Seat = seats[pos];
  loggedIn = -1;
  ShowTableLabels(f);
}

}  // namespace

// Encodes each frame to bytes and decodes it again, so the handlers get the record a received
// frame would give. Msg and recvInfo are overwritten by every frame.
void DispatchScript(const testkit::HandScript& script, bool ownClaims) {
  testkit::WalkedClient(kOwnSeat, ownClaims, false)
      .Walk(script, [](const testkit::ServerFrame& frame) {
        const QByteArray bytes = frame.Encode();
        // The copy checks no size: the encoded frame has to fit in Msg. It comes before the
        // decoding, which reads Msg.
        std::copy(bytes.begin(), bytes.end(), Msg.data());
        recvInfo = DecodeCmdInfo(Msg);
        ProcessCmd(recvInfo);
      });
}

void ShowDealtHand(MainFormWindow& f) {
  SeatAtCodeFour(f);
  DispatchScript(testkit::HandBuilder(kOwnDeal).Open().Script());
}

void ShowMidHand(MainFormWindow& f) {
  SeatAtCodeFour(f);
  testkit::HandBuilder hand(kOwnDeal);
  hand.Open();
  // Rounds from the own seat: 4, 8, 1, 2; the right seat takes a second turn in all but the last.
  for (int round = 0; round < kRounds; ++round) {
    hand.Turn(kOwnSeat).Turn(kRightSeat);
    // Eight rounds of five turns and a last one of four make 44 turns.
    if (round + 1 < kRounds) hand.Turn(kRightSeat);
    hand.Turn(1).Turn(kLeftSeat);
  }
  testkit::HandScript script = hand.Script();
  // Added to the finished script, so the offer follows the left seat's last turn and nothing
  // scripted comes after it.
  script.Send(testkit::OfferFrame(kOwnSeat, kPengOrPass, kOfferSeconds));
  DispatchScript(script);
}

void ShowMelds(MainFormWindow& f) {
  SeatAtCodeFour(f);
  testkit::HandBuilder hand(kOwnDeal);
  DispatchScript(testkit::OwnMelds(hand).Script(), true);
}

}  // namespace morvast
