// The table restore after a reconnect (commands 40 and 41).
//
// Stand-in: built by the table restore. Each does nothing yet.
#pragma once

#include "protocol/cmd_info.h"

namespace morvast {

void HandleRestoreSeat(CmdInfo& info);
void HandleRestoreHead(CmdInfo& info);

}  // namespace morvast
