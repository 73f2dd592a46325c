// Count arrays for the tests of the hand analysis: from TileCodes, from sample hands, and in the
// exported interface's order.
#pragma once

#include <array>
#include <optional>

#include "play/model/meld_search.h"
#include "testkit/hands/sample_hands.h"
#include "tests/play/tile_codes.h"

namespace morvast::testing {

using ExportedCounts = std::array<unsigned char, testkit::kKinds>;

// Every code counted once at its CountIndex; position 0 stays 0.
TileCount CountsOf(const Tiles& codes);
TileCount CountsOfHand(const testkit::SampleHand& hand);
// The counts in the exported order (条1-9, 万1-9, 筒1-9, honours); nullopt when a gap holds a
// tile or a count does not fit a byte.
std::optional<ExportedCounts> Exported(const TileCount& counts);

}  // namespace morvast::testing
