// The seat-wind draw of a new line-up and the compass. Server seat index i (BitIndex of its seat
// code) has the wind 0 南, 1 西, 2 北, 3 东.
#pragma once

#include <cstdint>

namespace morvast {

// Four standing backs tileW(0) x tileH(0) in a row centred on the table area (1024 x scaleX by
// 768 x scaleY), their lower edge on its middle line, on MJ_Image(0..3); after 0.5 s one of them,
// drawn at random, turns to the own wind's standing tile; after another 0.5 s all four are hidden.
// Plays the tile-draw sound first while sound is on. Both waits block the thread: nothing else
// runs meanwhile. A seat index outside 0..3 raises error 9 before anything changes.
void ShowSeatDraw(std::int16_t seatIndex);

// ZhiNan shows the compass turned for the own seat, ResCompass(BitIndex(custom(0).Seat)); an own
// seat code 0 becomes 1 first. Failures are passed over step by step.
void ShowCompass();

}  // namespace morvast
