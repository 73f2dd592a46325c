/*
 * Converts between the count array of the meld search, which has gaps between its suits, and the
 * test kit's gapless list of kinds. CountIndex and KindCode together link the two orders.
 */
#include "tests/play/model/counts.h"

namespace morvast::testing {
namespace {

int PositionOfKind(int kind) { return CountIndex(testkit::KindCode(kind)); }

}  // namespace

TileCount CountsOf(const Tiles& codes) {
  TileCount counts;
  for (std::int32_t code : codes) ++counts(CountIndex(code));
  return counts;
}

TileCount CountsOfHand(const testkit::SampleHand& hand) {
  TileCount counts;
  for (int kind = 0; kind < testkit::kKinds; ++kind)
    counts(PositionOfKind(kind)) = hand.counts[kind];
  return counts;
}

std::optional<ExportedCounts> Exported(const TileCount& counts) {
  ExportedCounts kinds{};
  TileCount rest = counts;
  // Position 0 belongs to no kind, so a value there must not be taken for a tile in a gap.
  rest(0) = 0;
  for (int kind = 0; kind < testkit::kKinds; ++kind) {
    const std::int32_t count = counts(PositionOfKind(kind));
    if (count < 0 || count > 255) return std::nullopt;
    kinds[kind] = static_cast<unsigned char>(count);
    rest(PositionOfKind(kind)) = 0;
  }
  for (std::int32_t gap : rest) {
    if (gap != 0) return std::nullopt;
  }
  return kinds;
}

}  // namespace morvast::testing
