// The demo table's hands: played one after another on the server's newest link at a person's
// pace, each from its dealer message to the showdown with the dealer-raise round before the deal,
// in turn the own seat's melds (offered to the client, laid out as it claims them), the other
// seats' melds and a hand of draws and discards only. 3 s after the last revealed tile the
// settlement (9 and 17, four frames each, printed) and the call to continue (16 ContinueAsk), then
// the robots' ready marks; the next hand, with the deal passed to the next seat, once the client
// has sent its Ready (16 ContinueReady) or, without it, when the table's wait for it has run out.
// Every pause runs `timeScale` times faster.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "testkit/server/fake_server.h"
#include "testkit/server/hand_script.h"
#include "testkit/server/play_frames.h"
#include "tools/demo/demo_settlement.h"

namespace demo {

struct DemoTable {
  std::uint8_t ownSeat = 4;
  std::vector<QByteArray> robots;  // the other players' accounts
  Levels levels;                   // every seat's level title
  // The own turn's offer: kPass, or kWorkOutTheTurn in a room with the client's hand model.
  std::uint8_t ownOffer = testkit::kPass;
  // The longest wait for the client's Ready, in seconds before the time scale; 0: no end.
  int readyWaitSeconds = 15;
};

class DemoHands {
 public:
  // The server must outlive the hands.
  DemoHands(testkit::FakeServer& server, DemoTable table, double timeScale);
  // Starts the first hand with `dealer` dealing; the hands go on until the program ends.
  void Start(std::uint8_t dealer);

 private:
  void PlayHand();
  void Settle();
  void AwaitReady();
  void NextHand();
  std::uint8_t Winner() const;
  int Scaled(int ms) const;

  testkit::FakeServer& server_;
  DemoTable table_;
  double timeScale_;
  std::uint8_t dealer_ = 0;
  unsigned hand_ = 0;
  std::unique_ptr<testkit::ScriptPlayer> player_;
  QTimer settle_;
  QTimer readyPoll_;
  QElapsedTimer readyWaited_;
  std::size_t readyFrom_ = 0;
};

// $MORVAST_TIME_SCALE as the client reads it: a positive number, anything else 1.
double TimeScaleFromEnvironment();

}  // namespace demo
