// The demo table's hands: played one after another on the server's newest link at a person's
// pace, each from its dealer message to the showdown, in turn the own seat's melds, the other
// seats' melds and a hand of draws and discards only. 5 s after the last revealed tile the robots
// mark themselves ready, which resets the client's table, and the next hand starts with the deal
// passed to the next seat. Every pause runs `timeScale` times faster.
#pragma once

#include <QByteArray>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "testkit/server/fake_server.h"
#include "testkit/server/hand_script.h"

namespace demo {

class DemoHands {
 public:
  // The server must outlive the hands; `robots` are the other players' accounts; `ownOffer` the
  // own turn's offer (kPass, or kWorkOutTheTurn in a room with the client's hand model).
  DemoHands(testkit::FakeServer& server, std::uint8_t ownSeat, std::vector<QByteArray> robots,
            double timeScale, std::uint8_t ownOffer);
  // Starts the first hand with `dealer` dealing; the hands go on until the program ends.
  void Start(std::uint8_t dealer);

 private:
  void PlayHand();
  void NextHand();
  int Scaled(int ms) const;

  testkit::FakeServer& server_;
  std::uint8_t ownSeat_;
  std::vector<QByteArray> robots_;
  double timeScale_;
  std::uint8_t ownOffer_;
  std::uint8_t dealer_ = 0;
  unsigned hand_ = 0;
  std::unique_ptr<testkit::ScriptPlayer> player_;
  QTimer nextHand_;
};

// $MORVAST_TIME_SCALE as the client reads it: a positive number, anything else 1.
double TimeScaleFromEnvironment();

}  // namespace demo
