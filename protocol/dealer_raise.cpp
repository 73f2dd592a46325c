#include "protocol/dealer_raise.h"

namespace morvast {

void HandleLaZhuang(CmdInfo&) {}

}  // namespace morvast
