// TileCodes by name for the tests of the hand analysis and the hand model.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace morvast::testing {

constexpr std::int32_t Tiao(int rank) { return 0x20 + rank; }
constexpr std::int32_t Wan(int rank) { return 0x40 + rank; }
constexpr std::int32_t Tong(int rank) { return 0x80 + rank; }
inline constexpr std::int32_t Dong = 0x11;
inline constexpr std::int32_t Nan = 0x12;
inline constexpr std::int32_t Xi = 0x13;
inline constexpr std::int32_t Bei = 0x14;
inline constexpr std::int32_t Zhong = 0x15;
inline constexpr std::int32_t Fa = 0x16;
inline constexpr std::int32_t Bai = 0x17;

using Tiles = std::vector<std::int32_t>;

// `copies` times `code`.
inline Tiles Times(std::int32_t code, int copies) {
  return Tiles(static_cast<std::size_t>(copies), code);
}

// The lists one after the other.
inline Tiles Join(std::initializer_list<Tiles> parts) {
  Tiles all;
  for (const Tiles& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace morvast::testing
