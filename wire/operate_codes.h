// The operation bits of offers (command 6), replies and announcements (command 7), and the two
// marks a command 6 carries in place of a mask in the room with the local hand model.
#pragma once

#include <cstdint>

namespace morvast {

inline constexpr std::int16_t OpPass = 1;
inline constexpr std::int16_t OpChi = 4;
inline constexpr std::int16_t OpPeng = 8;
inline constexpr std::int16_t OpMingGang = 16;
inline constexpr std::int16_t OpAnGang = 32;
inline constexpr std::int16_t OpBuGang = 64;
inline constexpr std::int16_t OpHu = 128;

// value(0) of command 6: the client works out the offer itself, or shows that the last operation
// was refused.
inline constexpr std::int16_t OfferIllegal = 2;
inline constexpr std::int16_t OfferCalc = 4;

}  // namespace morvast
