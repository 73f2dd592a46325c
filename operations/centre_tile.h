// The tile in the centre of the table: where a discard is shown until the next draw files it.
#pragma once

#include <cstdint>

#include "platform/ui/image.h"

namespace morvast {

// Moves the image so that a tile of its present size would stand centred on the table area
// (1024 x 768 times the scale), then gives it the size width x height; the corner keeps its
// fractions.
void PutInCentre(ui::Image& image, std::int16_t width, std::int16_t height);

// Shows the own concealed tile of `slot` as the own discard: face up in the centre at the centre
// size, behind every other picture, outImage with outSeat 0; the later tiles move up one slot into
// their places on the hand line, and the rest of the hand is sorted (HandNum one less). Sends
// nothing. tileW(0) and tileH(0) hold the hand size afterwards.
void ShowOwnDiscard(long slot);

}  // namespace morvast
