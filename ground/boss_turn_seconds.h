// The answer time while the boss key hides the table: every boss key handler changes turnSeconds
// through SetBossTurnSeconds, which keeps the value the first change replaced; the restore of the
// table window gives that value back.
#pragma once

#include <cstdint>

namespace morvast {

// turnSeconds := seconds; the value it had is kept unless one is kept already.
void SetBossTurnSeconds(std::int16_t seconds);
// The kept value, or `unsaved` when none is kept; nothing is kept afterwards.
std::int16_t TakeSavedTurnSeconds(std::int16_t unsaved);
// Drops the kept value (leaving the table ends the hidden state without a restore).
void ForgetSavedTurnSeconds();

}  // namespace morvast
