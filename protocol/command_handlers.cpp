// Stand-ins of the command handlers still to come.
#include "protocol/command_handlers.h"

namespace morvast {

void HandleSettle(CmdInfo&) {}
void HandleContinue(CmdInfo&) {}
void HandleScoreSheet(CmdInfo&) {}
void HandleLaZhuang(CmdInfo&) {}
void HandleRestoreSeat(CmdInfo&) {}
void HandleRestoreHead(CmdInfo&) {}

}  // namespace morvast
