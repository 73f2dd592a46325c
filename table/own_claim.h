// The own claim of the open offer: the choices of the choosers and the claim the reply staged. A
// claim travels in two halves: the reply stages it here and in the own meld slots; the server's
// announcement of the own operation lays it out.
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

// Hand slots of the chi options (option k in elements 2k and 2k + 1; after a choice elements 0 and
// 1 hold the chosen pair, the lower slot first) and of the kong options (option k in element k;
// after a choice element 0 holds the chosen slot). Written by the choosers and the senders.
extern vb::VbArray<std::int16_t, 0, 5> chiChoice;
extern vb::VbArray<std::int16_t, 0, 9> gangChoice;

// The claim the reply staged: its OperateCode (0 none) and its tiles as the reply names them
// (TileCodes, value(1..3) without the laid-out tag). Written by the senders; the announcement
// checks the staged slots against it.
struct OwnClaim {
  std::int16_t operation = 0;
  vb::VbArray<std::int16_t, 0, 2> tiles{};
};
extern OwnClaim ownClaim;

// -1 once the reply to the current offer was a claim (chi, peng, a kong, the win); cleared only by
// the next offer and the hand resets, so it outlives the staged tiles until the countdown expires.
extern std::int16_t claimSent;

// Forgets the choices and the staged claim (each offer, the own announcement, the hand resets).
void ClearOwnClaim();

}  // namespace morvast
