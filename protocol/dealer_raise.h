// The dealer-raise round (command 26).
//
// Stand-in: built by the dealer-raise round. It does nothing yet.
#pragma once

#include "protocol/cmd_info.h"

namespace morvast {

void HandleLaZhuang(CmdInfo& info);

}  // namespace morvast
