// The player records: one UserInfo per relative position (0 own seat, 1 left, 2 opposite, 3 right),
// filled from command 20 and changed by the coin commands and the settlement; beside them the
// score sheet's name and avatar of each seat.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/vb/vb_array.h"
#include "wire/msg_frame.h"

namespace morvast {

struct UserInfo {
  QString NickName;
  QString Face;          // avatar code: "m" or "w" and a number, "m1" when the frame has none
  std::uint8_t Sex = 0;  // 0 female, 1 male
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
  QString Dialect;  // the voice clips' codes (wire/voice_clip_names.h)
  QString VoiceSet;
  std::uint8_t VoiceDigit = 0;
  std::int16_t ShowHand = 0;
  double ID = 0;
};

struct ScoreUserInfo {
  QString name;      // the NickName
  QString PicIndex;  // the avatar index as decimal text
};

extern vb::VbArray<UserInfo, 0, 3> players;
extern vb::VbArray<ScoreUserInfo, 0, 3> scoreUser;

// Command 20's payload bytes that the handler reads beside the record.
namespace record {
inline constexpr long kAccount = 168;  // one character per byte; also the seat's account name
inline constexpr long kAccountBytes = 16;
inline constexpr long kReady = 208;       // 1: the player has pressed Ready
inline constexpr long kWealth = 234;      // 32-bit little-endian; 0: the wealth rule is off
inline constexpr long kDiceDouble = 238;  // not 0: the dice-doubling rule is on
inline constexpr long kNoProps = 255;     // not 0: no props at this table
}  // namespace record

// Fills every field but VoiceDigit and ShowHand from a command 20 frame. Texts end at their first
// zero byte where a character starts and never leave their ranges; 32-bit counters saturate at
// 2,147,483,647.
void GetUserInfo(UserInfo& record, const MsgFrame& frame);

// What leaving empties of a record: the texts NickName, Face, Location and Level, Sex, the numbers
// and the counters; Cash only with CashToo. Account, Area, the voice codes, ShowHand and ID stay.
enum class ClearCash { Keep, CashToo };
void ClearPlayerRecord(UserInfo& record, ClearCash cash);

// The avatar 0..19 (ResHead) of a face code: the number after the first character less 1 (one or
// two digits), 0 when that is not 0..9 or the code is not two or three characters with digits
// after the first; "w" adds 10. So m1..m10 give 0..9, w1..w10 give 10..19.
std::int16_t AvatarIndex(const QString& face);

}  // namespace morvast
