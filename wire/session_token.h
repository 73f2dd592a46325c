// The session token: two bytes the server hands out at bytes 260..261 and the client echoes.
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"
#include "wire/msg_frame.h"

namespace morvast {

// Both 0 at start; the token of the last server frame read, command 29 excepted.
extern vb::VbArray<std::uint8_t, 0, 1> sessionToken;

// Takes the token from a received frame unless its byte 3 is 29 (the reconnect reply, whose bytes
// 260..261 are not a token).
void KeepSessionToken(const MsgFrame& msg);

// Writes the current token into bytes 260..261 of a frame to send.
void StampSessionToken(MsgFrame& msg);

}  // namespace morvast
