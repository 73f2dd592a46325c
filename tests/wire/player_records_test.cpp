// The player record read from command 20, its clearing and the avatar index of a face code.
#include "wire/player_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

#include "testkit/server/seating_frames.h"

namespace morvast {
namespace {

// A frame of one repeated byte, so that a field reading past its range still finds data rather
// than a zero that would end it.
MsgFrame Filled(std::uint8_t byte) {
  MsgFrame frame;
  frame.Fill(byte);
  return frame;
}

// Takes the frame by value and overwrites consecutive bytes from `at`, so the shared base frame of
// the cases stays unchanged.
MsgFrame With(MsgFrame frame, long at, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t byte : bytes) frame(at++) = byte;
  return frame;
}

// Starts from a new record, so nothing carries over from an earlier read.
UserInfo Read(const MsgFrame& frame) {
  UserInfo record;
  GetUserInfo(record, frame);
  return record;
}

// Every byte '1' (0x31): each text runs to the end of its range and each number is built from
// exactly its own bytes, so a range one byte too long or too short shows.
TEST(GetUserInfo, EveryFieldTakesExactlyItsBytes) {
  // Single-byte texts give one character per byte, such as 32 for the nickname at 16 to 47. The
  // paired texts give one per two bytes, so eight location bytes become four question marks: 0x31
  // is no GBK lead byte.
  const UserInfo r = Read(Filled(0x31));
  // The nearest double, as the record's numbers hold their eight bytes.
  const double eight = static_cast<double>(0x3131313131313131ull);
  EXPECT_EQ(r.NickName, QString(32, u'1'));
  EXPECT_EQ(r.Face, QString(16, u'1'));
  EXPECT_EQ(r.Sex, 0x31);
  EXPECT_EQ(r.Location, QString(4, u'?')) << "four pairs, none a GBK character";
  EXPECT_EQ(r.Level, QString(8, u'?'));
  EXPECT_EQ(r.Area, QString(12, u'?'));
  // The value lies far above 2^53, so the expected number must be rounded to a double just as the
  // record's is.
  for (double value : {r.Points, r.Credit, r.Cash, r.Extra1, r.Extra2, r.Extra3, r.Extra4, r.ID})
    EXPECT_EQ(value, eight);
  for (std::int32_t count : {r.Logins, r.Drops, r.Wins, r.Losses}) EXPECT_EQ(count, 0x31313131);
  EXPECT_EQ(r.Account, QString(16, u'1'));
  EXPECT_EQ(r.Dialect, QString(8, u'1'));
  EXPECT_EQ(r.VoiceSet, QString(8, u'1'));
}

// Each case overlays a few bytes on a base frame and checks the one or two fields they feed.
TEST(GetUserInfo, FieldsAtTheirEdges) {
  const MsgFrame zeros;
  struct Case {
    const char* name;
    MsgFrame frame;
    std::function<void(const UserInfo&)> check;
  };
  // Numbers are little-endian: a 1 at byte 103, the eighth of the cash field, is 2^56. The points
  // bytes spell 2^53 + 1, which a double can't hold, so it rounds to 2^53. The paired texts end
  // only where a pair's first byte is zero; a zero second byte makes a question mark and reading
  // goes on. An empty face falls back to m1.
  const Case cases[] = {
      {"nickname in GBK", With(zeros, 16, {0xD5, 0xC5, 0xC8, 0xFD, 'a'}),
       [](const UserInfo& r) { EXPECT_EQ(r.NickName, QStringLiteral("张三a")); }},
      // Byte 48 would complete the pair 中 if the lead byte at 47 took it.
      {"a lead byte at 47 stands alone", With(Filled('x'), 46, {'y', 0xD6, 0xD0}),
       [](const UserInfo& r) { EXPECT_EQ(r.NickName, QString(30, u'x') + u'y' + u'?'); }},
      {"a pair ending at 47", With(Filled('x'), 46, {0xD6, 0xD0}),
       [](const UserInfo& r) { EXPECT_EQ(r.NickName, QString(30, u'x') + u'中'); }},
      {"a lead byte before 47 takes a zero", With(zeros, 16, {0xD6, 0, 'b'}),
       [](const UserInfo& r) { EXPECT_EQ(r.NickName, QStringLiteral("?b")); }},
      {"empty face", zeros, [](const UserInfo& r) { EXPECT_EQ(r.Face, QStringLiteral("m1")); }},
      {"face ends at zero", With(zeros, 48, {'w', '3', 0, '9'}),
       [](const UserInfo& r) { EXPECT_EQ(r.Face, QStringLiteral("w3")); }},
      {"location AB is one character", With(zeros, 72, {'A', 'B'}),
       [](const UserInfo& r) { EXPECT_EQ(r.Location, QStringLiteral("?")); }},
      {"level pairs stop at a zero first byte", With(zeros, 112, {0xD6, 0xD0, 0, 'A', 0xD6, 0xD0}),
       [](const UserInfo& r) { EXPECT_EQ(r.Level, QStringLiteral("中")); }},
      {"a pair's zero second byte does not end it", With(zeros, 184, {0xD6, 0, 0xD6, 0xD0}),
       [](const UserInfo& r) { EXPECT_EQ(r.Area, QStringLiteral("?中")); }},
      {"the highest byte of a 64-bit field", With(zeros, 103, {1}),
       [](const UserInfo& r) { EXPECT_EQ(r.Cash, std::ldexp(1.0, 56)); }},
      {"above 2^53 the lowest digits go", With(zeros, 80, {1, 0, 0, 0, 0, 0, 0x20}),
       [](const UserInfo& r) { EXPECT_EQ(r.Points, std::ldexp(1.0, 53)); }},
      {"counters saturate", With(zeros, 152, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80}),
       [](const UserInfo& r) {
         // The bytes are read as unsigned and capped at the largest signed 32-bit value:
         // 0xFFFFFFFF and 0x80000000 both become 2147483647, where a signed reading would give -1
         // and -2147483648.
         EXPECT_EQ(r.Logins, 2147483647);
         EXPECT_EQ(r.Drops, 2147483647);
       }},
      {"the largest counter", With(zeros, 164, {0xFF, 0xFF, 0xFF, 0x7F}),
       [](const UserInfo& r) { EXPECT_EQ(r.Losses, 2147483647); }},
      {"account one character per byte", With(zeros, 168, {'a', 0xC1, 'b', 0, 'c'}),
       [](const UserInfo& r) { EXPECT_EQ(r.Account, QStringLiteral("a\u00C1b")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Read(c.frame));
  }
}

// Reading a frame into a used record must leave these two members alone, since they don't come
// from the frame.
TEST(GetUserInfo, LeavesTheVoiceDigitAndShowHand) {
  UserInfo record;
  record.VoiceDigit = 3;
  record.ShowHand = 7;
  GetUserInfo(record, Filled(0x31));
  EXPECT_EQ(record.VoiceDigit, 3);
  EXPECT_EQ(record.ShowHand, 7);
}

// Clearing is checked against a default record into which only the surviving fields are copied
// back, so a cleared text must equal its default.
TEST(ClearPlayerRecord, KeepsAccountAreaVoiceAndIdAndCashOnlyWhenAsked) {
  // The filled frame gives each text and number a value other than its default; otherwise a field
  // that was not cleared would go unnoticed.
  UserInfo full = Read(Filled(0x31));
  full.VoiceDigit = 2;
  full.ShowHand = 5;
  for (ClearCash cash : {ClearCash::Keep, ClearCash::CashToo}) {
    // A new copy for each mode, because clearing changes the record in place.
    UserInfo record = full;
    ClearPlayerRecord(record, cash);
    UserInfo expected;
    expected.Account = full.Account;
    expected.Area = full.Area;
    expected.Dialect = full.Dialect;
    expected.VoiceSet = full.VoiceSet;
    expected.VoiceDigit = 2;
    expected.ShowHand = 5;
    expected.ID = full.ID;
    // Cash is the only field that depends on the mode.
    expected.Cash = cash == ClearCash::Keep ? full.Cash : 0;
    EXPECT_EQ(record.NickName, expected.NickName);
    EXPECT_EQ(record.Face, expected.Face);
    EXPECT_EQ(record.Location, expected.Location);
    EXPECT_EQ(record.Level, expected.Level);
    EXPECT_EQ(record.Sex, 0);
    for (double number :
         {record.Points, record.Credit, record.Extra1, record.Extra2, record.Extra3, record.Extra4})
      EXPECT_EQ(number, 0);
    for (std::int32_t count : {record.Logins, record.Drops, record.Wins, record.Losses})
      EXPECT_EQ(count, 0);
    EXPECT_EQ(record.Cash, expected.Cash);
    EXPECT_EQ(record.Account, expected.Account);
    EXPECT_EQ(record.Area, expected.Area);
    EXPECT_EQ(record.Dialect, expected.Dialect);
    EXPECT_EQ(record.VoiceSet, expected.VoiceSet);
    EXPECT_EQ(record.VoiceDigit, expected.VoiceDigit);
    EXPECT_EQ(record.ShowHand, expected.ShowHand);
    EXPECT_EQ(record.ID, expected.ID);
  }
}

// The test kit's own encoder of the record, read back by the client's reader.
TEST(GetUserInfo, ReadsTheTestKitsRecord) {
  // Texts are given as raw GBK bytes, two for each Chinese character, and the numbers differ from
  // one another in most fields, so that swapped fields show.
  testkit::PlayerRecord sent;
  sent.nickname = QByteArray("\xD5\xC5\xC8\xFD");
  sent.face = "w3";
  sent.sex = 1;
  sent.location = QByteArray("\xB1\xB1\xBE\xA9");
  sent.points = 12;
  sent.credit = 3;
  sent.cash = 5000;
  sent.level = QByteArray("\xD0\xC2\xCA\xD6");
  sent.logins = 7;
  sent.drops = 1;
  sent.wins = 4;
  sent.losses = 2;
  sent.account = "ann01";
  sent.area = QByteArray("\xB6\xAB");
  sent.dialect = "27";
  sent.voiceSet = "40";
  sent.id = 99;
  const QByteArray bytes = testkit::PlayerRecordFrame(sent).Encode();
  MsgFrame frame;
  // Copies the encoded frame byte for byte from offset 0, so the encoder and the reader must agree
  // on every field's offset, width and byte order.
  for (qsizetype i = 0; i < bytes.size(); ++i) frame(i) = static_cast<std::uint8_t>(bytes[i]);
  const UserInfo r = Read(frame);
  EXPECT_EQ(r.NickName, QStringLiteral("张三"));
  EXPECT_EQ(r.Face, QStringLiteral("w3"));
  EXPECT_EQ(r.Sex, 1);
  EXPECT_EQ(r.Location, QStringLiteral("北京"));
  EXPECT_EQ(r.Points, 12);
  EXPECT_EQ(r.Credit, 3);
  EXPECT_EQ(r.Cash, 5000);
  EXPECT_EQ(r.Level, QStringLiteral("新手"));
  EXPECT_EQ(r.Logins, 7);
  EXPECT_EQ(r.Drops, 1);
  EXPECT_EQ(r.Wins, 4);
  EXPECT_EQ(r.Losses, 2);
  EXPECT_EQ(r.Account, QStringLiteral("ann01"));
  EXPECT_EQ(r.Area, QStringLiteral("东"));
  EXPECT_EQ(r.Dialect, QStringLiteral("27"));
  EXPECT_EQ(r.VoiceSet, QStringLiteral("40"));
  EXPECT_EQ(r.ID, 99);
}

// Codes m1 to m10 map to 0 to 9 and w1 to w10 to 10 to 19. A number out of range or unreadable
// gives the first index of its letter: m11 is 0, w11 is 10.
TEST(AvatarIndex, FaceCodes) {
  // Only a small w adds ten: W3 gives 2 and x7 gives 6, as if they began with m. A leading zero is
  // accepted, so w05 is 14, and the empty code gives 0.
  const std::pair<const char*, std::int16_t> cases[] = {
      {"m1", 0},   {"m10", 9}, {"w1", 10},  {"w3", 12}, {"w10", 19}, {"m11", 0},
      {"w11", 10}, {"m0", 0},  {"mx", 0},   {"w0", 10}, {"wx", 10},  {"m1x", 0},
      {"w05", 14}, {"m", 0},   {"m100", 0}, {"", 0},    {"W3", 2},   {"x7", 6},
  };
  for (const auto& [face, index] : cases) EXPECT_EQ(AvatarIndex(face), index) << face;
}

}  // namespace
}  // namespace morvast
