/*
 * Defines the four shared player records, indexed by relative position.
 */
#include "protocol/player_records.h"

namespace morvast {

vb::VbArray<UserInfo, 0, 3> players;

}  // namespace morvast
