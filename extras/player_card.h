// The player card Information, shown while the mouse is over a seat's avatar.
#pragma once

#include <cstdint>

namespace morvast {

// The avatar Tou(index)'s MouseMove handler.
// Stand-in: built by the player card. Does nothing yet.
void Tou_MouseMove(std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y);

}  // namespace morvast
