// Reading one frame from the receive ring into the command record; the session token is kept here,
// once per frame, as the frame leaves the ring.
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"
#include "wire/cmd_info.h"
#include "wire/msg_frame.h"

namespace morvast {

// Moves one frame from recvBuf into Msg and recvInfo, keeps its session token, appends a command 3
// name to seatNames (table/seat_records.h) and runs the chat receive for command 19. recvRead
// advances by exactly 272 on every path. A run-time error while the frame is handled restores the
// lobby's window and ends the program (ExitCode::DispatchError). False, with nothing read, when no
// whole frame waits.
bool ReceiveMsg();

// The command byte of the next frame in recvBuf, read in place (nothing moves); meaningful while a
// whole frame waits.
std::uint8_t NextFrameCommand();

// The hold's take (protocol/receive/hold.h): moves one frame from recvBuf into `frame` and keeps
// its session token (the token is always that of the newest frame read); the rest of its read waits
// for its turn. False, with nothing read, when no whole frame waits.
bool TakeFrameToHold(MsgFrame& frame);
// A held frame's turn: it becomes Msg and recvInfo, and its seat name or chat line is taken in.
// Errors end the program as in ReceiveMsg.
void ReadHeldFrame(const MsgFrame& frame);

}  // namespace morvast
