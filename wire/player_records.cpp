/*
 * Keeps the records of the four positions and converts between them and what the wire and the
 * avatar pictures need. GetUserInfo fills a record from fixed byte ranges of a frame through the
 * readers of frame_fields.h, and ClearPlayerRecord empties it when the player leaves. AvatarIndex
 * turns the stored face code into a picture number.
 */
#include "wire/player_records.h"

#include "wire/frame_fields.h"

namespace morvast {

vb::VbArray<UserInfo, 0, 3> players;
vb::VbArray<ScoreUserInfo, 0, 3> scoreUser;

namespace {

// Command 20's record fields: first byte and length.
struct Field {
  long first, bytes;
};
// The ranges must not overlap: kVoiceSet, for example, covers 218..225, and the eight bytes of kId
// follow at 226..233.
constexpr Field kNickName{16, 32}, kFace{48, 16}, kLocation{72, 8}, kLevel{112, 16}, kArea{184, 24},
    kDialect{210, 8}, kVoiceSet{218, 8};
constexpr long kSex = 64, kPoints = 80, kCredit = 88, kCash = 96, kExtra1 = 104, kExtra2 = 128,
               kExtra3 = 136, kExtra4 = 144, kLogins = 152, kDrops = 156, kWins = 160,
               kLosses = 164, kId = 226;

QString Text(QString (*read)(const MsgFrame&, long, long), const MsgFrame& frame, Field field) {
  return read(frame, field.first, field.bytes);
}

// The number of one or two digits after the face code's first character; -1 when there is none.
int FaceNumber(const QString& face) {
  const auto digit = [&](qsizetype i) { return face[i] >= u'0' && face[i] <= u'9'; };
  const auto value = [&](qsizetype i) { return face[i].unicode() - u'0'; };
  // The size is tested first so that digit never indexes past the end.
  if (face.size() == 2 && digit(1)) return value(1);
  if (face.size() == 3 && digit(1) && digit(2)) return 10 * value(1) + value(2);
  return -1;
}

}  // namespace

void GetUserInfo(UserInfo& record, const MsgFrame& frame) {
  record.NickName = Text(MixedText, frame, kNickName);
  record.Face = Text(ByteText, frame, kFace);
  // With this default AvatarIndex gives 0.
  if (record.Face.isEmpty()) record.Face = QStringLiteral("m1");
  record.Sex = frame(kSex);
  record.Location = Text(PairText, frame, kLocation);
  record.Points = Uint64Field(frame, kPoints);
  record.Credit = Uint64Field(frame, kCredit);
  record.Cash = Uint64Field(frame, kCash);
  record.Extra1 = Uint64Field(frame, kExtra1);
  record.Level = Text(PairText, frame, kLevel);
  record.Extra2 = Uint64Field(frame, kExtra2);
  record.Extra3 = Uint64Field(frame, kExtra3);
  record.Extra4 = Uint64Field(frame, kExtra4);
  record.Logins = Count32Field(frame, kLogins);
  record.Drops = Count32Field(frame, kDrops);
  record.Wins = Count32Field(frame, kWins);
  record.Losses = Count32Field(frame, kLosses);
  record.Account = ByteText(frame, record::kAccount, record::kAccountBytes);
  record.Area = Text(PairText, frame, kArea);
  record.Dialect = Text(ByteText, frame, kDialect);
  record.VoiceSet = Text(ByteText, frame, kVoiceSet);
  record.ID = Uint64Field(frame, kId);
}

// Starts from an empty record and copies back what survives, so a field added to UserInfo is
// cleared unless it is also copied here.
void ClearPlayerRecord(UserInfo& record, ClearCash cash) {
  UserInfo cleared;
  cleared.Account = record.Account;
  cleared.Area = record.Area;
  cleared.Dialect = record.Dialect;
  cleared.VoiceSet = record.VoiceSet;
  cleared.VoiceDigit = record.VoiceDigit;
  cleared.ShowHand = record.ShowHand;
  cleared.ID = record.ID;
  if (cash == ClearCash::Keep) cleared.Cash = record.Cash;
  record = cleared;
}

std::int16_t AvatarIndex(const QString& face) {
  const int index = FaceNumber(face) - 1;
  // A missing number arrives as -2 and "m11" as 10; both fall back to 0. "w10" gives 9, then 19
  // with the offset, while a bare "w" gives 10.
  const int male = index >= 0 && index <= 9 ? index : 0;
  return static_cast<std::int16_t>(face.startsWith(u'w') ? male + 10 : male);
}

}  // namespace morvast
