// Module Data: the game state shared by every module for the whole run.
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

// Each relative position's wealth value from the player records; 0 for an empty seat.
extern vb::VbArray<int32_t, 0, 3> wealth;

}  // namespace morvast
