/*
 * Converts between a frame's header bytes and its command record, and defines the shared frame and
 * record. The two directions are not exact mirrors: decoding drops the command's high byte, the
 * seat's high bits and, for most commands, the values' high bytes.
 */
#include "wire/cmd_info.h"

#include "wire/commands.h"

namespace morvast {

MsgFrame Msg;
CmdInfo recvInfo;

CmdInfo DecodeCmdInfo(const MsgFrame& msg) {
  CmdInfo info;
  info.Cmd = msg(frame::kCommandLow);
  info.Byte5 = msg(frame::kByte5);
  info.Seat = msg(frame::kSeat) & frame::kSeatMask;
  info.Byte7 = msg(frame::kByte7);
  const bool isSigned = info.Cmd == CmdScoreSheet;
  for (long i = 0; i < frame::kValueCount; ++i) {
    const std::uint8_t high = msg(ValueHigh(i));
    const std::uint8_t low = msg(ValueLow(i));
    // The bytes FF FE give -2 in a score sheet and 254 in any other command.
    info.value(i) = isSigned
                        ? static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low))
                        : static_cast<std::int16_t>(low);
  }
  return info;
}

void EncodeCmdInfo(const CmdInfo& info, MsgFrame& msg) {
  const auto cmd = static_cast<std::uint16_t>(info.Cmd);
  msg(frame::kCommandHigh) = static_cast<std::uint8_t>(cmd >> 8);
  msg(frame::kCommandLow) = static_cast<std::uint8_t>(cmd & 0xFF);
  msg(frame::kByte5) = info.Byte5;
  // Written whole, while decoding masks it: 0x14 would come back as 4.
  msg(frame::kSeat) = info.Seat;
  msg(frame::kByte7) = info.Byte7;
  for (long i = 0; i < frame::kValueCount; ++i) {
    const auto word = static_cast<std::uint16_t>(info.value(i));
    msg(ValueHigh(i)) = static_cast<std::uint8_t>(word >> 8);
    msg(ValueLow(i)) = static_cast<std::uint8_t>(word & 0xFF);
  }
}

}  // namespace morvast
