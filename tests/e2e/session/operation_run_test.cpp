// Announced operations as the whole program shows them, the own account at seat code 4 (seats 4,
// 2, 1, 8 by place) on the table of a hand the own seat deals (dice 1, 1, 1, 1; wild-tile dice 3,
// 4: the kong shift starts at place 95): other seats' melds with their bubbles and voices, the
// kong record and the wall end, the own melds laid out from the announcement alone, the own win.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <ostream>
#include <string>

#include "testkit/server/hand_start_frames.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

// Plays server frames to the running client and checks the state dump that Send hands back.
// PlayedTable brings a test to a dealt table; the test then sends discards, melds, kongs or wins
// and reads seats, slots, tile images and sounds through the small readers below. A slot names a
// tile image, and that image's own entry holds its box and picture. State carries over from frame
// to frame, so the expected counts and slots depend on the order sent. Frames name a seat by its
// code, dumps by its place: 0 own, 1 left, 2 opposite, 3 right.
constexpr std::uint8_t kOwn = 4, kLeft = 2, kOpposite = 1, kRight = 8;
// Sent to get a fresh dump without another operation, as when polling for a bubble to hide.
constexpr std::uint16_t kNoHandler = 99;  // a command the table passes over
// Sorted: 筒 1 x4, 万 1, 2, 3, 4, 条 1, 2, 3, 4; the thirteenth draw another 万 1.
const std::array<std::uint8_t, 12> kOwnTiles{0x41, 0x42, 0x43, 0x44, 0x81, 0x81,
                                             0x81, 0x81, 0x21, 0x22, 0x23, 0x24};

// Compared exactly, with no tolerance, so expected values must be ones a double holds exactly,
// such as 501.25 or 33.4375. Positions like 21.77 are compared with EXPECT_NEAR instead.
struct Box {
  double left, top, width, height;
  bool operator==(const Box&) const = default;
};
// gtest finds this through the argument's namespace, so a failed comparison prints the four
// numbers rather than raw bytes.
void PrintTo(const Box& b, std::ostream* out) {
  *out << b.left << ", " << b.top << ", " << b.width << " x " << b.height;
}

// An index past the end of a JSON array reads as undefined and becomes an empty object here, so a
// slot that is absent does not stop the test.
QJsonObject SlotOf(const QJsonObject& dump, int pos, int slot) {
  return Seat(dump, pos).value("Slot").toArray().at(slot).toObject();
}
// Returns -1 for a slot without an image number; 0 would be ambiguous, as it could be an image
// index.
int SlotImage(const QJsonObject& dump, int pos, int slot) {
  return SlotOf(dump, pos, slot).value("image").toInt(-1);
}
// Missing fields read as 0, so a control absent from the dump becomes the all-zero box.
Box BoxOf(const QJsonObject& control) {
  return {control.value("left").toDouble(), control.value("top").toDouble(),
          control.value("width").toDouble(), control.value("height").toDouble()};
}
Box TileBox(const QJsonObject& dump, int image) { return BoxOf(Tile(dump, image)); }
// Takes two steps: the slot gives the image number, and the tile with that number gives the box.
// Tiles keep their image when they change slots, so a number saved from an earlier dump can still
// be followed with TileBox.
Box SlotBox(const QJsonObject& dump, int pos, int slot) {
  return TileBox(dump, SlotImage(dump, pos, slot));
}
// The default lies far from the values expected here, so a missing or misspelt name cannot pass
// for a real 0 or -1.
int SeatValue(const QJsonObject& dump, int pos, const char* name) {
  return Seat(dump, pos).value(name).toInt(-99999);
}
QJsonObject TableControl(const QJsonObject& dump, const char* name, int index = 0) {
  return ControlEntry(dump, "MainForm", name, index);
}
QString LastSound(const QJsonObject& dump) {
  return At(dump, {"sound", "lastPlaySound"}).toString();
}
// Both ends are included: first 0 and last 4 give five values of the kong record of one place.
std::vector<int> Row(const QJsonObject& dump, int pos, int first, int last) {
  const QJsonArray rows = Hand(dump).value("gangRec").toArray().at(pos).toArray();
  std::vector<int> values;
  for (int r = first; r <= last; ++r) values.push_back(rows.at(r).toInt());
  return values;
}

