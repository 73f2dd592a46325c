// The countdown expiry's stand-in.
#include "play/countdown_expiry.h"

namespace morvast {

void TimeOutPlay() {}

}  // namespace morvast
