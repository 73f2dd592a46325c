// The discard rows (rivers) of the four seats: where the next draw files the tile lying in the
// centre, eight to a row, and the order in which the overlapping tiles stack.
#pragma once

#include <cstdint>

namespace morvast {

// The filing step that opens every draw: the tile in the centre (outImage, from outSeat) goes into
// its owner's rows unless a kong took it (outClaimed) or there is none; an own discard only when
// the right-hand seat draws. A single draw (count 1) first blocks the window thread for 0.4 s,
// whether or not it then files. A filed tile blinks three times (blinkCount 3).
void FileCentreTile(std::uint8_t drawingSeat, std::int16_t count);

// Moves MJ_Image(image) to the next place of the rows of the seat at p (RelPos) at the river size,
// stacks it, and advances the place; a ninth tile opens the next row. On return tileW(p) and
// tileH(p) hold the seat's hand size.
void FileDiscard(std::uint8_t p, std::int16_t image);

// Brings the right-hand seat's listed tiles to the front so that the earlier tiles of a row cover
// the later ones and each row covers the one before it.
void RestackRightRows();

}  // namespace morvast
