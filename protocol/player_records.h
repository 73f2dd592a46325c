// The player records: one UserInfo per relative position (0 own seat, 1 left, 2 opposite, 3 right),
// filled from command 20 and changed by the coin commands and the settlement.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

struct UserInfo {
  QString NickName;
  QString Face;
  std::uint8_t Sex = 0;
  QString Location;
  double Points = 0;
  double Credit = 0;
  double Cash = 0;
  double Extra1 = 0;
  QString Level;
  double Extra2 = 0;
  double Extra3 = 0;
  double Extra4 = 0;
  std::int32_t Logins = 0;
  std::int32_t Drops = 0;
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
  QString Account;
  QString Area;
  QString Dialect;
  QString VoiceSet;
  std::uint8_t VoiceDigit = 0;
};

extern vb::VbArray<UserInfo, 0, 3> players;

}  // namespace morvast
