// The own seat's announced melds with the claims staged as the reply senders stage them: the meld
// places, the hand closed up in its old order, the kongs' fourth tiles, the added kong on its peng,
// announcements that match no staged claim, and the own win beside the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ground/data.h"
#include "ground/main_form.h"
#include "operations/announced_tiles.h"
#include "play/hand_resets.h"
#include "play/sheets/score_form.h"
#include "table/hand_order.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "tests/operations/operation_table.h"

namespace morvast::testing {
namespace {

constexpr std::int16_t kFiveWan = 0x45;
// Slots 4..16, sorted: 筒 1-4, the pair of 五万 at 8 and 9, 万 6-8, 条 1-4.
const std::vector<std::int16_t> kHand{0x81, 0x82, 0x83, 0x84, 0x45, 0x45, 0x46,
                                      0x47, 0x48, 0x21, 0x22, 0x23, 0x24};

// The image is kept beside the tile because equal tiles, such as the two 0x45, can be told apart
// by nothing else.
struct Held {
  std::int16_t tile;
  std::int16_t image;
  bool operator==(const Held&) const = default;
};
void PrintTo(const Held& h, std::ostream* out) {
  *out << std::hex << h.tile << "@" << std::dec << h.image;
}

// The range follows HandStart and HandNum, so the same call gives the hand before and after an
// announcement, though it has moved to other slots.
std::vector<Held> Concealed() {
  std::vector<Held> held;
  const SlotRange range = ConcealedSlots(custom(0));
  for (long k = range.first; k <= range.last; ++k)
    held.push_back({custom(0).Slot(k).Tile, custom(0).Slot(k).Image});
  return held;
}

// The concealed tiles of a hand that started at slot `first`, but those of the slots `taken`, in
// their order.
std::vector<Held> Without(const std::vector<Held>& before, long first, std::vector<long> taken) {
  std::vector<Held> rest;
  // Entry i was in slot first + i when the list was taken, so first is the HandStart of that
  // moment: 4 before the first meld, 7 after it.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (std::find(taken.begin(), taken.end(), first + static_cast<long>(i)) == taken.end())
      rest.push_back(before[i]);
  return rest;
}

// The picture id of the tile's upright face.
int Face(std::int16_t tile) { return 201 + TileFace(TileView::FaceUp, tile).value_or(0); }

class OwnMeldTest : public ::testing::TestWithParam<float> {
 protected:
  // 0x17 is in none of the hands used here, so the wild tile plays no part in the expected order
  // or pictures.
  OwnMeldTest() : table(GetParam()) { hunPai = fanPai = 0x17; }

  // Every concealed image stands at its own slot's place, upright at the hand size.
  void ExpectClosedUp() {
    // The place is worked out from the slot, so a gap left by a taken tile, or an image not moved
    // along with its slot, shows up here.
    const SlotRange range = ConcealedSlots(custom(0));
    for (long k = range.first; k <= range.last; ++k) {
      const ui::Image& image = Tile(custom(0).Slot(k).Image);
      EXPECT_EQ(image.Left(), OperationTable::OwnLeft(k)) << k;
      EXPECT_EQ(image.Top(), custom(0).HandY) << k;
    }
  }
  // first is the meld's first slot, 1 or 4. Slot k lies k + 1 steps from HandX, and a step is the
  // tile width less two scaled units: 45 - 2 = 43 at full scale, so slot 1 is at 2 x 43 = 86. The
  // second meld follows on from the first at the same step.
  void ExpectMeld(long first, const Box& size, const std::vector<int>& pictures) {
    const double step = size.width - 2 * static_cast<double>(GetParam());
    for (long k = first; k < first + 3; ++k) {
      const ui::Image& image = Tile(custom(0).Slot(k).Image);
      EXPECT_EQ(BoxOf(image), (Box{custom(0).HandX + (k + 1) * step,
                                   static_cast<double>(custom(0).HandY), size.width, size.height}))
          << k;
      EXPECT_EQ(PictureId(image), pictures[static_cast<std::size_t>(k - first)]) << k;
    }
  }
  // The height by which a kong's fourth tile lies above the middle tile: 18 at full scale, 14.0625
  // at 0.78125.
  double Lift() const { return 18 * static_cast<double>(GetParam()); }
  // Only width and height are read. 45 x 60 scaled by 0.78125 is 35.2 x 46.9, rounded to 35 x 47.
  Box MeldSize() const { return GetParam() < 1 ? Box{0, 0, 35, 47} : Box{0, 0, 45, 60}; }

