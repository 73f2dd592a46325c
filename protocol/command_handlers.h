// The handlers of the server commands that later parts of the protocol implement; each does nothing
// yet. The dispatcher calls them by command number; the login replies are in login_replies.h.
#pragma once

#include "protocol/cmd_info.h"

namespace morvast {

void HandleDeal(CmdInfo& info);
void HandleDiscard(CmdInfo& info);
void HandleSeatName(CmdInfo& info);
void HandleHandStart(CmdInfo& info);
void HandleDraw(CmdInfo& info);
void HandleOffer(CmdInfo& info);
void HandleOperate(CmdInfo& info);
void HandleSettle(CmdInfo& info);
void HandleWildTile(CmdInfo& info);
void HandleShowHand(CmdInfo& info);
void HandleContinue(CmdInfo& info);
void HandleScoreSheet(CmdInfo& info);
void HandleUserInfo(CmdInfo& info);
void HandleUserLeave(CmdInfo& info);
void HandleGameOver(CmdInfo& info);
void HandleReadyMark(CmdInfo& info);
void HandleLaZhuang(CmdInfo& info);
void HandleRestoreSeat(CmdInfo& info);
void HandleRestoreHead(CmdInfo& info);

}  // namespace morvast
