/*
 * Builds the three server frames that open a hand. Each function starts a ServerFrame from its own
 * command constant, fills it through chained setters and returns it by value, so calls share no
 * state.
 */
#include "testkit/server/hand_start_frames.h"

namespace testkit {

namespace {

constexpr std::uint16_t kDealerKind = 2;
constexpr qsizetype kReconnectIdAt = 268;
constexpr qsizetype kDoublingAt = 16;

}  // namespace

ServerFrame ContinueDealerFrame(std::uint8_t dealerSeat, std::uint32_t reconnectId) {
  return ServerFrame(kContinueCommand)
      .Seat(dealerSeat)
      .Word(3, kDealerKind)
      .Uint32LE(kReconnectIdAt, reconnectId);
}

ServerFrame HandStartFrame(std::uint8_t dealerSeat, const std::array<std::uint8_t, 4>& dice,
                           std::uint8_t doubling) {
  ServerFrame frame(kHandStartCommand);
  frame.Seat(dealerSeat).Byte(kDoublingAt, doubling);
  // The four dice fill words 0..3, whose low bytes are 9, 11, 13 and 15, so they stop just short
  // of the doubling switch in byte 16.
  for (std::size_t k = 0; k < dice.size(); ++k) frame.Word(static_cast<int>(k), dice.at(k));
  return frame;
}

ServerFrame WildTileFrame(std::uint8_t e0, std::uint8_t e1, std::uint8_t hunPai,
                          std::uint8_t fanPai) {
  return ServerFrame(kWildTileCommand).Word(0, e0).Word(1, e1).Word(2, hunPai).Word(3, fanPai);
}

}  // namespace testkit
