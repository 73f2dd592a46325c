// Another seat's announced operations: the bubble, the word picture and the voice, the melds of
// every kind at every side, the added kong without its peng, the stacking repair, and the split
// between the steps passed over and those that reach the dispatcher's error exit.
#include "operations/operation_display.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/sound.h"
#include "operations/discard_display.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"
#include "testkit/session/deliver.h"
#include "tests/operations/operation_table.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

constexpr std::int16_t kEast = 0x11;
constexpr std::int16_t kFiveWan = 0x45;

ui::Image& SlotTile(long pos, long k) { return Tile(custom(pos).Slot(k).Image); }

// A greater value lies further in front.
int Z(long image) { return Tile(static_cast<int>(image)).ZPosition(); }

class OtherOperationTest : public ::testing::Test {
 protected:
  // These fields make up the start of the left seat's clip names: 27, 10, 1 and 3 give v271013,
  // and the word's own digits follow, as in v27101302.wav for the peng.
  OtherOperationTest() {
    table.DealOthers();
    players(1).Dialect = QStringLiteral("27");
    players(1).VoiceSet = QStringLiteral("10");
    players(1).Sex = 1;
    players(1).VoiceDigit = 3;
  }
  OperationTable table;
};

// The left hand lies in slots 4 to 16. The peng fills slots 2 to 4, the discard last, and the hand
// must then start at 7, so the tile of slot 6 moves to the free slot 17. Two of thirteen tiles are
// spent, which leaves eleven in slots 7 to 17.
TEST_F(OtherOperationTest, LeftPengOnTheRightSeatsDiscard) {
  ShowDiscard(kRightSeat, kEast);
  const std::int16_t discard = outImage;
  const long oldThird = custom(1).Slot(6).Image;
  Announce(8, kLeftSeat, kEast, kEast, kEast);
  const SeatInfo& left = custom(1);
  // Slot s of the left side lies at 163 - 5s, 192 + 18s: slot 2 gives 153, 228.
  const Box faces[] = {{153, 228, 45, 35}, {148, 246, 45, 35}, {143, 264, 45, 35}};
  for (long s = 2; s <= 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(left.Slot(s).State, SlotPeng);
    EXPECT_EQ(left.Slot(s).Tile, kEast);
    EXPECT_EQ(BoxOf(SlotTile(1, s)), faces[s - 2]);
    // Picture ids are 201, plus the start of the side's set (36 here), plus the face. The face is
    // an offset for the high digit plus the low digit less one, so 0x11 adds 0 and 0x45 adds 18 +
    // 4.
    EXPECT_EQ(PictureId(SlotTile(1, s)), 201 + 36);
    if (s > 2) {
      EXPECT_GT(Z(left.Slot(s).Image), Z(left.Slot(s - 1).Image)) << "later in front";
    }
  }
  EXPECT_EQ(left.Slot(4).Image, discard);
  EXPECT_EQ(left.Slot(17).Image, oldThird);
  EXPECT_EQ(BoxOf(SlotTile(1, 17)), (Box{78, 501.25, 35, 66})) << "apart below slot 16";
  EXPECT_EQ(left.HandStart, 7);
  EXPECT_EQ(left.HandNum, 11);
  EXPECT_EQ(left.MeldEnd, 7);
  // The hand stands nearer to the viewer than the meld, so each concealed tile must cover the
  // discard laid beside it.
  for (long k = 7; k <= 17; ++k) EXPECT_GT(Z(left.Slot(k).Image), Z(discard)) << k;
  const ui::Image& bubble = MainForm->Speak(0);
  EXPECT_TRUE(bubble.Visible());
  EXPECT_EQ(BoxOf(bubble), (Box{8, 280, 81, 81}));
  // The word lies 0.17 of the bubble's width and 0.24 of its height from the bubble's corner: 8 +
  // 81 x 0.17 = 21.77 and 280 + 81 x 0.24 = 299.44.
  EXPECT_NEAR(MainForm->Words.Left(), 21.77, 1e-9);
  EXPECT_NEAR(MainForm->Words.Top(), 299.44, 1e-9);
  EXPECT_EQ(PictureId(MainForm->Words), 184);
  EXPECT_TRUE(lastSoundPath.endsWith(QStringLiteral("v27101302.wav")))
      << lastSoundPath.toStdString();
  EXPECT_EQ(speakIndex, 0);
  // Bubble and word stay for 39 ticks and go together on the fortieth.
  RunTicks(39);
  EXPECT_TRUE(MainForm->Words.Visible());
  RunTicks(1);
  EXPECT_FALSE(bubble.Visible());
  EXPECT_FALSE(MainForm->Words.Visible());
}

