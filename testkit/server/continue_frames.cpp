/*
 * Fills the command 16 frames sent between hands; each function writes its own kind into word 3
 * and leaves the fields it does not set at zero.
 */
#include "testkit/server/continue_frames.h"

#include "testkit/server/hand_start_frames.h"

namespace testkit {

namespace {

constexpr std::uint16_t kAskKind = 0;
constexpr std::uint16_t kUserLeftKind = 1;
constexpr std::uint16_t kNoCoinsKind = 3;
constexpr qsizetype kWealthAt = 16;

}  // namespace

ServerFrame ContinueAskFrame(std::uint8_t shuffle, std::uint8_t openNow,
                             std::uint32_t wealthMultiple) {
  // Words are big-endian, so a value below 256 lands in the second byte: word 1 in byte 11, word 2
  // in byte 13, word 3 in byte 15.
  return ServerFrame(kContinueCommand)
      .Word(1, shuffle)
      .Word(2, openNow)
      .Word(3, kAskKind)
      .Uint32LE(kWealthAt, wealthMultiple);
}

ServerFrame ContinueUserLeftFrame(std::uint8_t remainingSeats) {
  // The seat byte holds a mask here: seats 1, 2 and 8 remaining give 11.
  return ServerFrame(kContinueCommand).Seat(remainingSeats).Word(3, kUserLeftKind);
}

ServerFrame ContinueNoCoinsFrame(std::uint8_t seatsWithCoins, std::uint8_t changeRoom) {
  return ServerFrame(kContinueCommand)
      .Seat(seatsWithCoins)
      .Word(1, changeRoom)
      .Word(3, kNoCoinsKind);
}

}  // namespace testkit
