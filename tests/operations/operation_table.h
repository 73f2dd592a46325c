// A table in the middle of a hand for the operation display: the other seats' 13 backs in slots
// 4..16 drawn from the wall head at place 0, the own tiles at their hand places in slots 4.. with
// images 60.., and the own claims staged the way the reply senders stage them.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "testkit/session/play_table.h"

namespace morvast::testing {

inline constexpr std::uint8_t kOwnSeat = 4;
inline constexpr std::uint8_t kLeftSeat = 2;
inline constexpr std::uint8_t kOppositeSeat = 1;
inline constexpr std::uint8_t kRightSeat = 8;
inline constexpr std::int16_t kFirstOwnImage = 60;
inline constexpr std::int16_t kCentreImage = 90;

class OperationTable : public PlayTable {
 public:
  explicit OperationTable(float scale = kFullTable);

  // Thirteen backs for each other seat (the own seat's deal is left to DealOwn).
  void DealOthers();
  // The own concealed tiles in slots 4.., face up at HandX + 48k (scaled), images 60...
  void DealOwn(const std::vector<std::int16_t>& tiles);
  // A tile of another seat lying in the centre (image 90).
  void PutInCentre(std::int16_t tile);

  // The claims of the reply senders: the staged meld slots, chiChoice / gangChoice, ownClaim.
  void StageChi(long a, long b);
  void StagePeng();
  void StageMingGang(long a);
  void StageAnGang(long a);
  void StageBuGang(long a);

  // The left of the image in own slot k.
  static double OwnLeft(long k);
};

// Announces the operation of the seat.
void Announce(std::int16_t op, std::uint8_t seat, std::int16_t t0, std::int16_t t1,
              std::int16_t t2);

}  // namespace morvast::testing
