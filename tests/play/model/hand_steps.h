// Server commands as the hand model receives them, for the tests of saveInfo: the own seat is
// kOwn (custom(0).Seat), another seat kOther.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/play/tile_codes.h"
#include "wire/cmd_info.h"

namespace morvast::testing {

inline constexpr std::uint8_t kOwn = 2;
inline constexpr std::uint8_t kOther = 4;

struct Step {
  CmdInfo info;
  Tiles dealt;  // command 1: written into Msg as rank and suit bit
};
using Steps = std::vector<Step>;

Step Command(std::int16_t cmd, std::uint8_t seat, std::int16_t v0 = 0, std::int16_t v1 = 0,
             std::int16_t v2 = 0, std::int16_t v3 = 0);
Step HandStart();
Step WildTiles(std::int32_t hun, std::int32_t fan);
Step Deal(std::uint8_t seat, const Tiles& tiles);
Step Draw(std::uint8_t seat, std::int32_t tile);
Step Discard(std::uint8_t seat, std::int32_t tile);
Step Offer(std::uint8_t seat, std::int16_t mask);
// Command 7 with the tile in value(1), value(2) and value(3).
Step Operate(std::uint8_t seat, std::int16_t op, std::int32_t tile);
Step Dealer(std::uint8_t seat);

// Command 4, the wild tiles 东 and 南, and the own deal of twelve tiles.
Steps Start(const Tiles& dealt);
Steps Then(Steps first, const Steps& next);

// Sets the own seat and an empty, reliable model.
void ResetHandModel();
// Gives each step to saveInfo with myHand and custom(0), in order; value(0) of the last as it left
// it.
std::int16_t Feed(const Steps& steps);

// myHand's entries 0 .. TileNum - 1.
Tiles Entries();
Tiles Concealed(const Tiles& codes);
Tiles LaidOut(const Tiles& codes);

}  // namespace morvast::testing