// Bubbles are numbered by seat position less one, so the right seat has 2 and the left seat 0. No
// tick runs between the two announcements: the second one itself must clear the first bubble.
TEST_F(OtherOperationTest, ChiShowsItsWordAndHidesTheOtherBubblesAtOnce) {
  table.PutInCentre(0x23);
  Announce(8, kRightSeat, 0x23, 0x23, 0x23);
  EXPECT_TRUE(MainForm->Speak(2).Visible());
  table.PutInCentre(0x25);
  Announce(4, kLeftSeat, 0x23, 0x24, 0x25);
  EXPECT_EQ(PictureId(MainForm->Words), 183) << "吃, not the 碰 before it";
  EXPECT_TRUE(MainForm->Speak(0).Visible());
  EXPECT_FALSE(MainForm->Speak(2).Visible());
  EXPECT_EQ(custom(1).Slot(2).State, SlotConcealed) << "only a peng marks its slots";
  EXPECT_TRUE(lastSoundPath.endsWith(QStringLiteral("01.wav")));
}

// An exposed kong takes three tiles from the hand, 13 - 3 = 10, and lays the discard on the middle
// one: slot 3 is at 842 - 34 x 3 = 740, and the discard 18 higher, 122 - 18 = 104. A concealed
// kong takes all four from the hand, 13 - 4 = 9, with three face down and the fourth face up on
// top.
TEST_F(OtherOperationTest, KongsOfTheOtherSides) {
  // 0x29 is made the wild tile so that the second kong has to use the wild tile's clip.
  hunPai = 0x29;
  table.PutInCentre(kFiveWan);
  Announce(16, kOppositeSeat, kFiveWan, kFiveWan, kFiveWan);
  const SeatInfo& opposite = custom(2);
  for (long s = 2; s <= 4; ++s)
    EXPECT_EQ(BoxOf(SlotTile(2, s)), (Box{842.0 - 34 * s, 122, 34, 40})) << s;
  EXPECT_EQ(BoxOf(Tile(kCentreImage)), (Box{740, 104, 34, 40})) << "the discard on the middle";
  EXPECT_EQ(PictureId(Tile(kCentreImage)), 201 + 72 + 18 + 4);
  EXPECT_EQ(opposite.HandNum, 10);
  EXPECT_EQ(PictureId(MainForm->Words), 185);

  // Read before the announcement, because the hand's last tile leaves its slot to become the
  // kong's fourth.
  const long last = custom(3).Slot(16).Image;
  Announce(32, kRightSeat, 0x29, 0x29, 0x29);
  const SeatInfo& right = custom(3);
  for (long s = 2; s <= 4; ++s) EXPECT_EQ(PictureId(SlotTile(3, s)), 317) << s;
  EXPECT_EQ(outImage, last);
  EXPECT_EQ(Tile(last).Left(), SlotTile(3, 3).Left());
  EXPECT_EQ(Tile(last).Top(), SlotTile(3, 3).Top() - 18);
  EXPECT_EQ(PictureId(Tile(last)), 201 + 108 + 9 + 8) << "the fourth face up";
  EXPECT_EQ(right.HandNum, 9);
  EXPECT_EQ(PictureId(MainForm->Words), 186);
  EXPECT_TRUE(lastSoundPath.endsWith(QStringLiteral("38.wav"))) << "the wild tile's kong";
  EXPECT_EQ(normalDraw, 0);
  EXPECT_EQ(outClaimed, -1);
}

