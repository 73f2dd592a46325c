// The 272 bytes of one frame between the client and the game server, both directions, as the rings
// and module Data hold them. Their layout is the wire's (wire/msg_frame.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

// Bytes 0..271 as on the wire; every index is checked (error 9 outside).
using MsgFrame = vb::VbArray<std::uint8_t, 0, 271>;

namespace frame {
inline constexpr std::size_t kSize = 272;
}  // namespace frame

}  // namespace morvast
