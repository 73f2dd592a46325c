// The command record of one frame and its conversion to and from the frame header (bytes 2..15).
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"
#include "wire/msg_frame.h"

namespace morvast {

struct CmdInfo {
  std::int16_t Cmd = 0;
  std::uint8_t Byte5 = 0;
  std::uint8_t Seat = 0;  // received: the low 4 bits of byte 6; handlers may turn it into a RelPos
  std::uint8_t Byte7 = 0;
  vb::VbArray<std::int16_t, 0, 3> value;

  bool operator==(const CmdInfo&) const = default;
};

// Reads the header of a received frame: the command from byte 3 only (0..255); the seat from the
// low 4 bits of byte 6; for command 17 each value is the signed 16-bit word, for every other
// command only the word's low byte (0..255).
CmdInfo DecodeCmdInfo(const MsgFrame& msg);

// Writes the header of a frame to send: the command big-endian in bytes 2..3, bytes 5, 6, 7, and
// the four values as 16-bit two's complement, high byte first. Other bytes are left as they are.
void EncodeCmdInfo(const CmdInfo& info, MsgFrame& msg);

// The frame last taken from the receive ring and its command record (the frame reader fills them,
// protocol/receive/frame_reader.h); valid until the next read.
extern MsgFrame Msg;
extern CmdInfo recvInfo;

}  // namespace morvast
