// Which self-drawn hands count as a win, by the client's own rule: the concealed tiles with the
// drawn one complete (the test kit's exhaustive answer, both wild tiles standing in for any tile),
// and then a feature (the first turn, no wild tile, a dragon of 1 to 9 in one suit, 捉五, 混吊), or
// the draw after the seat's own kong. A seat that discarded a wild tile wins no more this hand.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "testkit/hands/sample_hands.h"

namespace testkit {

struct WinFeatures {
  bool complete = false;
  bool firstTurn = false;
  bool noWild = false;
  bool dragon = false;
  bool dragonOfWildSuit = false;  // the dragon in the wild tile's suit
  bool zhuoWu = false;
  bool hunDiao = false;

  bool Any() const { return firstTurn || noWild || dragon || zhuoWu || hunDiao; }
};

struct WinQuestion {
  std::vector<std::uint8_t> concealed{};  // without the drawn tile
  std::uint8_t drawn = 0;
  std::uint8_t wild = 0;    // 混
  std::uint8_t turned = 0;  // the tile turned up in the wall, wild as well
  bool firstTurn = false;
  bool afterOwnKong = false;
};

// The complete-hand test the rule stands on: one pair and melds (`pair`), or melds alone.
using HandTest = std::function<bool(const SampleHand& hand, bool pair)>;

// The features in the order the rule looks for them: once one is found the rest are not.
WinFeatures FeaturesOf(const WinQuestion& question, const HandTest& test);
bool AcceptedWin(const WinQuestion& question, const HandTest& test);

}  // namespace testkit
