// Hand-over frames (command 16) for the in-process tests: the kind in value(3), byte 6 the seat
// mask, the low bytes of words 1 and 2, the frame's bytes from 16 or 268.
#pragma once

#include <cstdint>

#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"
#include "wire/msg_frame.h"

namespace morvast::testing {

inline MsgFrame HandOverFrame(std::int16_t kind, std::uint8_t seat = 0, std::uint8_t byte11 = 0,
                              std::uint8_t byte13 = 0) {
  MsgFrame frame = ServerFrame(CmdContinue, seat);
  frame(ValueLow(1)) = byte11;
  frame(ValueLow(2)) = byte13;
  frame(ValueLow(3)) = static_cast<std::uint8_t>(kind);
  return frame;
}

// Four bytes little-endian from `first`.
inline void PutUint32(MsgFrame& frame, long first, std::uint32_t value) {
  for (long i = 0; i < 4; ++i) frame(first + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace morvast::testing
