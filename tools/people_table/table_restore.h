// The table restore a client gets after its reconnect, from the hand as the table holds it: the
// header (the dealer, the tile of the second laid-aside column, the turned-up tile) and one seat
// frame per seat, with the seat's melds laid out, its concealed tiles, its discards still in its
// river, the tiles drawn from the wall's front since the hand start and 135 less those drawn from
// its end. The other seats' concealed tiles, which the client shows face down, go as one stand-in
// tile each, so that the restore tells no client another's hand.
// The client reads a laid-out 红中 as laid aside in its first column and a laid-out tile equal to
// the header's tile as laid aside in its second, and splits the rest into melds. The table lays
// nothing aside and melds no 红中, so the header names 红中: no laid-out tile reaches the second
// column, and every meld, those of the wild tiles too, reads back as a meld (but for three equal
// chis, which read back as the pengs of the same tiles: the entries carry no meld boundaries).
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
