/*
 * Takes frames from the receive ring and turns them into the shared Msg and recvInfo, either in
 * one go or in two halves, taking a frame to hold and reading it later. Seat names and chat lines
 * are handled during the read itself. An error in any of these steps ends in the dispatcher's
 * error exit.
 */
#include "protocol/frame_reader.h"

#include "platform/vb/end_program.h"
#include "protocol/chat_receive.h"
#include "protocol/wire/commands.h"
#include "protocol/wire/frame_fields.h"
#include "protocol/wire/session_token.h"
#include "shell/ground/general.h"
#include "shell/ground/lobby_door.h"
#include "shell/ground/rings.h"
#include "table/seat_records.h"

namespace morvast {

namespace {

void AppendSeatName(const CmdInfo& info, const MsgFrame& msg) {
  // Appended, so a name may arrive in several frames.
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

}  // namespace

bool ReceiveMsg() {
  return EndOnError(vb::ExitCode::DispatchError, [] {
    if (!TakeReceivedFrame(Msg)) return false;
    recvInfo = DecodeCmdInfo(Msg);
    KeepSessionToken(Msg);
    RunReadSteps();
    return true;
  });
}

// Msg and recvInfo stay untouched, but the session token is kept on arrival.
bool TakeFrameToHold(MsgFrame& frame) {
  return EndOnError(vb::ExitCode::DispatchError, [&] {
    if (!TakeReceivedFrame(frame)) return false;
    KeepSessionToken(frame);
    return true;
  });
}

// Does not keep the token again, since a newer frame may have replaced it meanwhile.
void ReadHeldFrame(const MsgFrame& frame) {
  EndOnError(vb::ExitCode::DispatchError, [&] {
    Msg = frame;
    recvInfo = DecodeCmdInfo(Msg);
    RunReadSteps();
  });
}

}  // namespace morvast
