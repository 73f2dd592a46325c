// The wall as the client lays it out: 136 places (an even place the upper tile of a stack, the odd
// one after it the lower), side s holding places 34s..34s + 33. The hand start's dealer and four
// dice open it at `Head` (front draws step forward); replacement draws come from `Tail`, which
// steps to the lower tile of its stack, then to the upper tile of the stack before, and over the
// turned-up tile, which is never drawn. A reserve of places ahead of the front is never drawn, so
// the front and the end never meet.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace testkit {

inline constexpr int kWallReserve = 16;  // eight stacks

class Wall {
 public:
  using Tiles = std::array<std::uint8_t, 136>;
  // The 136 tiles in wall order, shuffled by the seed.
  static Tiles Shuffled(std::uint64_t seed);
  // A made wall: `front` at the places the front draws take in turn, `end` at those of the
  // replacement draws, `turned` at the turned-up tile's place, the rest of the 136 after them in
  // kind order; std::invalid_argument when a kind would come more than four times.
  static Tiles Arranged(int dealerPos, const std::array<std::uint8_t, 6>& dice,
                        const std::vector<std::uint8_t>& front,
                        const std::vector<std::uint8_t>& end, std::uint8_t turned);

  // `dealerPos` the dealer's place as the client sees it (0 the own seat, 1 left, 2 opposite,
  // 3 right), `dice` those of the hand start, `e0` and `e1` those of the wild tile.
  Wall(const Tiles& tiles, int dealerPos, const std::array<std::uint8_t, 4>& dice, std::uint8_t e0,
       std::uint8_t e1);

  int Head() const { return head_; }
  int Tail() const { return tail_; }
  int TurnedPlace() const { return turnedPlace_; }
  std::uint8_t Turned() const { return tiles_[static_cast<std::size_t>(turnedPlace_)]; }
  std::uint8_t At(int place) const { return tiles_.at(static_cast<std::size_t>(place)); }
  bool Drawn(int place) const { return drawn_.at(static_cast<std::size_t>(place)); }

  // The tiles drawn so far from the front and from the end.
  int FrontDraws() const { return frontDraws_; }
  int EndDraws() const { return endDraws_; }

  // Whether a draw from the front (or the end) leaves the reserve whole.
  bool CanDraw(bool fromEnd) const;
  // std::logic_error when it would not.
  std::uint8_t Draw(bool fromEnd);

 private:
  bool ReserveClear() const;

  Tiles tiles_;
  std::array<bool, 136> drawn_{};
  int head_;
  int tail_;
  int turnedPlace_;
  int frontDraws_ = 0;
  int endDraws_ = 0;
};

}  // namespace testkit
