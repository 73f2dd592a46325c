// The whisper's avatar click.
#include "extras/whisper.h"

namespace morvast {

void Tou_Click(std::int16_t) {}

}  // namespace morvast
