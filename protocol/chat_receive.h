// The chat receive: command 19 is handled completely while the frame reader reads it (plug-in
// messages, chat lines, quick phrases with their voices and bubbles); it may rewrite info.Seat.
#pragma once

#include "protocol/cmd_info.h"
#include "protocol/msg_frame.h"

namespace morvast {

// Stand-in: built by the chat receive. Reads nothing of the frame yet.
void ChatReceive(CmdInfo& info, const MsgFrame& msg);

}  // namespace morvast