class OperationRun : public SessionRun {
 protected:
  // Seated at code 4 on the screen, the hand started and dealt, one draw for every other seat
  // and the own thirteenth tile; the dump after it.
  QJsonObject PlayedTable(const QString& screen = QStringLiteral("1024x768"),
                          std::uint8_t thirteenth = 0x41) {
    // Starts the client by hand, because the screen size and the clock have to be set in the seams
    // before the start.
    lobby_ = StartLobby();
    testkit::ClientSeams seams = Seams(screen);
    // A larger scale shortens the waits: at 0.15 a 0.4 s wait lasts about 2.7 s, at 10 it lasts
    // 0.04 s.
    seams.timeScale = QStringLiteral("10");
    Start(client_, GoodLine(server_.Port()).Text(), seams);
    // The login must have arrived before it is answered, and the logged-in state must show before
    // the hand's frames follow. These checks are EXPECT_ because the ASSERT_ macros return without
    // a value and do not compile in a function that returns one.
    EXPECT_TRUE(WaitForLogin());
    server_.SendFrame(LoginReply(1));
    EXPECT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
    server_.UseRollingToken(0x0200);
    SendNames();
    Send(testkit::HandStartFrame(kOwn, {1, 1, 1, 1}));
    Send(testkit::WildTileFrame(3, 4, 0x46, 0x45));
    Send(testkit::DealFrame(kOwnTiles));
    // Each seat now holds thirteen tiles. Later counts start there: a discard takes one, a peng or
    // chi two, an exposed kong three and a concealed kong four.
    for (std::uint8_t seat : {kRight, kOpposite, kLeft}) Send(testkit::DrawFrame(seat));
    return Send(testkit::DrawFrame(kOwn, thirteenth));
  }

