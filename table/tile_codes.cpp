// Tile codes and their pictures.
#include "table/tile_codes.h"

#include "ground/general.h"

namespace morvast {

namespace {

constexpr int kHonours = 1;
// The suit index 0 holds the two backs after the seven honours.
constexpr int kStandingBackRank = 8;
constexpr int kLyingBackRank = 9;

int SuitBits(std::int16_t code) { return (code >> 4) & 0x0F; }
int Rank(std::int16_t code) { return code & 0x0F; }

}  // namespace

bool IsTileCode(std::int16_t code) {
  // SuitBits drops the bits above the low byte, so without this test 0x111 would pass as 0x11.
  if (code < 0 || code > 0xFF) return false;
  const int suit = SuitBits(code);
  if (suit != 1 && suit != 2 && suit != 4 && suit != 8) return false;
  const int rank = Rank(code);
  // Capping honours at 7 keeps 0x18 and 0x19 from being taken for tiles, since those ranks hold
  // the backs.
  return rank >= 1 && rank <= (suit == kHonours ? 7 : 9);
}

std::optional<std::int16_t> TileFace(TileView view, std::int16_t code) {
  if (!IsTileCode(code)) return std::nullopt;
  // The check above guarantees a single suit bit for BitIndex: 0x45 has bit 4, index 2 and rank 5,
  // so view 1 gives 36 + 18 + 4 = 58.
  return TilePic(view, BitIndex(static_cast<std::uint8_t>(SuitBits(code))), Rank(code));
}

std::int16_t LyingBack(TileView view) { return TilePic(view, 0, kLyingBackRank); }

std::int16_t StandingBack(TileView view) { return TilePic(view, 0, kStandingBackRank); }

std::int16_t StandingFace(TileView view, std::int16_t code) {
  return TileFace(view, code).value_or(StandingBack(view));
}

std::int16_t LyingFace(TileView view, std::int16_t code) {
  return TileFace(view, code).value_or(LyingBack(view));
}

}  // namespace morvast
