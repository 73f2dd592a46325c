// One stay of the client at the demo table, from its login on, as a script for the fake server:
// the seating frames, the robots' ready marks (23) and the call to continue (16 ContinueAsk); on
// the client's Ready (16 ContinueReady) a hand at the rules table with three robots
// (testkit/table), its dealer-raise round before the deal and its settlement printed, then the
// robots' ready marks and, on the next Ready, the next hand, dealt as the settlement says. Robot
// moves come once a second, the client's answers and its Ready are awaited as AnswerWaitMs and
// ReadyWaitMs say, every pause but the link's lag `timeScale` times faster. After `hands` hands the
// client's next Ready is answered by the game over (22). Without a Ready within the table's wait
// the next hand comes all the same; a leave frame (16 ContinueLeave) in its place ends the script.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "testkit/server/hand_script.h"

namespace demo {

struct SessionOptions {
  std::uint64_t seed = 1;
  int hands = 0;  // 0: no end
  bool localModel = false;
  int readyWaitSeconds = 15;  // at least the client's ready countdown; 0: until the Ready comes
  double timeScale = 1;
};

// The demo tables' pace in real milliseconds: a robot's move, the longest wait for a client's
// answer to an offer, and for its Ready after the call to continue (0: until it comes). Each wait
// is at least the client's own countdown for it, counted in the client's seconds, which run late,
// and the link's lag, so that a person at the keyboard is never played for.
int MoveMs(double timeScale);
int AnswerWaitMs(double timeScale);
int ReadyWaitMs(const SessionOptions& options);

testkit::HandScript SessionScript(const QByteArray& account, const SessionOptions& options);

}  // namespace demo
