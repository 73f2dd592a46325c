// The local model of the own hand (myHand), kept by saveInfo in the room that leaves the own
// turn's operations to the client. One model for the whole run; only the window thread touches it.
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

// TileWord tags (bits 12..15); the TileCode is the low 8 bits.
inline constexpr std::int32_t kConcealedTag = 0x1000;
inline constexpr std::int32_t kLaidOutTag = 0x2000;
constexpr std::int32_t TileTag(std::int32_t word) { return word & 0xF000; }
constexpr std::int32_t TileCodeOf(std::int32_t word) { return word & 0xFF; }

inline constexpr long kHandEntries = 30;
inline constexpr long kHandPengs = 4;

// Flags are 0 or -1.
struct HandInfo {
  // The own tiles as TileWords in order of arrival: concealed, or laid out in a peng or kong.
  // Entries 0 .. TileNum - 1 are in use, the rest 0; a removed entry takes the last one's place.
  vb::VbArray<std::int32_t, 0, kHandEntries - 1> Tile;
  std::int16_t TileNum = 0;
  vb::VbArray<std::int32_t, 0, kHandPengs - 1> Peng;  // TileCodes of this hand's pengs, in order
  std::int32_t LastPeng = 0;   // TileCode of the latest peng; 0 after every own discard
  std::int16_t JustPeng = 0;   // right after an own peng, until the own discard
  std::int16_t PengNum = 0;    // pengs made this hand (the next index into Peng)
  std::int16_t JustDraw = 0;   // after an own draw, until the next operation code
  std::int16_t HunOut = 0;     // a wild tile was discarded: no win for the rest of the hand
  std::int16_t FirstTurn = 0;  // from the reset until the first operation code of the own seat
  std::int16_t JustGang = 0;   // after an own kong, until the next operation code
  std::int32_t Hun1 = 0;       // TileCode of the wild tile
  std::int32_t Hun2 = 0;       // TileCode of the tile turned up in the wall, a second wild tile
  std::int32_t CurTile = 0;    // TileWord of the latest own draw; the tile under test meanwhile

  bool operator==(const HandInfo&) const = default;
};

extern HandInfo myHand;
// False from a command the model could not take (a 31st entry, a fifth peng) until the next hand
// start; meanwhile the model offers nothing but the pass.
extern bool myHandReliable;

// Empties the model; FirstTurn := -1.
void ClearInfo(HandInfo& hand);

// The concealed entries whose TileCode is that of `tile` (a TileWord or TileCode).
std::int16_t CountTile(const HandInfo& hand, std::int32_t tile);

}  // namespace morvast
