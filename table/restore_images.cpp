// The restore's images from the drawn places.
#include "table/restore_images.h"

#include "table/wall_cursors.h"
#include "table/wall_layout.h"

namespace morvast {

namespace {

// Walks `tail` on by reference, so the caller's tail ends one step past the last place returned.
std::vector<std::int16_t> ReplacementPlaces(std::int16_t& tail, int draws, bool& passedTurned) {
  std::vector<std::int16_t> places;
  for (int n = 0; n < draws; ++n) {
    places.push_back(tail);
    tail = NextTailPlace(tail, passedTurned);
  }
  return places;
}

}  // namespace

RestoreImages::RestoreImages(std::int16_t head, std::int16_t tail, int frontDraws,
                             int replacementDraws)
    : head_(WallPlace(head)), tail_(WallPlace(tail)) {
  uses_.fill(Use::Wall);
  std::vector<std::int16_t> fromEnd;
  // The replacement draws are marked before the front draws, which lets InWall stop the front loop
  // where the two meet. tail_ has moved by all the draws before this loop starts, even if the loop
  // breaks off early.
  for (std::int16_t place : ReplacementPlaces(tail_, replacementDraws, passedTurned_)) {
    if (UseOf(place) != Use::Wall) break;
    At(place) = Use::Drawn;
    fromEnd.push_back(place);
  }
  // Marked before the front draws as well, so they stop at the turned-up tile once it has been
  // passed.
  if (passedTurned_ && UseOf(fanPaiPos) == Use::Wall) At(fanPaiPos) = Use::Turned;
  // With 53 front draws and nothing in the way, offsets 0 to 52 are drawn and front_ ends at 53,
  // the wall's first place.
  while (front_ < frontDraws && InWall(front_)) {
    const std::int16_t place = PlaceAt(front_++);
    At(place) = Use::Drawn;
    drawn_.push_back(place);
  }
  // TakeDiscard hands out drawn_ from the start, so the replacement places have to come last.
  drawn_.insert(drawn_.end(), fromEnd.begin(), fromEnd.end());
}

std::int16_t RestoreImages::PlaceAt(int offset) const { return WallPlace(head_ + offset); }

RestoreImages::Use& RestoreImages::At(std::int16_t place) {
  return uses_.at(static_cast<std::size_t>(place));
}

RestoreImages::Use RestoreImages::UseOf(std::int16_t place) const {
  return uses_.at(static_cast<std::size_t>(place));
}

bool RestoreImages::InWall(int offset) const {
  // The offset bound keeps a walk from head_ within one round of the wall.
  return offset < kWallPlaces && UseOf(PlaceAt(offset)) == Use::Wall;
}

std::int16_t RestoreImages::TakeDiscard() {
  if (nextDrawn_ >= drawn_.size()) return -1;
  const std::int16_t place = drawn_[nextDrawn_++];
  At(place) = Use::Taken;
  ++used_;
  return place;
}

// Once drawn_ is used up, each call takes a wall place and moves front_, which also moves Head and
// shortens RemainingWall. Read those two after the last tile is taken.
std::int16_t RestoreImages::TakeHeld() {
  if (nextDrawn_ < drawn_.size()) return TakeDiscard();
  if (!InWall(front_)) return -1;
  const std::int16_t place = PlaceAt(front_++);
  At(place) = Use::Taken;
  ++used_;
  return place;
}

std::int16_t RestoreImages::Head() const { return PlaceAt(front_); }

std::vector<std::int16_t> RestoreImages::RemainingWall() const {
  std::vector<std::int16_t> places;
  // Skips single places instead of stopping, since drawn or turned places can lie between wall
  // places.
  for (int offset = front_; offset < kWallPlaces; ++offset)
    if (UseOf(PlaceAt(offset)) == Use::Wall) places.push_back(PlaceAt(offset));
  return places;
}

}  // namespace morvast