  // Voice files of the players with no voice codes yet ("v00" and the clip).
  void PutVoices(std::initializer_list<const char*> clips) {
    // The clip's name follows the prefix directly, so "00110000.wav" becomes v0000110000.wav in
    // this folder.
    const QString folder = appPath_ + QStringLiteral("/../common/morvast/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* clip : clips) {
      QFile file(folder + QStringLiteral("v00") + QLatin1String(clip));
      // Opening for writing creates the file empty; the tests check only which name was chosen. A
      // failed ASSERT_ leaves just this helper, so callers look at HasFatalFailure next.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
};

TEST_F(OperationRun, TheLeftSeatsPengOnTheRightSeatsDiscard) {
  const QJsonObject dealt = PlayedTable();
  if (HasFatalFailure()) return;
  // Place 1 holds its thirteen concealed tiles in slots 4 to 16, so slot 6 is the third of them.
  const int thirdConcealed = SlotImage(dealt, 1, 6);
  Send(testkit::DiscardFrame(kRight, 0x11));
  const QJsonObject dump = Send(testkit::PengFrame(kLeft, 0x11));
  // Left is 163 - 5 * s and top 192 + 18 * s for slots s = 2 to 4, so slot 3 lies at 148, 246.
  const Box faces[] = {{153, 228, 45, 35}, {148, 246, 45, 35}, {143, 264, 45, 35}};
  int lastZ = -1;
  for (int s = 2; s <= 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(SlotOf(dump, 1, s).value("state").toInt(), 3);
    EXPECT_EQ(SlotOf(dump, 1, s).value("tile").toInt(), 0x11);
    EXPECT_EQ(SlotBox(dump, 1, s), faces[s - 2]);
    const QJsonObject tile = Tile(dump, SlotImage(dump, 1, s));
    EXPECT_EQ(tile.value("picture").toInt(), 237);
    // Each tile of the meld has to lie above the one before it; lastZ then holds the topmost,
    // which the whole concealed hand must exceed below.
    EXPECT_GT(tile.value("z").toInt(), lastZ);
    lastZ = tile.value("z").toInt();
  }
  // Thirteen tiles less two leave eleven, in slots 7 to 17 (HandStart 7 + HandNum 11 - 1). The
  // former third tile ends in the last of them.
  EXPECT_EQ(SlotImage(dump, 1, 17), thirdConcealed);
  EXPECT_EQ(SlotBox(dump, 1, 17), (Box{78, 501.25, 35, 66}));
  EXPECT_EQ(SeatValue(dump, 1, "HandStart"), 7);
  EXPECT_EQ(SeatValue(dump, 1, "HandNum"), 11);
  // MeldEnd lies three past the last melded slot: 4 + 3 here, 13 + 3 after the opposite seat's
  // fourth meld, 6 + 3 after the own second one.
  EXPECT_EQ(SeatValue(dump, 1, "MeldEnd"), 7);
  for (int k = 7; k <= 17; ++k)
    EXPECT_GT(Tile(dump, SlotImage(dump, 1, k)).value("z").toInt(), lastZ) << k;
  // The bubbles are indexed by place less one: 0 for the left seat, 1 for the opposite, 2 for the
  // right.
  const QJsonObject bubble = TableControl(dump, "Speak", 0);
  EXPECT_TRUE(bubble.value("visible").toBool());
  EXPECT_EQ(bubble.value("left").toDouble(), 8);
  EXPECT_EQ(bubble.value("top").toDouble(), 280);
  const QJsonObject words = TableControl(dump, "Words");
  EXPECT_EQ(words.value("picture").toInt(), 184);
  EXPECT_NEAR(words.value("left").toDouble(), 21.77, 1e-9);
  EXPECT_NEAR(words.value("top").toDouble(), 299.44, 1e-9);
  EXPECT_TRUE(LastSound(dump).endsWith(QStringLiteral("02.wav"))) << LastSound(dump).toStdString();
  QJsonObject later;
  EXPECT_TRUE(testkit::WaitUntil(
      [&] {
        // Every poll sends another frame, since a dump shows only the moment it was written. The
        // last one is kept, so the words are checked in the same state as the hidden bubble.
        later = Send(testkit::ServerFrame(kNoHandler));
        return !ControlEntry(later, "MainForm", "Speak", 0).value("visible").toBool();
      },
      kWaitMs))
      << "hidden 40 ticks later";
  EXPECT_FALSE(ControlEntry(later, "MainForm", "Words").value("visible").toBool());
}

TEST_F(OperationRun, TheOtherSeatsChiKongsAndLaterMelds) {
  PlayedTable();
  if (HasFatalFailure()) return;
  Send(testkit::DiscardFrame(kRight, 0x21));
  Send(testkit::PengFrame(kOpposite, 0x21));
  Send(testkit::DiscardFrame(kOpposite, 0x23));
  // The chi comes while the opposite seat's peng bubble may still be up; the new bubble must
  // replace it without waiting for its time to run out.
  QJsonObject dump = Send(testkit::ChiFrame(kRight, 0x21, 0x22, 0x23));
  EXPECT_EQ(TableControl(dump, "Words").value("picture").toInt(), 183);
  EXPECT_TRUE(TableControl(dump, "Speak", 2).value("visible").toBool());
  EXPECT_FALSE(TableControl(dump, "Speak", 1).value("visible").toBool()) << "hidden at once";

  Send(testkit::DiscardFrame(kLeft, 0x29));
  dump = Send(testkit::KongFrame(kOpposite, testkit::kExposedKong, 0x29));
  const int handX = SeatValue(dump, 2, "HandX");
  for (int s = 5; s <= 7; ++s)
    EXPECT_EQ(SlotBox(dump, 2, s), (Box{handX - 34.0 * s, 122, 34, 40})) << "second meld, " << s;
  // The fourth tile of a kong is the one in outImage; it lies over the middle slot, 6 here, 18
  // higher (122 - 18 = 104).
  const int discard = HandValue(dump, "outImage");
  EXPECT_EQ(TileBox(dump, discard), (Box{handX - 34.0 * 6, 104, 34, 40}));

  // The last concealed slot. One meld puts the start at 7, and ten tiles are left after a discard
  // and a chi (13 - 1 - 2), so this is slot 16. It is read before the kong because that tile
  // becomes the fourth.
  const int fourth = SlotImage(dump, 3, 7 + SeatValue(dump, 3, "HandNum") - 1);
  dump = Send(testkit::KongFrame(kRight, testkit::kConcealedKong, 0x46));
  // The back of the tile as place 3 shows it: the own back 209 plus 36 for each place, 209 + 108 =
  // 317.
  for (int s = 5; s <= 7; ++s)
    EXPECT_EQ(Tile(dump, SlotImage(dump, 3, s)).value("picture").toInt(), 317) << s;
  EXPECT_EQ(HandValue(dump, "outImage"), fourth);
  EXPECT_EQ(TileBox(dump, fourth).top, SlotBox(dump, 3, 6).top - 18);
  EXPECT_EQ(TileBox(dump, fourth).left, SlotBox(dump, 3, 6).left);
  // Pictures count from 201 with 36 for each place, 9 for each suit and the rank less one. Tile
  // 0x46 at place 3 has suit offset 2 and rank 6: 201 + 108 + 18 + 5 = 332.
  EXPECT_EQ(Tile(dump, fourth).value("picture").toInt(), 201 + 108 + 9 * 2 + 5);
  // 13 less one discard, two for the chi and four for the concealed kong.
  EXPECT_EQ(SeatValue(dump, 3, "HandNum"), 6);
  EXPECT_EQ(TableControl(dump, "Words").value("picture").toInt(), 186);
  EXPECT_TRUE(LastSound(dump).endsWith(QStringLiteral("38.wav"))) << "the wild tile's kong";

  Send(testkit::DiscardFrame(kRight, 0x11));
  const QJsonObject peng = Send(testkit::PengFrame(kLeft, 0x11));
  // The last concealed tile again, saved before the kong takes it as its fourth.
  const int added =
      SlotImage(peng, 1, SeatValue(peng, 1, "HandStart") + SeatValue(peng, 1, "HandNum") - 1);
  dump = Send(testkit::KongFrame(kLeft, testkit::kAddedKong, 0x11));
  // Over the middle slot 3 of the peng, whose own box is at 148, 246: the same left, and 17
  // higher.
  EXPECT_EQ(TileBox(dump, added), (Box{163 - 15, 192 + 37, 45, 35}));
  EXPECT_EQ(HandValue(dump, "outImage"), added);
  EXPECT_EQ(HandValue(dump, "outTile"), 0x11);

  Send(testkit::DiscardFrame(kOwn, 0x37));  // not in the own hand: nothing lies in the centre
  EXPECT_EQ(HandValue(Send(testkit::PengFrame(kOpposite, 0x12)), "outImage"), -1);
  // The same peng once more gives the opposite seat its fourth meld, after the peng of 0x21, the
  // kong of 0x29 and the first peng of 0x12.
  dump = Send(testkit::PengFrame(kOpposite, 0x12));
  EXPECT_EQ(SeatValue(dump, 2, "MeldEnd"), 16) << "the fourth meld in slots 11..13";
  EXPECT_EQ(SlotBox(dump, 2, 12), (Box{handX - 34.0 * 12, 122, 34, 40}));
  EXPECT_EQ(SlotImage(dump, 2, 13), -1) << "a peng with no discard in the centre";
  EXPECT_TRUE(client_.Running());
}

TEST_F(OperationRun, TheKongRecordAndTheWallEnd) {
  const QJsonObject dealt = PlayedTable();
  if (HasFatalFailure()) return;
  EXPECT_EQ(HandValue(dealt, "wallShiftPos"), 95);
  // The boxes before any kong; the later checks measure the shift against them.
  const Box stack95 = TileBox(dealt, 95), stack94 = TileBox(dealt, 94);
  const Box stack93 = TileBox(dealt, 93), stack92 = TileBox(dealt, 92);
  QJsonObject dump = Send(testkit::KongFrame(kLeft, testkit::kExposedKong, 0x45));
  EXPECT_EQ(TileBox(dump, 95), stack95) << "the first kong moves nothing";
  dump = Send(testkit::KongFrame(kLeft, testkit::kExposedKong, 0x11));
  // The count comes first, then for each kong the low and the high digit of its tile: two kongs,
  // 0x45 as 5, 4 and 0x11 as 1, 1.
  EXPECT_EQ(Row(dump, 1, 0, 4), (std::vector<int>{2, 5, 4, 1, 1}));
  // The wall end moves on every second kong, a pair of positions at a time: 95 and 94 on the
  // second, 93 and 92 on the fourth. wallShiftPos then names the next to move, 93 and later 91.
  EXPECT_EQ(TileBox(dump, 95).left, stack95.left + 60) << "two stacks further";
  EXPECT_EQ(TileBox(dump, 94).left, stack94.left + 60);
  EXPECT_EQ(HandValue(dump, "wallShiftPos"), 93);
  dump = Send(testkit::KongFrame(kOpposite, testkit::kAddedKong, 0x15));
  // Added kongs have a block of their own from index 9, in the same layout as the exposed ones
  // from index 0.
  EXPECT_EQ(Row(dump, 2, 9, 11), (std::vector<int>{1, 5, 1}));
  dump = Send(testkit::KongFrame(kOpposite, testkit::kAddedKong, 0x15));
  EXPECT_EQ(TileBox(dump, 93).left, stack93.left + 60);
  EXPECT_EQ(TileBox(dump, 92).left, stack92.left + 60);
  EXPECT_EQ(HandValue(dump, "wallShiftPos"), 91);
  EXPECT_EQ(HandValue(dump, "normalDraw"), 0);
  // These make five added kongs for the seat. A block is a count and four pairs, nine values, so
  // the fifth pair would fall on 18 and 19; the count stays at 4.
  for (int n = 0; n < 3; ++n) dump = Send(testkit::KongFrame(kOpposite, testkit::kAddedKong, 0x17));
  EXPECT_EQ(Row(dump, 2, 9, 9), (std::vector<int>{4}));
  EXPECT_EQ(Row(dump, 2, 18, 19), (std::vector<int>{0, 0})) << "a fifth leaves the next block";
  // The total still counts each one: two of the left seat and five of the opposite.
  EXPECT_EQ(HandValue(dump, "gangCount"), 7);
}

TEST_F(OperationRun, ARedDragonAddedWithoutAPengJoinsTheColumn) {
  // Slot 16 is the last of the right seat's thirteen concealed tiles, read before the kong moves
  // it.
  const int zhong = SlotImage(PlayedTable(), 3, 16);
  if (HasFatalFailure()) return;
  const QJsonObject dump = Send(testkit::KongFrame(kRight, testkit::kAddedKong, 0x15));
  EXPECT_EQ(TileBox(dump, zhong), (Box{942 - 10, 560, 45, 35}));
  EXPECT_EQ(Tile(dump, zhong).value("picture").toInt(), 201 + 108 + 4);
  // With no peng to join, the tile moves to slot 0 and is listed first in the place's extra row.
  EXPECT_EQ(SlotImage(dump, 3, 0), zhong);
  EXPECT_EQ(SeatValue(dump, 3, "ExtraZhongNum"), 1);
  EXPECT_EQ(HandValue(dump, "outImage"), zhong);
  EXPECT_EQ(HandValue(dump, "outTile"), 0x15);
  EXPECT_EQ(Hand(dump).value("extraRow").toArray().at(3).toArray().at(0).toInt(), zhong);
}

TEST_F(OperationRun, OwnPengAddedKongAndConcealedKongByAnnouncement) {
  PlayedTable();
  if (HasFatalFailure()) return;
  const QJsonObject discarded = Send(testkit::DiscardFrame(kRight, 0x41));
  QJsonObject dump = Send(testkit::PengFrame(kOwn, 0x41));
  // Melded tiles stand at 19 + 43 * (k + 1), so slot 1 is at 105; concealed ones stand at 19 + 48
  // * k, so slot 7 is at 355.
  const double meld[] = {105, 148, 191};
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(SlotBox(dump, 0, k), (Box{meld[k - 1], 564, 45, 60})) << k;
  for (int k = 7; k <= 17; ++k)
    EXPECT_EQ(SlotBox(dump, 0, k), (Box{19 + 48.0 * k, 564, 48, 78})) << k;
  EXPECT_EQ(SeatValue(dump, 0, "HandStart"), 7);
  EXPECT_EQ(SeatValue(dump, 0, "HandNum"), 11);
  for (int i = 0; i <= 2; ++i)
    EXPECT_FALSE(TableControl(dump, "Speak", i).value("visible").toBool());
  EXPECT_EQ(LastSound(dump), LastSound(discarded)) << "no voice for the own peng";

  Send(testkit::DiscardFrame(kOwn, 0x24));
  Send(testkit::DrawFrame(kOwn, 0x41));
  dump = Send(testkit::KongFrame(kOwn, testkit::kAddedKong, 0x41));
  EXPECT_EQ(TileBox(dump, HandValue(dump, "outImage")), (Box{148, 546, 45, 60}));
  // Eleven after the peng, ten after the discard, eleven after the draw, ten once the fourth tile
  // has joined the meld.
  EXPECT_EQ(SeatValue(dump, 0, "HandNum"), 10);

  const QJsonObject drawn = Send(testkit::DrawFrame(kOwn, 0x27));
  // The hand holds no 0x37, so the dump after the draw serves as the expected state.
  dump = Send(testkit::PengFrame(kOwn, 0x37));
  EXPECT_EQ(Seat(dump, 0), Seat(drawn, 0)) << "tiles not in the hand change nothing";
  for (int k = 7; k <= 17; ++k) EXPECT_EQ(SlotBox(dump, 0, k), SlotBox(drawn, 0, k)) << k;
  dump = Send(testkit::KongFrame(kOwn, testkit::kConcealedKong, 0x81));
  const double backs[] = {234, 277, 320};
  for (int k = 4; k <= 6; ++k) {
    EXPECT_EQ(SlotBox(dump, 0, k), (Box{backs[k - 4], 564, 45, 60})) << k;
    EXPECT_EQ(Tile(dump, SlotImage(dump, 0, k)).value("picture").toInt(), 209) << k;
  }
  EXPECT_EQ(TileBox(dump, HandValue(dump, "outImage")), (Box{277, 546, 45, 60}));
  const int start = SeatValue(dump, 0, "HandStart");
  EXPECT_EQ(start, 10);
  // Eleven tiles less the four of the kong; they fill slots 10 to 16.
  EXPECT_EQ(SeatValue(dump, 0, "HandNum"), 7);
  for (int k = start; k < start + 7; ++k)
    EXPECT_EQ(SlotBox(dump, 0, k), (Box{19 + 48.0 * k, 564, 48, 78})) << k;
  EXPECT_TRUE(client_.Running());
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

// The expected layout of the own melds on one screen size. Only width and height of meldSize are
// read; left and top are worked out from the hand's corner, step and lift.
struct Scale {
  const char* name;
  const char* screen;
  Box meldSize;
  double handX, handY, step, lift;
};

// Runs the same operations once per screen size, since positions are scaled with the window.
class OwnMeldRun : public OperationRun, public ::testing::WithParamInterface<Scale> {};

TEST_P(OwnMeldRun, ExposedKongAndChi) {
  const Scale& c = GetParam();
  // With 0x27 as the thirteenth tile the hand can later discard it and still hold 0x23 and 0x24
  // for the chi.
  PlayedTable(QString::fromLatin1(c.screen), 0x27);
  if (HasFatalFailure()) return;
  Send(testkit::DiscardFrame(kRight, 0x81));
  QJsonObject dump = Send(testkit::KongFrame(kOwn, testkit::kExposedKong, 0x81));
  // On the small screen slot 1 lies at 15 + 2 * 33.4375 = 81.875, a value a double holds exactly.
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(SlotBox(dump, 0, k),
              (Box{c.handX + (k + 1) * c.step, c.handY, c.meldSize.width, c.meldSize.height}))
        << k;
  const Box fourth = TileBox(dump, HandValue(dump, "outImage"));
  EXPECT_EQ(fourth.left, c.handX + 3 * c.step);
  EXPECT_EQ(fourth.top, c.handY - c.lift);
  EXPECT_EQ(SeatValue(dump, 0, "HandNum"), 10);
  Send(testkit::DrawFrame(kOwn, 0x28));
  Send(testkit::DiscardFrame(kOwn, 0x27));
  Send(testkit::DiscardFrame(kLeft, 0x25));
  dump = Send(testkit::ChiFrame(kOwn, 0x23, 0x24, 0x25));
  for (int k = 4; k <= 6; ++k)
    EXPECT_EQ(SlotBox(dump, 0, k).left, c.handX + (k + 1) * c.step) << "chi, " << k;
  // Thirteen less three for the kong, one more drawn, one discarded, and two for the chi.
  EXPECT_EQ(SeatValue(dump, 0, "HandNum"), 8);
  EXPECT_EQ(SeatValue(dump, 0, "MeldEnd"), 9);
}

// The small lift is 18 * 800 / 1024 = 14.0625. The small step is not the full one scaled, which
// would be 33.59375, so it has to be given on its own.
INSTANTIATE_TEST_SUITE_P(
    BothScales, OwnMeldRun,
    ::testing::Values(Scale{"Full", "1024x768", {0, 0, 45, 60}, 19, 564, 43, 18},
                      Scale{"Small", "800x600", {0, 0, 35, 47}, 15, 441, 33.4375, 14.0625}),
    [](const auto& scale) { return std::string(scale.param.name); });

TEST_F(OperationRun, TheOwnWinOnADiscardAndTheWinVoices) {
  // Must exist before the win, as the client chooses the clip by what it finds; 09.wav is the one
  // it falls back to.
  PutVoices({"00010000.wav", "00110000.wav", "09.wav"});
  if (HasFatalFailure()) return;
  PlayedTable(QStringLiteral("1024x768"), 0x27);
  if (HasFatalFailure()) return;
  Send(testkit::DiscardFrame(kRight, 0x29));
  QJsonObject dump = Send(testkit::WinFrame(kOwn, {0, 0x12, 0, 0}));
  const int tile = HandValue(dump, "outImage");
  // The winning discard takes the place of slot 17 in the own row: 19 + 48 * 17 = 835.
  EXPECT_EQ(TileBox(dump, tile), (Box{835, 564, 48, 78}));
  // Tile 0x29 at place 0: no place offset, 9 for the second suit and 8 for rank 9.
  EXPECT_EQ(Tile(dump, tile).value("picture").toInt(), 201 + 9 + 8);
  EXPECT_EQ(ControlEntry(dump, "Score", "ID", 0).value("ForeColor").toInt(), 255);
  for (int pos = 1; pos <= 3; ++pos)
    EXPECT_EQ(ControlEntry(dump, "Score", "ID", pos).value("ForeColor").toInt(), 65280) << pos;
  EXPECT_FALSE(At(dump, {"Score", "visible"}).toBool());
  // The four pattern bytes name the clip in hex. The pattern 0x12 is voiced by 00110000, as 2 is
  // by 00010000 below.
  EXPECT_TRUE(LastSound(dump).endsWith(QStringLiteral("v0000110000.wav")));
  EXPECT_EQ(HandValue(dump, "winnerPos"), 0);

  const struct {
    const char* name;
    std::array<std::uint8_t, 4> pattern;
    const char* clip;
  } voices[] = {{"replaced", {0, 2, 0, 0}, "v0000010000.wav"},
                {"its own", {0, 1, 0, 0}, "v0000010000.wav"},
                {"missing", {0, 0x21, 0, 0}, "v0009.wav"}};
  // The hand is already won, so each further win still changes the voice while the winner, the
  // colours and the tile stay as they were.
  for (const auto& v : voices) {
    SCOPED_TRACE(v.name);
    dump = Send(testkit::WinFrame(kLeft, v.pattern));
    EXPECT_TRUE(LastSound(dump).endsWith(QLatin1String(v.clip))) << LastSound(dump).toStdString();
  }
  EXPECT_EQ(HandValue(dump, "winnerPos"), 0) << "a second win changes nothing";
  EXPECT_EQ(ControlEntry(dump, "Score", "ID", 1).value("ForeColor").toInt(), 65280);
  EXPECT_EQ(TileBox(dump, tile), (Box{835, 564, 48, 78}));
}

TEST_F(OperationRun, AWinClipInLowerCaseIsFound) {
  PutVoices({"00ab0000.wav"});
  if (HasFatalFailure()) return;
  PlayedTable();
  if (HasFatalFailure()) return;
  // 0xAB is the case with letters among its hex digits; on a file system that tells case apart,
  // the name asked for must match the file's lower case.
  const QJsonObject dump = Send(testkit::WinFrame(kOpposite, {0, 0xAB, 0, 0}));
  EXPECT_TRUE(LastSound(dump).endsWith(QStringLiteral("v0000ab0000.wav")))
      << LastSound(dump).toStdString();
  EXPECT_EQ(ControlEntry(dump, "Score", "ID", 2).value("ForeColor").toInt(), 255);
}

}  // namespace
}  // namespace e2e
