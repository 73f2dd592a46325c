// The wall images a table restore shows its tiles with: only places the hand has drawn. Counted
// from a hand start's places (wallHead, and wallTail = wallHead + 134): the front draws are the
// head count's places from wallHead up, the replacement draws the places that many draws take
// by the wall end's rule, the turned-up tile passed over as in play. Reads fanPaiPos; changes no
// module state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace morvast {

class RestoreImages {
 public:
  // `head` and `tail` are the hand start's places; a negative count is none. The front draws stop
  // where they meet the replacement draws, so no place is drawn twice.
  RestoreImages(std::int16_t head, std::int16_t tail, int frontDraws, int replacementDraws);

  // For a hand, meld or laid-aside tile: the next drawn place (front draws first, then the
  // replacement draws in their order); when they are used up, the wall's first place, which the
  // wall then leaves out. -1 when the wall has no place left.
  std::int16_t TakeHeld();
  // For a discard: the next drawn place only; -1 when they are used up.
  std::int16_t TakeDiscard();

  // Where the next front draw takes its tile, and the wall's places from there to its end in
  // order, without the replacement draws' places (nor the turned-up tile once passed).
  std::int16_t Head() const;
  std::vector<std::int16_t> RemainingWall() const;
  // wallTail after the replacement draws; whether they passed the turned-up tile.
  std::int16_t Tail() const { return tail_; }
  bool PassedTurned() const { return passedTurned_; }
  // Images taken so far.
  int Used() const { return used_; }

 private:
  enum class Use : std::uint8_t { Wall, Drawn, Turned, Taken };
  std::int16_t PlaceAt(int offset) const;
  Use& At(std::int16_t place);
  Use UseOf(std::int16_t place) const;
  bool InWall(int offset) const;

  std::int16_t head_;
  std::int16_t tail_;
  bool passedTurned_ = false;
  std::array<Use, 136> uses_{};      // by place
  std::vector<std::int16_t> drawn_;  // front draws then replacement draws
  std::size_t nextDrawn_ = 0;
  int front_ = 0;  // offset from head_ of the wall's first place
  int used_ = 0;
};

}  // namespace morvast
