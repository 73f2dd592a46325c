// Procedures of the module General that draw a tile picture and find the own hand's slots.
#pragma once

#include <cstdint>

namespace morvast {

// Hides MJ_Image(imageIndex), loads the tile picture ResTile(picIndex) (a TilePic, 0..179) into it
// and shows it again, also when the load failed (the old picture then stays). An index outside
// MJ_Image or outside 0..179 raises run-time error 9 to the caller before anything changes.
void SetTilePicture(int16_t imageIndex, int16_t picIndex);

// Puts the concealed tiles of a seat into the table's order and redraws them (ArrangeHand,
// table/hand_order.h).
void SortHand(uint8_t position, int16_t count);

// Flag: one of the own concealed slots, custom(0).Slot(HandStart .. HandStart + HandNum - 1), shows
// the image. Slots outside 0..17 are never looked at, whatever HandStart and HandNum hold.
int16_t IsHandImage(int16_t imageIndex);

// The first such slot, or -1.
int16_t FindHandSlot(int16_t imageIndex);

}  // namespace morvast
