// The player card.
#include "extras/player_card.h"

namespace morvast {

void Tou_MouseMove(std::int16_t, std::int16_t, std::int16_t, float, float) {}

}  // namespace morvast
