// A robot player: a small deterministic strategy under its seed. It takes every win it may, every
// kong, a peng of a pair and a chi of two tiles that pair with nothing else (a claim that brings
// the hand nearer to complete); otherwise it discards its least connected tile (wild tiles last),
// the seed breaking ties. Now and then it says a built-in quick phrase.
#pragma once

#include <cstdint>
#include <optional>

#include "testkit/hands/sample_hands.h"
#include "testkit/table/table.h"

namespace testkit {

// The seed of the robot at `seat` of a table played under `tableSeed`.
std::uint64_t RobotSeed(std::uint64_t tableSeed, std::uint8_t seat);

class Robot {
 public:
  explicit Robot(std::uint64_t seed) : rng_(seed) {}
  // One of the table's options for the seat, which must have one.
  Action Choose(const Table& table, std::uint8_t seat);
  // About one call in twelve: a quick phrase's code (1..11) and its voice variant (0..2).
  struct Phrase {
    int code = 0;
    int variant = 0;
  };
  std::optional<Phrase> Chatter();

 private:
  Action Discard(const Table& table, std::uint8_t seat);

  HandRng rng_;
};

}  // namespace testkit
