#include "protocol/frame_reader.h"

#include "platform/vb/end_program.h"
#include "protocol/chat_receive.h"
#include "protocol/commands.h"
#include "protocol/session_token.h"
#include "shell/ground/general.h"
#include "shell/ground/rings.h"
#include "table/seat_records.h"

namespace morvast {

MsgFrame Msg;
CmdInfo recvInfo;

namespace {

// Bytes 16..31: one character per byte, up to the first zero byte.
void AppendSeatName(const CmdInfo& info, const MsgFrame& msg) {
  QString name;
  for (long i = frame::kSeatName; i < frame::kSeatName + frame::kSeatNameBytes; ++i) {
    const std::uint8_t byte = msg(i);
    if (byte == 0) break;
    name += QChar(byte);
  }
  seatNames(BitIndex(info.Seat)) += name;
}

void HandleFrame() {
  recvInfo = DecodeCmdInfo(Msg);
  KeepSessionToken(Msg);
  if (recvInfo.Cmd == CmdSeatName) {
    AppendSeatName(recvInfo, Msg);
  } else if (recvInfo.Cmd == CmdChat) {
    ChatReceive(recvInfo, Msg);
  }
}

}  // namespace

bool ReceiveMsg() {
  try {
    if (!TakeReceivedFrame(Msg)) return false;
    HandleFrame();
  } catch (const vb::ProgramEnded&) {
    throw;
  } catch (...) {
    RestoreLobbyAndEnd(vb::ExitCode::DispatchError);
  }
  return true;
}

}  // namespace morvast
