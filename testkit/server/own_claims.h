// The melds the own seat can claim, as the server offers them and the client's reply names them:
// the operation and the reply's three tiles (chi the two hand tiles, lower rank first, then the
// discard; peng and the exposed and concealed kong the tile three times; the added kong its tile
// last), and the tiles the meld takes from the hand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "testkit/server/frame.h"

namespace testkit {

struct OwnMeld {
  std::uint8_t op = 0;
  std::array<std::uint8_t, 3> tiles{};
  std::vector<std::uint8_t> taken;
  bool operator==(const OwnMeld&) const = default;
};

// The claims of another seat's discard: the exposed kong (three copies held), the peng (two) and,
// when `chi` (the discarder is the own seat's left), each pair that makes a run with it, in the
// order the client's chooser lists them.
std::vector<OwnMeld> DiscardClaims(const std::vector<std::uint8_t>& hand, std::uint8_t discard,
                                   bool chi);
// The kongs of the own turn: concealed (four copies held), then added on a laid-out peng.
std::vector<OwnMeld> TurnKongs(const std::vector<std::uint8_t>& hand,
                               const std::vector<std::uint8_t>& pengs);
// The offer of the claims: their operations and the pass.
std::uint8_t OfferMask(const std::vector<OwnMeld>& claims);
// The claim the reply (command 7) names, when it is one of `claims`: its operation and its three
// tiles' low bytes.
std::optional<OwnMeld> ClaimOf(const std::vector<OwnMeld>& claims, const ClientFrame& reply);

}  // namespace testkit
