// The own claim of the open offer.
#include "table/own_claim.h"

namespace morvast {

vb::VbArray<std::int16_t, 0, 5> chiChoice;
vb::VbArray<std::int16_t, 0, 9> gangChoice;
OwnClaim ownClaim;
std::int16_t claimSent = 0;

void ClearOwnClaim() {
  chiChoice.Erase();
  gangChoice.Erase();
  ownClaim = OwnClaim{};
}

}  // namespace morvast
