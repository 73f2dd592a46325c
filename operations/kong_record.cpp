// The kong record.
#include "operations/kong_record.h"

#include "ground/data.h"
#include "table/wall_cursors.h"
#include "wire/operate_codes.h"

namespace morvast {

namespace {

// Writes each kong into its seat's block, whose own count picks the next free pair of rows, while
// one running total over all seats drives the wall shift.
constexpr std::int16_t kKongsPerBlock = 4;

long BlockBase(std::int16_t op) {
  if (op == OpBuGang) return 9;
  return op == OpAnGang ? 18 : 0;
}

}  // namespace

bool IsKong(std::int16_t op) { return op == OpMingGang || op == OpAnGang || op == OpBuGang; }

void RecordKong(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles) {
  const long base = BlockBase(op);
  const std::int16_t tile = op == OpBuGang ? tiles[2] : tiles[1];
  std::int16_t& count = gangRec(rel, base);
  if (count >= 0 && count < kKongsPerBlock) {
    ++count;
    // For an added kong (base 9) with the count just raised to 2, the rank goes to row 12 and the
    // suit to row 13.
    gangRec(rel, base + 2 * count - 1) = static_cast<std::int16_t>(tile & 0x0F);
    gangRec(rel, base + 2 * count) = static_cast<std::int16_t>((tile >> 4) & 0x0F);
  }
  if (gangCount == INT16_MAX) return;
  if (++gangCount % 2 == 0) KongShift();
}

}  // namespace morvast
