#include "protocol/frame_reader.h"

#include "platform/vb/end_program.h"
#include "protocol/chat_receive.h"
#include "protocol/commands.h"
#include "protocol/frame_fields.h"
#include "protocol/session_token.h"
#include "shell/ground/general.h"
#include "shell/ground/rings.h"
#include "table/seat_records.h"

namespace morvast {

MsgFrame Msg;
CmdInfo recvInfo;

namespace {

void AppendSeatName(const CmdInfo& info, const MsgFrame& msg) {
  seatNames(BitIndex(info.Seat)) += ByteText(msg, frame::kSeatName, frame::kSeatNameBytes);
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