  OperationTable table;
};

// The meld takes slots 1 to 3. Two of thirteen tiles go, and the other eleven move up to slots 7
// to 17. The own MeldEnd goes from 3 to 6, the last slot of the meld to come.
TEST_P(OwnMeldTest, PengOfThePairAtEightAndNine) {
  table.DealOwn(kHand);
  table.PutInCentre(kFiveWan);
  table.StagePeng();
  // Taken after staging, which leaves the hand slots alone, and before the announcement, which
  // rewrites them.
  const std::vector<Held> before = Concealed();
  Announce(8, kOwnSeat, kFiveWan, kFiveWan, kFiveWan);
  ExpectMeld(1, MeldSize(), {223, 223, 223});
  EXPECT_EQ(custom(0).Slot(3).Image, kCentreImage);
  EXPECT_EQ(Concealed(), Without(before, 4, {8, 9}));
  ExpectClosedUp();
  EXPECT_EQ(custom(0).HandStart, 7);
  EXPECT_EQ(custom(0).HandNum, 11);
  EXPECT_EQ(custom(0).MeldEnd, 6);
  // The own seat has no bubble, so an own announcement must leave all three hidden.
  EXPECT_FALSE(MainForm->Speak(0).Visible() || MainForm->Speak(1).Visible() ||
               MainForm->Speak(2).Visible());
  EXPECT_EQ(ownClaim.operation, 0) << "the claim ends with its announcement";
}

// The cases take two tiles with one between them, two neighbours, and the two at the start of the
// hand, since the rest closes up differently in each. Slots 5 and 7 hold 0x82 and 0x84 and wait
// for 0x83.
TEST_P(OwnMeldTest, ChiOfEveryPlaceInTheHand) {
  const struct {
    const char* name;
    long a, b;
    std::int16_t discard;
  } cases[] = {{"apart", 5, 7, 0x83}, {"adjacent", 10, 11, 0x48}, {"the first two", 4, 5, 0x83}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the meld of the case before, so that every case starts with its hand at slot 4.
    SetInit();
    table.DealOwn(kHand);
    table.PutInCentre(c.discard);
    table.StageChi(c.a, c.b);
    const std::vector<Held> before = Concealed();
    Announce(4, kOwnSeat, custom(0).Slot(c.a).Tile, custom(0).Slot(c.b).Tile, c.discard);
    // The faces come from the list taken earlier, because slots a and b hold other tiles by now.
    ExpectMeld(1, MeldSize(),
               {Face(before[c.a - 4].tile), Face(before[c.b - 4].tile), Face(c.discard)});
    EXPECT_EQ(Concealed(), Without(before, 4, {c.a, c.b}));
    ExpectClosedUp();
    EXPECT_EQ(custom(0).Slot(3).Image, kCentreImage);
    EXPECT_EQ(custom(0).HandNum, 11);
  }
}

// Taking the first three moves no tile past another, and taking the last three leaves the gap at
// the end, so both ends of the closing up are covered. Ten tiles remain in slots 7 to 16.
TEST_P(OwnMeldTest, ExposedKongOfTheFirstAndOfTheLastThree) {
  const struct {
    const char* name;
    long a;
  } cases[] = {{"first three", 4}, {"last three", 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetInit();
    std::vector<std::int16_t> hand = kHand;
    for (long k = c.a; k < c.a + 3; ++k) hand[static_cast<std::size_t>(k - 4)] = 0x29;
    table.DealOwn(hand);
    table.PutInCentre(0x29);
    table.StageMingGang(c.a);
    const std::vector<Held> before = Concealed();
    Announce(16, kOwnSeat, 0x29, 0x29, 0x29);
    ExpectMeld(1, MeldSize(), {218, 218, 218});
    EXPECT_EQ(Concealed(), Without(before, 4, {c.a, c.a + 1, c.a + 2}));
    ExpectClosedUp();
    const ui::Image& fourth = Tile(kCentreImage);
    // The discard has no slot of its own. It lies over the middle tile, slot 2, and must be in
    // front of slot 3, which it overlaps.
    EXPECT_EQ(fourth.Left(), Tile(custom(0).Slot(2).Image).Left());
    EXPECT_EQ(fourth.Top(), custom(0).HandY - Lift());
    EXPECT_GT(fourth.ZPosition(), Tile(custom(0).Slot(3).Image).ZPosition());
    EXPECT_EQ(custom(0).HandNum, 10);
  }
}

// Hand entries 9 to 12 are slots 13 to 16. The peng takes slots 8 and 9 and the hand starts at 7,
// so the four 0x24 stand at 14 to 17 afterwards: 14 to 16 are staged and 17 is the fourth.
TEST_P(OwnMeldTest, ConcealedKongAsTheSecondMeld) {
  std::vector<std::int16_t> hand = kHand;
  for (std::size_t i = 9; i <= 12; ++i) hand[i] = 0x24;
  table.DealOwn(hand);
  table.PutInCentre(kFiveWan);
  table.StagePeng();
  Announce(8, kOwnSeat, kFiveWan, kFiveWan, kFiveWan);
  table.StageAnGang(14);
  const std::int16_t fourth = custom(0).Slot(17).Image;
  const std::vector<Held> before = Concealed();
  Announce(32, kOwnSeat, 0x24, 0x24, 0x24);
  // Picture 209 is the back for the three meld tiles; the fourth shows its face, 201 + 9 + 3 for
  // 0x24.
  ExpectMeld(4, MeldSize(), {209, 209, 209});
  EXPECT_EQ(outImage, fourth);
  EXPECT_EQ(Tile(fourth).Left(), Tile(custom(0).Slot(5).Image).Left());
  EXPECT_EQ(Tile(fourth).Top(), custom(0).HandY - Lift());
  EXPECT_EQ(PictureId(Tile(fourth)), 201 + 9 + 3);
  // The four kong tiles were the last of eleven, so the first seven stay as they were.
  std::vector<Held> rest(before.begin(), before.begin() + 7);
  EXPECT_EQ(Concealed(), rest);
  ExpectClosedUp();
  EXPECT_EQ(custom(0).HandStart, 10);
  EXPECT_EQ(custom(0).HandNum, 7);
  EXPECT_EQ(custom(0).MeldEnd, 9);
}

// The tile of slot 10 has two tiles fewer before it after the peng but starts three slots later,
// so it stands at slot 11. It leaves the middle of the hand, and the tiles behind it must close
// up.
TEST_P(OwnMeldTest, AddedKongOfAnInnerTileOnItsPeng) {
  std::vector<std::int16_t> hand = kHand;
  hand[6] = kFiveWan;  // slot 10: a third 五万 stays in the hand after the peng
  table.DealOwn(hand);
  table.PutInCentre(kFiveWan);
  table.StagePeng();
  Announce(8, kOwnSeat, kFiveWan, kFiveWan, kFiveWan);
  ASSERT_EQ(custom(0).Slot(11).Tile, kFiveWan);
  const std::int16_t added = custom(0).Slot(11).Image;
  table.StageBuGang(11);
  const std::vector<Held> before = Concealed();
  Announce(64, kOwnSeat, 0, 0, kFiveWan);
  EXPECT_EQ(outImage, added);
  EXPECT_EQ(outTile, kFiveWan);
  EXPECT_EQ(Tile(added).Left(), Tile(custom(0).Slot(2).Image).Left());
  EXPECT_EQ(Tile(added).Top(), custom(0).HandY - Lift());
  EXPECT_EQ(PictureId(Tile(added)), 201 + 22);
  EXPECT_EQ(Concealed(), Without(before, 7, {11}));
  ExpectClosedUp();
  // The added tile shares the peng's place and takes no new slots, so HandNum falls by one while
  // MeldEnd stays at 6.
  EXPECT_EQ(custom(0).HandNum, 10);
  EXPECT_EQ(custom(0).MeldEnd, 6);
}

INSTANTIATE_TEST_SUITE_P(BothScales, OwnMeldTest, ::testing::Values(kFullTable, kSmallTable),
                         [](const auto& scale) { return scale.param < 1 ? "Small" : "Full"; });

class OwnAnnouncementTest : public ::testing::Test {
 protected:
  OwnAnnouncementTest() { hunPai = fanPai = 0x17; }
  OperationTable table;
};

// The other tests work out the places from the scale; here they are plain numbers. Slot 2 is at 19
// + 3 x 43 = 148, and the added tile lies on it at 564 - 18 = 546.
TEST_F(OwnAnnouncementTest, FullScalePlacesOfTheFirstMeldAndTheAddedTile) {
  std::vector<std::int16_t> hand = kHand;
  hand[6] = kFiveWan;
  table.DealOwn(hand);
  table.PutInCentre(kFiveWan);
  table.StagePeng();
  Announce(8, kOwnSeat, kFiveWan, kFiveWan, kFiveWan);
  for (long k = 1; k <= 3; ++k)
    EXPECT_EQ(Tile(custom(0).Slot(k).Image).Left(), 19 + 86 + 43.0 * (k - 1)) << k;
  table.StageBuGang(11);
  Announce(64, kOwnSeat, 0, 0, kFiveWan);
  EXPECT_EQ(BoxOf(Tile(outImage)), (Box{148, 546, 45, 60}));
}

// Without a claim that fits, the announced tiles are looked for in the hand. The first hand has
// its two 五万 at opposite ends, slots 4 and 16. The second case must take slots 4 and 5, not the
// staged 5 and 7. The third finds a single 0x21 where a kong needs three, so no tile leaves the
// hand.
TEST_F(OwnAnnouncementTest, AnnouncementsWithoutTheirStagedClaimFindTheirTiles) {
  const struct {
    const char* name;
    std::vector<std::int16_t> hand;
    std::function<void(OperationTable&)> stage;
    std::int16_t op;
    AnnouncedTiles tiles;
    std::vector<std::int16_t> meld;  // the tiles of meld slots 1..3 afterwards
    std::int16_t handNum;
  } cases[] = {
      {"a peng never claimed, in an unsorted hand",
       {0x45, 0x81, 0x82, 0x83, 0x84, 0x46, 0x47, 0x48, 0x21, 0x22, 0x23, 0x24, 0x45},
       [](OperationTable&) {},
       8,
       {kFiveWan, kFiveWan, kFiveWan},
       {kFiveWan, kFiveWan, kFiveWan},
       11},
      {"another chi than the one claimed",
       kHand,
       [](OperationTable& t) { t.StageChi(5, 7); },
       4,
       {0x81, 0x82, 0x83},
       {0x81, 0x82, 0x83},
       11},
      {"a claim staged for a peng, a kong announced",
       kHand,
       [](OperationTable& t) { t.StageChi(5, 7); },
       16,
       {0x21, 0x21, 0x21},
       {0, 0, 0},
       13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetInit();
    table.DealOwn(c.hand);
    // The last announced tile stands for the discard, and the staging needs it in the centre
    // already.
    table.PutInCentre(c.tiles[2]);
    c.stage(table);
    Announce(c.op, kOwnSeat, c.tiles[0], c.tiles[1], c.tiles[2]);
    for (long k = 1; k <= 3; ++k)
      if (c.meld[static_cast<std::size_t>(k - 1)] != 0) {
        EXPECT_EQ(custom(0).Slot(k).Tile, c.meld[static_cast<std::size_t>(k - 1)]) << k;
      }
    EXPECT_EQ(custom(0).HandNum, c.handNum);
    const SlotRange range = ConcealedSlots(custom(0));
    // The test asks that no tile belongs before the one ahead of it, which lets equal tiles stand
    // together. The first hand was dealt unsorted, so the announcement must also have sorted it.
    for (long k = range.first; k < range.last; ++k)
      EXPECT_FALSE(TileBefore(custom(0).Slot(k + 1).Tile, custom(0).Slot(k).Tile)) << k;
    // The claim ends even when another operation was announced, so it can't be taken for a later
    // one.
    EXPECT_EQ(ownClaim.operation, 0);
  }
}

// The column starts at HandX itself, 19, left of the first meld. The tile goes in slot 0 and in
// the first row of extraRow, and the hand falls from 13 to 12.
TEST_F(OwnAnnouncementTest, ARedDragonAddedWithoutItsPengGoesToTheColumn) {
  std::vector<std::int16_t> hand = kHand;
  hand.back() = kRedDragon;
  table.DealOwn(hand);
  const std::int16_t zhong = custom(0).Slot(16).Image;
  Announce(64, kOwnSeat, 0, 0, kRedDragon);
  EXPECT_EQ(BoxOf(Tile(zhong)), (Box{19, 564, 45, 60}));
  EXPECT_EQ(PictureId(Tile(zhong)), 201 + 4);
  EXPECT_EQ(custom(0).Slot(0).Image, zhong);
  EXPECT_EQ(custom(0).ExtraZhongNum, 1);
  EXPECT_EQ(extraRow(0, 0), zhong);
  EXPECT_EQ(outImage, zhong);
  EXPECT_EQ(outTile, kRedDragon);
  EXPECT_EQ(custom(0).HandNum, 12);
}

// The peng has used both 0x45, and 0x81 and 0x21 are held once each, so none of these
// announcements finds enough tiles. The hand must stay the same in tiles, images and places, and
// the slot counters too.
TEST_F(OwnAnnouncementTest, TilesNotInTheHandChangeNothing) {
  table.DealOwn(kHand);
  table.PutInCentre(kFiveWan);
  table.StagePeng();
  Announce(8, kOwnSeat, kFiveWan, kFiveWan, kFiveWan);
  const std::vector<Held> after = Concealed();
  // Kept in the order of after, so entry i of both lists belongs to the same image.
  const std::vector<Box> places = [&] {
    std::vector<Box> boxes;
    for (const Held& h : after) boxes.push_back(BoxOf(Tile(h.image)));
    return boxes;
  }();
  const struct {
    const char* name;
    std::int16_t op;
    AnnouncedTiles tiles;
  } cases[] = {{"the same peng again", 8, {kFiveWan, kFiveWan, kFiveWan}},
               {"a chi of tiles not held", 4, {0x31, 0x32, 0x33}},
               {"an exposed kong of a pair", 16, {0x81, 0x81, 0x81}},
               {"a concealed kong of one tile", 32, {0x21, 0x21, 0x21}},
               {"an added kong of a tile not held", 64, {0, 0, 0x19}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Announce(c.op, kOwnSeat, c.tiles[0], c.tiles[1], c.tiles[2]);
    EXPECT_EQ(Concealed(), after);
    for (std::size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(BoxOf(Tile(after[i].image)), places[i]);
    EXPECT_EQ(custom(0).HandStart, 7);
    EXPECT_EQ(custom(0).MeldEnd, 6);
  }
}

// Thirteen tiles are 3n + 1, so the win needs the centre tile. It is laid at the place of slot 17,
// 19 + 17 x 48 = 835, at the hand size. The winner's name turns red (255) and the others are green
// (65280).
TEST_F(OwnAnnouncementTest, TheOwnWinOnADiscardLaysTheTileBesideTheHand) {
  table.DealOwn(kHand);
  table.PutInCentre(kFiveWan);
  Announce(128, kOwnSeat, 0, 0, 0);
  EXPECT_EQ(BoxOf(Tile(kCentreImage)), (Box{835, 564, 48, 78}));
  EXPECT_EQ(PictureId(Tile(kCentreImage)), 201 + 22);
  EXPECT_EQ(winnerPos, 0);
  EXPECT_EQ(Score->ID(0).ForeColor(), 255);
  for (long pos = 1; pos <= 3; ++pos) EXPECT_EQ(Score->ID(pos).ForeColor(), 65280) << pos;
  EXPECT_FALSE(Score->Visible());
  // The centre is filled again so that a second win would have a tile to move; it must stay where
  // it was put.
  table.PutInCentre(0x21);
  Announce(128, kRightSeat, 0, 0, 0);
  EXPECT_EQ(winnerPos, 0) << "a second win changes nothing";
  EXPECT_EQ(Score->ID(3).ForeColor(), 65280);
  EXPECT_EQ(BoxOf(Tile(kCentreImage)), (Box{494, 351, 30, 36}));
}

// Fourteen tiles are 3n + 2: the winning tile is already in the hand, and the one in the centre
// isn't part of the win.
TEST_F(OwnAnnouncementTest, ASelfDrawnWinOrAWinWithoutACentreTileMovesNothing) {
  std::vector<std::int16_t> hand = kHand;
  hand.push_back(0x24);
  table.DealOwn(hand);
  table.PutInCentre(kFiveWan);
  Announce(128, kOwnSeat, 0, 0, 0);
  EXPECT_EQ(BoxOf(Tile(kCentreImage)), (Box{494, 351, 30, 36})) << "3n + 2 tiles: self-drawn";
  SetInit();
  table.DealOwn(kHand);
  // There is no image to lay beside the hand, yet the winner must still be recorded.
  outImage = -1;
  Announce(128, kOwnSeat, 0, 0, 0);
  EXPECT_EQ(winnerPos, 0);
}

// Seat code 1 is position 2, and both winnerPos and the name go by the position.
TEST_F(OwnAnnouncementTest, AnotherSeatsWinMarksItsName) {
  Announce(128, kOppositeSeat, 0, 0, 0);
  EXPECT_EQ(winnerPos, 2);
  EXPECT_EQ(Score->ID(2).ForeColor(), 255);
  EXPECT_EQ(Score->ID(0).ForeColor(), 65280);
}

}  // namespace
}  // namespace morvast::testing
