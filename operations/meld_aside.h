// An added kong that finds no peng of its tile: a 红中 joins the seat's column of laid-aside 红中
// above the hand line, where a table restore lays it; any other tile shows its face where it
// stands.
#pragma once

#include <cstdint>

namespace morvast {

// The 红中 a seat's column holds.
inline constexpr std::int16_t kAsideColumnRoom = 4;

// The tile's image (at meld size) for the seat at rel: a 红中 while the column has room (four)
// goes to place n = ExtraZhongNum (Left HandX, the right seat's HandX - 10; Top HandY - 18n, plain
// pixels; the 红中 face of the seat's view; in front, the left seat's first at the back), is
// recorded in extraRow(rel, n) and counted in ExtraZhongNum. Failures reach the caller.
void LayAside(std::uint8_t rel, std::int16_t image, std::int16_t tile);

}  // namespace morvast
