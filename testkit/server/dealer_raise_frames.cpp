/*
 * Fills the dealer-raise frames; the four named builders pick the sub-kind and go through
 * DealerRaiseFrame, which alone fixes the layout.
 */
#include "testkit/server/dealer_raise_frames.h"

namespace testkit {

ServerFrame DealerRaiseFrame(std::uint8_t seat, std::uint8_t kind, std::uint8_t yes) {
  // Big-endian words put the kind in byte 11 and the answer in byte 15.
  return ServerFrame(kLaZhuangCommand).Seat(seat).Word(1, kind).Word(3, yes);
}

ServerFrame LaZhuangAskFrame(std::uint8_t seat) { return DealerRaiseFrame(seat, kLaZhuangAsk); }

ServerFrame ZuoZhuangAskFrame(std::uint8_t seat) { return DealerRaiseFrame(seat, kZuoZhuangAsk); }

ServerFrame LaZhuangDoneFrame(std::uint8_t seat, bool yes) {
  return DealerRaiseFrame(seat, kLaZhuangDone, yes ? 1 : 0);
}

ServerFrame ZuoZhuangDoneFrame(std::uint8_t seat, bool yes) {
  return DealerRaiseFrame(seat, kZuoZhuangDone, yes ? 1 : 0);
}

}  // namespace testkit
