/*
 * Both functions have empty bodies, so a call returns at once and changes nothing.
 */
#include "play/hand_record.h"

namespace morvast {

void SaveHandRecord(std::int16_t) {}
void LoadHandRecord(std::int16_t) {}

}  // namespace morvast
