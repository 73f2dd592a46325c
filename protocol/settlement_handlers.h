// The settlement frames of a finished hand (commands 9 and 17).
//
// Stand-in: built by the settlement. Each does nothing yet.
#pragma once

#include "protocol/cmd_info.h"

namespace morvast {

void HandleSettle(CmdInfo& info);
void HandleScoreSheet(CmdInfo& info);

}  // namespace morvast
