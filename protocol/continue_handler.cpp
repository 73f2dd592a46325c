#include "protocol/continue_handler.h"

namespace morvast {

void HandleContinue(CmdInfo&) {}

}  // namespace morvast
