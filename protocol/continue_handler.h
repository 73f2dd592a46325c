// The hand-over between hands (command 16).
//
// Stand-in: built by the hand-over. It does nothing yet.
#pragma once

#include "protocol/cmd_info.h"

namespace morvast {

void HandleContinue(CmdInfo& info);

}  // namespace morvast
