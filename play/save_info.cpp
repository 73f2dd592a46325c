// The hand model's stand-in.
#include "play/save_info.h"

namespace morvast {

std::int16_t localOpMode = 0;

void saveInfo(HandInfo&, CmdInfo&, const SeatInfo&) {}

}  // namespace morvast
