// The whisper: a click on another seat's avatar makes the next chat line go to that seat alone.
#pragma once

#include <cstdint>

namespace morvast {

// The avatar Tou(index)'s Click handler.
// Stand-in: built by the chat send. Does nothing yet.
void Tou_Click(std::int16_t index);

}  // namespace morvast
