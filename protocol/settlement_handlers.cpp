#include "protocol/settlement_handlers.h"

namespace morvast {

void HandleSettle(CmdInfo&) {}
void HandleScoreSheet(CmdInfo&) {}

}  // namespace morvast
