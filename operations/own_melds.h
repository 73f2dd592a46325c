// The own seat's melds (custom(0)): the staged meld slots Slot(MeldEnd - 2 .. MeldEnd) laid out
// at the meld places left of the own hand, then the hand closed up by whole-slot copies so that
// the remaining concealed tiles fill consecutive slots in their old order, each image moved with
// its record. The counters HandNum, HandStart and MeldEnd are not changed here. No handling of
// their own: failures reach the caller. tileW(0), tileH(0) are the hand size on return.
#pragma once

#include <cstdint>

#include "operations/announced_tiles.h"

namespace morvast {

// The chi of hand slots a < b and the discard staged in the meld slots.
void ShowMyChi(long a, long b, const AnnouncedTiles& tiles);
// The peng of the pair of tiles[0] (found again in the hand) and the discard.
void ShowMyPeng(const AnnouncedTiles& tiles);
// The exposed kong of the three hand slots from a, with the discard outImage on top.
void ShowMyMingGang(long a, const AnnouncedTiles& tiles);
// The concealed kong of the four hand slots from a: three face down, the fourth on top face up.
void ShowMyAnGang(long a, const AnnouncedTiles& tiles);
// The added tile of hand slot a becomes the tile open for claims (outImage, outTile); the tiles
// after it close the gap.
void TakeFromMyHand(long a);

// Where a meld tile of own slot k stands: HandX + (k + 1) * (meld width - 2 * scaleX).
double OwnMeldLeft(long k);
// How far a kong's fourth tile lies above the hand line (18 * scaleY).
double OwnKongLift();

}  // namespace morvast
