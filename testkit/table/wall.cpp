/*
 * Lays the tiles on a ring of places and draws from both ends. The dice fix the head, the tail and
 * the turned tile's place; each draw then marks its place and moves one end, and the reserve test
 * reads those marks to refuse further draws. Arranged walks a blank wall with the same draws to
 * learn which place each wanted tile must take.
 */
#include "testkit/table/wall.h"

#include <stdexcept>
#include <utility>

#include "testkit/hands/sample_hands.h"
#include "testkit/table/tiles.h"

namespace testkit {
namespace {

constexpr int kSide = 34;

// A negative number's remainder is negative in C++, so the size is added: -2 becomes 134.
int Wrap(int place) { return (place % kWallTiles + kWallTiles) % kWallTiles; }

}  // namespace

Wall::Tiles Wall::Shuffled(std::uint64_t seed) {
  Tiles tiles{};
  for (int i = 0; i < kWallTiles; ++i) tiles[static_cast<std::size_t>(i)] = CodeOf(i / kCopies);
  HandRng rng(seed);
  for (int i = kWallTiles - 1; i > 0; --i)
    std::swap(tiles[static_cast<std::size_t>(i)],
              tiles[static_cast<std::size_t>(rng.Below(i + 1))]);
  return tiles;
}

Wall::Tiles Wall::Arranged(int dealerPos, const std::array<std::uint8_t, 6>& dice,
                           const std::vector<std::uint8_t>& front,
                           const std::vector<std::uint8_t>& end, std::uint8_t turned) {
  Wall places(Tiles{}, dealerPos, {dice[0], dice[1], dice[2], dice[3]}, dice[4], dice[5]);
  std::array<int, kKinds> left{};
  left.fill(kCopies);
  Tiles tiles{};
  std::array<bool, kWallTiles> set{};
  const auto put = [&](int place, std::uint8_t tile) {
    const int kind = KindOf(tile);
    if (kind < 0 || left[static_cast<std::size_t>(kind)]-- == 0)
      throw std::invalid_argument("no such tile left for the wall");
    tiles[static_cast<std::size_t>(place)] = tile;
    set[static_cast<std::size_t>(place)] = true;
  };
  put(places.TurnedPlace(), turned);
  for (const std::uint8_t tile : front) {
    put(places.Head(), tile);
    places.Draw(false);
  }
  for (const std::uint8_t tile : end) {
    put(places.Tail(), tile);
    places.Draw(true);
  }
  int kind = 0;
  // The unset places and the tiles left are equal in number, so the search for a kind with copies
  // left always finds one.
  for (int place = 0; place < kWallTiles; ++place) {
    if (set[static_cast<std::size_t>(place)]) continue;
    while (left[static_cast<std::size_t>(kind)] == 0) ++kind;
    put(place, CodeOf(kind));
  }
  return tiles;
}

Wall::Wall(const Tiles& tiles, int dealerPos, const std::array<std::uint8_t, 4>& dice,
           std::uint8_t e0, std::uint8_t e1)
    : tiles_(tiles) {
  // Dealer place 1 and dice 3, 4, 2, 5 give side 7 % 4 = 3, head 2 x (14 + 17 x 3) = 130 and tail
  // 264 - 136 = 128; wild dice 2 and 3 put the turned tile at 120.
  const int side = Wrap(dealerPos + 13 - dice[0] - dice[1]) % 4;
  head_ = Wrap(2 * (dice[0] + dice[1] + dice[2] + dice[3] + (kSide / 2) * side));
  tail_ = Wrap(head_ + kWallTiles - 2);
  turnedPlace_ = Wrap(tail_ - 2 * (e0 + e1) + 2);
}

bool Wall::ReserveClear() const {
  // The head itself is tested at k = 0, so a clear reserve also proves the front draw's place
  // free.
  for (int k = 0; k <= kWallReserve; ++k) {
    const int place = Wrap(head_ + k);
    if (Drawn(place) || place == turnedPlace_) return false;
  }
  return true;
}

bool Wall::CanDraw(bool fromEnd) const {
  if (!ReserveClear()) return false;
  if (!fromEnd) return true;
  // The end's place must lie beyond the reserve.
  return !Drawn(tail_) && Wrap(tail_ - head_) > kWallReserve;
}

std::uint8_t Wall::Draw(bool fromEnd) {
  if (!CanDraw(fromEnd)) throw std::logic_error("the wall holds no tile to draw there");
  if (!fromEnd) {
    drawn_[static_cast<std::size_t>(head_)] = true;
    const std::uint8_t tile = At(head_);
    head_ = Wrap(head_ + 1);
    ++frontDraws_;
    return tile;
  }
  drawn_[static_cast<std::size_t>(tail_)] = true;
  const std::uint8_t tile = At(tail_);
  // End draws take a pair's even place, then its odd one, then the pair before: 134, 135, 132,
  // 133. The turned place is even, so stepping over it to next + 1 needs no wrap.
  const int next = tail_ % 2 == 0 ? Wrap(tail_ + 1) : Wrap(tail_ - 3);
  tail_ = next == turnedPlace_ ? next + 1 : next;
  ++endDraws_;
  return tile;
}

}  // namespace testkit
