#include "protocol/receive/frame_reader.h"

#include "ground/general.h"
#include "ground/lobby_door.h"
#include "ground/rings.h"
#include "platform/vb/end_program.h"
#include "protocol/chat_receive.h"
#include "protocol/receive/command_note.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/frame_fields.h"
#include "wire/session_token.h"

namespace morvast {

namespace {

void AppendSeatName(const CmdInfo& info, const MsgFrame& msg) {
  seatNames(BitIndex(info.Seat)) += ByteText(msg, frame::kSeatName, frame::kSeatNameBytes);
}

// The steps of a read that belong to the frame's turn: a command 3's seat name, a chat line.
void RunReadSteps() {
  if (recvInfo.Cmd == CmdSeatName) {
    AppendSeatName(recvInfo, Msg);
  } else if (recvInfo.Cmd == CmdChat) {
    ChatReceive(recvInfo, Msg);
  }
}

// The read of the frame in Msg, naming its command: `keep` (the token), then the read steps.
template <typename Keep>
void ReadMsg(Keep&& keep) {
  const CommandNote note(Msg(frame::kCommandLow));
  const char* origin = Msg(frame::kCommandLow) == CmdChat ? "ChatReceive" : "ReceiveMsg";
  EndOnError(vb::ExitCode::DispatchError, origin, [&] {
    recvInfo = DecodeCmdInfo(Msg);
    keep();
    RunReadSteps();
  });
}

}  // namespace

bool ReceiveMsg() {
  if (!EndOnError(vb::ExitCode::DispatchError, "ReceiveMsg", [] { return TakeReceivedFrame(Msg); }))
    return false;
  ReadMsg([] { KeepSessionToken(Msg); });
  return true;
}

std::uint8_t NextFrameCommand() { return RecvFrameByte(frame::kCommandLow); }

bool TakeFrameToHold(MsgFrame& frame) {
  return EndOnError(vb::ExitCode::DispatchError, "TakeFrameToHold", [&] {
    if (!TakeReceivedFrame(frame)) return false;
    KeepSessionToken(frame);
    return true;
  });
}

void ReadHeldFrame(const MsgFrame& frame) {
  Msg = frame;
  ReadMsg([] {});
}

}  // namespace morvast
