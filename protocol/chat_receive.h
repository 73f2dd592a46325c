// The chat receive: command 19 is handled completely while the frame reader reads it. A frame
// marked for the prop plug-in goes to it; any other is a chat line: a quick phrase from another
// seat shows that seat's bubble with the phrase and plays its voice, the line is composed
// (whisper form, the own nickname as "你"), filtered, logged in Talk.Text1, put on the ticker and
// blinks the chat button. A line from no seat (the server's) is shown as it came.
#pragma once

#include "wire/cmd_info.h"
#include "wire/msg_frame.h"

namespace morvast {

// info.Seat becomes the sender's RelPos for a line from a seat. A run-time error propagates to the
// frame reader's error exit, except once a phrase from another seat with the own seat known has
// been reached: from there on every failing step is passed over.
void ChatReceive(CmdInfo& info, const MsgFrame& msg);

}  // namespace morvast
