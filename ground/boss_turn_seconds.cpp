// The answer time the boss key replaced.
#include "ground/boss_turn_seconds.h"

#include <optional>

#include "ground/data.h"

namespace morvast {
namespace {

// Empty means no time is kept, which differs from a kept 0.
std::optional<std::int16_t> savedTurnSeconds;

}  // namespace

void SetBossTurnSeconds(std::int16_t seconds) {
  // From 8, calls with 30 then 5 leave 5 in force and 8 kept.
  if (!savedTurnSeconds) savedTurnSeconds = turnSeconds;
  turnSeconds = seconds;
}

std::int16_t TakeSavedTurnSeconds(std::int16_t unsaved) {
  const std::int16_t seconds = savedTurnSeconds.value_or(unsaved);
  savedTurnSeconds.reset();
  return seconds;
}

void ForgetSavedTurnSeconds() { savedTurnSeconds.reset(); }

}  // namespace morvast
