// The table restore a client gets after its reconnect, from the hand as the table holds it: the
// header (the dealer, the wild tile as the tile laid aside, the turned-up tile) and one seat frame
// per seat, with the seat's melds laid out, its concealed tiles, its discards still in its river,
// the tiles drawn from the wall's front since the hand start and 135 less those drawn from its
// end. The other seats' concealed tiles, which the client shows face down, go as one stand-in tile
// each, so that the restore tells no client another's hand.
#pragma once

#include <cstdint>
#include <vector>

#include "testkit/server/frame.h"
#include "testkit/table/table.h"

namespace testkit {

std::vector<ServerFrame> RestoreFrames(const Table& table, std::uint8_t viewer);

// A meld's tiles as the restore lays them out: a chi's run, a peng's three, a kong's four.
std::vector<std::uint8_t> MeldTiles(const Meld& meld);

}  // namespace testkit