// Each meld takes three slots: 2 to 4, 5 to 7, 8 to 10 and 11 to 13, so MeldEnd goes from 4 to 16.
// Every peng costs two hand tiles, 13 - 4 x 2 = 5, the one without a discard too.
TEST_F(OtherOperationTest, LaterMeldsTakeTheNextSlotsAndAMissingDiscardIsPassedOver) {
  for (int n = 0; n < 4; ++n) {
    table.PutInCentre(kEast);
    // With no centre image the third slot of the second meld, slot 7, gets -1, while the two hand
    // tiles are laid as usual and the later melds keep their places.
    if (n == 1) outImage = -1;
    Announce(8, kOppositeSeat, kEast, kEast, kEast);
  }
  const SeatInfo& opposite = custom(2);
  EXPECT_EQ(opposite.MeldEnd, 16);
  EXPECT_EQ(opposite.Slot(7).Image, -1) << "the second meld's discard was missing";
  EXPECT_EQ(BoxOf(SlotTile(2, 5)), (Box{842.0 - 34 * 5, 122, 34, 40}));
  EXPECT_EQ(BoxOf(SlotTile(2, 13)), (Box{842.0 - 34 * 13, 122, 34, 40})) << "the fourth meld";
  EXPECT_EQ(opposite.HandNum, 5);
}

// Another seat's added tile is taken from the last concealed slot. With a peng of its kind it goes
// on the middle tile of that peng; a 红中 without one goes to the column at slot 0; other tiles are
// turned up where they stand.
TEST_F(OtherOperationTest, AddedKongsOnTheirPengOrAside) {
  table.PutInCentre(kEast);
  Announce(8, kLeftSeat, kEast, kEast, kEast);
  const long added = custom(1).Slot(custom(1).HandStart + custom(1).HandNum - 1).Image;
  Announce(64, kLeftSeat, 0, 0, kEast);
  EXPECT_EQ(outImage, added);
  EXPECT_EQ(outTile, kEast);
  EXPECT_EQ(BoxOf(Tile(added)), (Box{163 - 15, 192 + 37, 45, 35}));
  EXPECT_TRUE(Tile(added).Visible());
  EXPECT_EQ(gangRec(1, 9), 1);

  const long zhong = custom(2).Slot(custom(2).HandStart + custom(2).HandNum - 1).Image;
  Announce(64, kOppositeSeat, 0, 0, 0x15);
  const SeatInfo& opposite = custom(2);
  EXPECT_EQ(BoxOf(Tile(zhong)), (Box{842, 122, 34, 40})) << "the first place of the 红中 column";
  EXPECT_EQ(PictureId(Tile(zhong)), 201 + 72 + 4);
  EXPECT_EQ(opposite.Slot(0).Image, zhong);
  EXPECT_EQ(opposite.ExtraZhongNum, 1);
  EXPECT_EQ(extraRow(2, 0), zhong);
  EXPECT_EQ(outImage, zhong);
  EXPECT_EQ(outTile, 0x15);
  // Looked up again, because the kong before took a tile and the last slot is now another one.
  const long second = opposite.Slot(opposite.HandStart + opposite.HandNum - 1).Image;
  Announce(64, kOppositeSeat, 0, 0, 0x15);
  EXPECT_EQ(Tile(second).Top(), 122 - 18) << "one row up";
  EXPECT_EQ(opposite.Slot(0).Image, zhong) << "slot 0 keeps the first";

  const long lone = opposite.Slot(opposite.HandStart + opposite.HandNum - 1).Image;
  const double left = Tile(lone).Left();
  Announce(64, kOppositeSeat, 0, 0, 0x83);
  EXPECT_EQ(Tile(lone).Left(), left) << "another tile without a peng stays";
  EXPECT_EQ(PictureId(Tile(lone)), 201 + 72 + 27 + 2);
}

