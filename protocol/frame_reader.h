// Reading one frame from the receive ring into the command record.
#pragma once

#include "platform/vb/vb_array.h"
#include "protocol/cmd_info.h"
#include "protocol/msg_frame.h"

namespace morvast {

// The frame last taken from the receive ring and its command record; valid until the next read.
extern MsgFrame Msg;
extern CmdInfo recvInfo;

// Moves one frame from recvBuf into Msg and recvInfo, keeps its session token, appends a command 3
// name to seatNames (table/seat_records.h) and runs the chat receive for command 19. recvRead
// advances by exactly 272 on every path. A run-time error while the frame is handled restores the
// lobby's window and ends the program (ExitCode::DispatchError). False, with nothing read, when no
// whole frame waits.
bool ReceiveMsg();

}  // namespace morvast
