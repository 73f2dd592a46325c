// The hand model's stand-in.
#include "protocol/save_info.h"

namespace morvast {

HandInfo myHand;

void saveInfo(HandInfo&, CmdInfo&, const SeatInfo&) {}

}  // namespace morvast
