#include "protocol/table_restore.h"

namespace morvast {

void HandleRestoreSeat(CmdInfo&) {}
void HandleRestoreHead(CmdInfo&) {}

}  // namespace morvast
