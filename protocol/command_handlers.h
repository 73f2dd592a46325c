// The handlers of the server commands the dispatcher calls by command number; the login replies and
// the coin commands are in login_replies.h, the hand's play in play_commands.h and offer.h.
//
// Stand-in: built by the command handlers of the settlement, dealer-raise and restore commands.
// Each does nothing yet.
#pragma once

#include "protocol/cmd_info.h"

namespace morvast {

void HandleSettle(CmdInfo& info);
void HandleContinue(CmdInfo& info);
void HandleScoreSheet(CmdInfo& info);
void HandleLaZhuang(CmdInfo& info);
void HandleRestoreSeat(CmdInfo& info);
void HandleRestoreHead(CmdInfo& info);

}  // namespace morvast