// The cases share one table, so each goes on with the hand the one before has left, and the range
// is read again after each announcement.
TEST_F(OtherOperationTest, TheRightSeatsConcealedTilesGoToTheBackAfterAnyAnnouncement) {
  const struct {
    const char* name;
    std::int16_t op;
    std::int16_t tile;
  } cases[] = {{"chi", 4, 0x23},
               {"peng", 8, kEast},
               {"exposed kong", 16, kEast},
               {"concealed kong", 32, kEast},
               {"added kong", 64, kEast},
               {"win", 128, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    table.PutInCentre(c.tile);
    // The centre tile is sent to the very back first, so that concealed tiles found at the bottom
    // must have been put there by the announcement.
    Tile(kCentreImage).ZOrder(1);
    Announce(c.op, kRightSeat, c.tile, c.tile, c.tile);
    const SlotRange concealed = ConcealedSlots(custom(3));
    // n concealed tiles at the back hold the lowest n stacking places, 0 to n - 1, in whatever
    // order.
    for (long k = concealed.first; k <= concealed.last; ++k)
      EXPECT_LE(Z(custom(3).Slot(k).Image), concealed.last - concealed.first) << k;
  }
}

// With two tiles from slot 15 on, the peng takes slots 13 to 15 and the hand would start at 18,
// past the last slot, 17. The steps that find no slot are passed over and the rest still run: the
// meld is laid and the bubble shown.
TEST_F(OtherOperationTest, MeldsPastTheLastSlotArePassedOverStepByStep) {
  SeatInfo& left = custom(1);
  left.HandStart = left.MeldEnd = 15;
  left.HandNum = 2;
  const long first = left.Slot(15).Image;
  table.PutInCentre(kEast);
  EXPECT_NO_THROW(Announce(8, kLeftSeat, kEast, kEast, kEast));
  EXPECT_EQ(left.Slot(13).Image, first);
  EXPECT_EQ(left.Slot(15).Image, kCentreImage);
  EXPECT_EQ(BoxOf(SlotTile(1, 15)), (Box{163 - 75, 192 + 15 * 18, 45, 35})) << "laid all the same";
  EXPECT_EQ(left.HandStart, 18);
  EXPECT_EQ(left.MeldEnd, 18);
  EXPECT_TRUE(MainForm->Speak(0).Visible());
}

// A pattern becomes eight hex digits, two for each byte. A 2 in the low digit of the second byte
// is replaced by 1, so 0x02 plays 00010000.wav and 0x12 plays 00110000.wav. A pattern whose clip
// isn't in the folder, such as 00030000.wav, falls back to 09.wav.
TEST_F(OtherOperationTest, TheWinVoiceOfThePatternOrItsSharedClip) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  voicePath = folder.path() + u'/';
  const QString prefix = QStringLiteral("v271013");
  // Empty files are enough: the clip is chosen by whether it exists, and the test compares the
  // path alone.
  for (const char* clip : {"00010000.wav", "00110000.wav", "00ab0000.wav", "09.wav"}) {
    QFile file(voicePath + prefix + QLatin1String(clip));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The own seat gets the same voice fields, so one prefix serves every case.
  players(0) = players(1);
  const struct {
    const char* name;
    std::uint8_t seat;
    std::array<std::uint8_t, 4> pattern;
    const char* clip;
  } cases[] = {{"replaced", kLeftSeat, {0, 2, 0, 0}, "00010000.wav"},
               {"its own", kLeftSeat, {0, 1, 0, 0}, "00010000.wav"},
               {"replaced with a ten", kLeftSeat, {0, 0x12, 0, 0}, "00110000.wav"},
               {"found in lower case", kLeftSeat, {0, 0xAB, 0, 0}, "00ab0000.wav"},
               {"missing", kLeftSeat, {0, 3, 0, 0}, "09.wav"},
               {"the own win", kOwnSeat, {0, 0x12, 0, 0}, "00110000.wav"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (long i = 0; i <= 3; ++i) huPattern(i) = c.pattern[static_cast<std::size_t>(i)];
    // The path was cleared before the announcement, so a clip left from the case before can't pass
    // for this one.
    lastSoundPath.clear();
    Announce(128, c.seat, 0, 0, 0);
    EXPECT_EQ(lastSoundPath, voicePath + prefix + QLatin1String(c.clip));
  }
  SoundOn = 0;
  lastSoundPath.clear();
  Announce(128, kLeftSeat, 0, 0, 0);
  EXPECT_TRUE(lastSoundPath.isEmpty()) << "nothing heard with the sound off";
  EXPECT_TRUE(MainForm->Speak(0).Visible());
  EXPECT_EQ(PictureId(MainForm->Words), 190);
}

}  // namespace
}  // namespace morvast::testing
