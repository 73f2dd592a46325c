// What the demo's table and the people's table deal by alike: the first dealer, each hand's wall
// seed and reconnect id, and the values of the question to continue and of its Ready answer.
#pragma once

#include <cstdint>

namespace testkit {

constexpr std::uint8_t kFirstDealer = 2;
constexpr std::uint8_t kRoundGoesOn = 2;     // ContinueAsk byte 11
constexpr std::uint16_t kContinueReady = 1;  // the continue answer's value

// A hand's wall seed: the table's seed and the hand's number.
constexpr std::uint64_t HandSeed(std::uint64_t tableSeed, int hand) {
  return tableSeed * 1000 + static_cast<std::uint64_t>(hand);
}

// The reconnect id a hand's seats are given.
constexpr std::uint32_t HandReconnectId(int hand) {
  return 0x4D560000 + static_cast<std::uint32_t>(hand);
}

}  // namespace testkit
