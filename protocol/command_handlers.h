// The handlers of the server commands the dispatcher calls by command number; the login replies and
// the coin commands are in login_replies.h.
//
// Stand-in: built by the command handlers of the hand, settlement, dealer-raise and
// restore commands. Each does nothing yet.
#pragma once

#include "protocol/cmd_info.h"

namespace morvast {

void HandleDeal(CmdInfo& info);
void HandleDiscard(CmdInfo& info);
void HandleDraw(CmdInfo& info);
void HandleOffer(CmdInfo& info);
void HandleOperate(CmdInfo& info);
void HandleSettle(CmdInfo& info);
void HandleShowHand(CmdInfo& info);
void HandleContinue(CmdInfo& info);
void HandleScoreSheet(CmdInfo& info);
void HandleUserLeave(CmdInfo& info);
void HandleGameOver(CmdInfo& info);
void HandleLaZhuang(CmdInfo& info);
void HandleRestoreSeat(CmdInfo& info);
void HandleRestoreHead(CmdInfo& info);

}  // namespace morvast
