// The dispatcher: the single entry point of every server command the receive road reads.
// Never re-entered: the tick's run is paused while it runs, even when a handler waits.
#pragma once

#include "wire/cmd_info.h"

namespace morvast {

// Handles the command of the frame in Msg (its session token the frame reader kept): feeds the hand
// model while localOpMode is set, runs the handler of its number, and hands numbers without one to
// the prop plug-in while it runs. A run-time error in any of these restores the lobby's window and
// ends the program (ExitCode::DispatchError).
void ProcessCmd(CmdInfo& info);

}  // namespace morvast
