// The table restore dispatched as the tick dispatches it, at a table where the own account sits at
// seat code 4 (seats 4, 2, 1, 8 by RelPos) and the interrupted hand started at head 10 (tail 8):
// the header, the seat frames kept until the fourth seat, the melds, columns and concealed tiles
// of each seat, the wall, the completion, and malformed frames that end nothing.
#include "protocol/table_restore.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "play/sheets/hand_end.h"
#include "table/restore_state.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"
#include "table/wall_cursors.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/restore_frames.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"

namespace morvast::testing {
namespace {

using testkit::RestoreSeat;
using Codes = std::vector<std::uint8_t>;

// Plays restore frames into a table and compares the resulting globals, seat records and tile
// images with hand-worked numbers. A restore is one header and then one frame for each of the four
// seat codes; the header opens the count in ID_num, and the fourth distinct seat lays out all the
// tiles and closes it again. The tests therefore look at tiles only after a fourth seat frame, and
// RestoreOne sends the seat under test last. The places drawn follow from handStartHead,
// handUnsettled and fanPaiPos, so those are set before the header goes out.
constexpr std::int16_t kHead = 10;
// The wall is a ring of 136 places, so the tail is 10 + 134 = 144, less 136, which is 8.
constexpr std::int16_t kTail = 8;  // kHead + 134
// Going round from the own seat the code halves and wraps from 1 to 8, so 4, 2, 1, 8 stand at
// RelPos 0 to 3.
constexpr std::uint8_t kOwn = 4, kLeft = 2, kOpposite = 1, kRight = 8;
constexpr std::uint8_t kAside = 0x46;  // the header's value(2): laid aside in the second column
constexpr std::uint8_t kFan = 0x45;
constexpr std::uint8_t kZhong = 0x15;

void SendHead(std::uint8_t dealer = kRight) {
  Deliver(testkit::RestoreHeadFrame(dealer, kAside, kFan));
}
void SendSeat(const RestoreSeat& seat) { Deliver(testkit::RestoreSeatFrame(seat)); }

// The seat of `code` with only these tiles; the others empty; the header first.
void RestoreOne(RestoreSeat seat) {
  // The header must come first, since a seat frame before it is not counted. The seat under test
  // goes last, because the fourth seat triggers the layout. The others repeat its headCount and
  // tailValue, so the four frames agree on how far the wall was drawn; the counts are not added
  // up, as four frames with headCount 2 move wallHead by 2.
  SendHead();
  for (std::uint8_t code : {kOwn, kLeft, kOpposite, kRight}) {
    if (code == seat.seat) continue;
    SendSeat({.seat = code, .headCount = seat.headCount, .tailValue = seat.tailValue});
  }
  SendSeat(seat);
}

// Gives the picture number of a tile's face: 36 pictures for each view, in them nine for each
// suit, picked by the high digit 1, 2, 4 or 8. Face(0, 0x45) is 201 + 0 + 18 + 5 - 1 = 223, and
// Face(3, 0x15) is 201 + 108 + 0 + 4 = 313. Views 0 to 3 are tiles lying open at that RelPos, view
// 4 the own standing hand. A high digit above 8 would read past suitIndex, so pass real tiles
// only.
int Face(int view, int tile) {
  const int suitIndex[] = {0, 0, 1, 0, 2, 0, 0, 0, 3};
  return 201 + 36 * view + 9 * suitIndex[(tile >> 4) & 0x0F] + (tile & 0x0F) - 1;
}

// A slot stores the number of a wall image, not a picture of its own, so this works only for a
// slot that has been filled; an empty one has a negative Image.
ui::Image& SlotTile(long pos, long slot) { return Tile(custom(pos).Slot(slot).Image); }

class TableRestoreTest : public ::testing::Test {
 protected:
  // The member table is built before this body runs, so these values stand over whatever its setup
  // left. An unsettled hand with head 10 makes the header count the wall from there.
  TableRestoreTest() {
    handStartHead = kHead;
    handUnsettled = -1;
    fanPaiPos = 60;
    hunPai = 0x47;
  }
  PlayTable table;
};

// Each thing the header must clear is first set to something else: a visible tile, a hand of five
// and a running settlement. The three buttons end up pressed and disabled, with pictures 1, 3 and
// 5.
TEST_F(TableRestoreTest, TheHeaderClearsTheTableLatchesTheToolbarAndMarksTheDealer) {
  Tile(30).Visible = true;
  custom(0).HandNum = 5;
  hand_end::FirstSettleFrame();
  SendHead(kRight);
  EXPECT_FALSE(Tile(30).Visible);
  EXPECT_EQ(custom(0).HandNum, 0);
  EXPECT_EQ(tableCleared, -1);
  EXPECT_EQ(settleBusy, 0);
  for (long i = 0; i <= 2; ++i) {
    EXPECT_TRUE(anNiuPressed(i)) << i;
    EXPECT_FALSE(MainForm->AnNiu(i).Enabled) << i;
    EXPECT_EQ(PictureId(MainForm->AnNiu(i)), ResButton(2 * i + 1).toInt()) << i;
  }
  EXPECT_EQ(MainForm->Zhuang.Caption(), QStringLiteral("东"));
  EXPECT_TRUE(MainForm->Zhuang.Visible);
  EXPECT_TRUE(MainForm->Host.Visible);
  EXPECT_EQ(custom(3).Zhuang, -1) << "seat code 8 sits at RelPos 3";
  EXPECT_EQ(custom(0).Zhuang, 0);
  EXPECT_EQ(dealState, kAside);
  EXPECT_EQ(fanPai, kFan);
  EXPECT_EQ(ID_num, 0);
}

// The wall's start depends on handUnsettled alone: with a hand in play it is handStartHead, 10 and
// 8 here, and after the settlement a fresh wall, 0 and 134. The old wallHead and wallTail must
// have no effect, or tiles would be laid out from the place the draws had reached.
TEST_F(TableRestoreTest, TheWallCountsFromTheLastHandStartUntilItsSettlement) {
  const struct {
    const char* name;
    std::int16_t unsettled;
    std::int16_t head, tail;
  } cases[] = {{"hand in play", -1, kHead, kTail}, {"settled", 0, 0, 134}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handUnsettled = c.unsettled;
    wallHead = 77;  // moved on by the draws before the loss
    wallTail = 31;
    SendHead();
    EXPECT_EQ(wallHead, c.head);
    EXPECT_EQ(wallTail, c.tail);
  }
}

// ID_num counts distinct seat codes, not frames. Between the header and the check for 3 five
// frames arrive: code 3 is ignored and the second own frame replaces the first, which leaves own,
// left and opposite.
TEST_F(TableRestoreTest, SeatFramesCountOnlyAfterAHeaderOncePerSeatCode) {
  SendSeat({.seat = kOwn, .headCount = 1, .concealed = {0x11}});
  EXPECT_EQ(ID_num, 0) << "no header yet";
  EXPECT_FALSE(Tile(kHead).Visible);

  SendHead();
  SendSeat({.seat = kOwn, .headCount = 2, .concealed = {0x11, 0x12}});
  SendSeat({.seat = 3, .headCount = 9, .concealed = {0x13}});  // no seat code
  SendSeat({.seat = kLeft});
  SendSeat({.seat = kOwn, .headCount = 1, .concealed = {0x21}});  // replaces the first
  SendSeat({.seat = kOpposite});
  EXPECT_EQ(ID_num, 3);
  EXPECT_FALSE(Tile(kHead).Visible) << "nothing laid out before the fourth seat";
  SendSeat({.seat = kRight});
  EXPECT_EQ(ID_num, 0);
  EXPECT_EQ(restorePending, 0);
  EXPECT_EQ(custom(0).HandNum, 1);
  EXPECT_EQ(custom(0).Slot(4).Tile, 0x21);
  // The value is that of the replacing own frame; the replaced frame's 2 and the 9 sent with seat
  // code 3 have left no trace.
  EXPECT_EQ(restoreHead, 1);
  SendSeat({.seat = kOwn, .headCount = 5, .concealed = {0x31}});
  EXPECT_EQ(custom(0).Slot(4).Tile, 0x21) << "after the completion a seat frame counts no more";
}

// Discards come without tile codes of their own in the case, yet they use up drawn places: two
// discards take 10 and 11, and the head moves on to 12. With no melds a seat other than the own
// one has MeldEnd 4.
TEST_F(TableRestoreTest, ASeatWithoutTilesUsesNoImageButItsDiscardsCount) {
  RestoreOne({.seat = kLeft, .discards = 2, .headCount = 2});
  EXPECT_EQ(restoreOutNum(1), 2);
  EXPECT_EQ(filedTiles(1), (std::vector<std::int16_t>{kHead, kHead + 1}));
  EXPECT_EQ(custom(1).HandNum, 0);
  EXPECT_EQ(custom(1).MeldEnd, 4);
  EXPECT_EQ(wallHead, kHead + 2);
}

// The slots of the seat's laid-out and concealed tiles after a restore.
struct SlotsCase {
  const char* name;
  std::uint8_t seat;
  Codes laidOut, concealed;
  std::map<long, std::int16_t> states;  // slot: State, the laid-out slots in order
  std::int16_t meldEnd, handStart;
  long firstConcealed;
};

// Melds take three slots each, a kong included, from slot 1 for the own seat and from slot 2 for
// the others. With n melds the own MeldEnd is 3n + 3 and HandStart one more; for the others both
// are 3n + 4. Four melds give 15 and 16 for the own seat, 16 and 16 opposite. State is 3 on the
// slots of a peng or kong and 0 on a chi or an empty slot, and 0x15 tiles take no slot at all.
const SlotsCase kSlots[] = {
    {"OwnKongTakesThreeSlots",
     kOwn,
     {0x45, 0x45, 0x45, 0x45},
     {},
     {{1, 3}, {2, 3}, {3, 3}},
     6,
     7,
     7},
    {"OtherKongTakesThreeSlots",
     kLeft,
     {0x45, 0x45, 0x45, 0x45},
     {},
     {{2, 3}, {3, 3}, {4, 3}},
     7,
     7,
     7},
    {"OwnPengAndChiOfOneTile",
     kOwn,
     {0x84, 0x85, 0x84, 0x86, 0x84, 0x84},
     {0x11},
     {{1, 3}, {2, 3}, {3, 3}, {4, 0}, {5, 0}, {6, 0}},
     9,
     10,
     10},
    {"OwnTwoKongsTwoPengsAndTheDrawnTile",
     kOwn,
     {0x81, 0x81, 0x81, 0x81, 0x29, 0x29, 0x29, 0x29, 0x47, 0x47, 0x47, 0x16, 0x16, 0x16},
     {0x11, 0x12},
     {{1, 3}, {12, 3}, {13, 0}, {15, 0}},
     15,
     16,
     16},
    {"OppositeTwoKongsTwoPengsAndTheDrawnTile",
     kOpposite,
     {0x81, 0x81, 0x81, 0x81, 0x29, 0x29, 0x29, 0x29, 0x47, 0x47, 0x47, 0x16, 0x16, 0x16},
     {0x11, 0x12},
     {{2, 3}, {13, 3}, {14, 0}, {15, 0}},
     16,
     16,
     16},
    {"ThreeZhongGoAside", kRight, {kZhong, kZhong, kZhong}, {}, {{2, 0}}, 4, 4, 4},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const SlotsCase& c, std::ostream* out) { *out << c.name; }

class RestoredSlots : public ::testing::TestWithParam<SlotsCase> {};
// The names become part of the test names, where GoogleTest accepts no spaces or punctuation; that
// is why this table's names are written as one word.
INSTANTIATE_TEST_SUITE_P(Melds, RestoredSlots, ::testing::ValuesIn(kSlots),
                         [](const auto& test) { return std::string(test.param.name); });

// This suite does not derive from TableRestoreTest, so it builds its own table and sets the hand's
// start itself. A headCount of 40 covers the largest case, 14 laid-out and 2 concealed tiles, so
// no tile goes without an image.
TEST_P(RestoredSlots, FillPlaysSlotsAndCounters) {
  PlayTable table;
  handStartHead = kHead;
  handUnsettled = -1;
  const SlotsCase& c = GetParam();
  RestoreOne({.seat = c.seat, .headCount = 40, .laidOut = c.laidOut, .concealed = c.concealed});
  const long pos = c.seat == kOwn ? 0 : c.seat == kLeft ? 1 : c.seat == kOpposite ? 2 : 3;
  const SeatInfo& seat = custom(pos);
  for (const auto& [slot, state] : c.states) EXPECT_EQ(seat.Slot(slot).State, state) << slot;
  EXPECT_EQ(seat.MeldEnd, c.meldEnd);
  EXPECT_EQ(seat.HandStart, c.handStart);
  EXPECT_EQ(seat.HandNum, static_cast<std::int16_t>(c.concealed.size()));
  for (std::size_t i = 0; i < c.concealed.size(); ++i)
    EXPECT_GE(seat.Slot(c.firstConcealed + static_cast<long>(i)).Image, 0) << i;
}

// Four equal tiles take places 10 to 13, and the fourth has no slot, so it is reached by its
// place, kHead + 3. It shares the left edge of the middle tile and is raised: 564 - 18 = 546 for
// the own seat, 246 - 17 = 229 for the left one. It needs the higher z position or the middle tile
// would cover it.
TEST_F(TableRestoreTest, AKongsFourthLiesOnItsMiddleTile) {
  const struct {
    const char* name;
    std::uint8_t seat;
    long pos, middle;
    Box middleBox;
    double fourthTop;
  } cases[] = {
      {"own, play's place and size", kOwn, 0, 2, {148, 564, 45, 60}, 546},
      {"left, 17 pixels up", kLeft, 1, 3, {148, 246, 45, 35}, 229},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreOne({.seat = c.seat, .headCount = 4, .laidOut = {0x45, 0x45, 0x45, 0x45}});
    const ui::Image& middle = SlotTile(c.pos, c.middle);
    EXPECT_EQ(BoxOf(middle), c.middleBox);
    const ui::Image& fourth = Tile(kHead + 3);
    EXPECT_TRUE(fourth.Visible);
    EXPECT_EQ(fourth.Left, middle.Left);
    EXPECT_EQ(fourth.Top, c.fourthTop);
    EXPECT_GT(fourth.ZPosition(), middle.ZPosition());
    EXPECT_EQ(PictureId(fourth), Face(static_cast<int>(c.pos), 0x45));
  }
}

// The tiles arrive as 3, 1, 2 and must stand as 1, 2, 3, so the layout sorts a chi before it fills
// the slots. The left edges run 105, 148 and 191, one 43 pixel step apart, starting from 19 + 2 *
// 43.
TEST_F(TableRestoreTest, OwnMeldTilesStandFaceUpWherePlayLaysThem) {
  RestoreOne({.seat = kOwn, .headCount = 3, .laidOut = {0x83, 0x81, 0x82}});
  for (long k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(BoxOf(SlotTile(0, k)), (Box{19 + (k + 1) * 43.0, 564, 45, 60}));
    EXPECT_EQ(PictureId(SlotTile(0, k)), Face(0, 0x80 + static_cast<int>(k)));
    EXPECT_EQ(custom(0).Slot(k).Tile, 0x80 + k);
  }
}

// Neither kind joins a meld: two 0x15 tiles and one header tile give counts of 2 and 1. Each kind
// has its own column of four rows, 43 pixels apart for the own seat (19 and 62), and a second tile
// lies 18 pixels above the first, 546 against 564.
TEST_F(TableRestoreTest, LaidAsideTilesStackInTheirColumns) {
  const struct {
    const char* name;
    std::uint8_t seat;
    long pos;
    long row;  // of extraRow: 0..3 红中, 4..7 the header's tile
    Box box;
    int picture;
  } cases[] = {
      {"own second 红中", kOwn, 0, 1, {19, 546, 45, 60}, 205},
      {"own header tile", kOwn, 0, 4, {62, 564, 45, 60}, Face(0, kAside)},
      {"right first 红中", kRight, 3, 0, {932, 560, 45, 35}, 313},
      {"right header tile", kRight, 3, 4, {927, 542, 45, 35}, Face(3, kAside)},
      {"left header tile", kLeft, 1, 4, {158, 210, 45, 35}, Face(1, kAside)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreOne({.seat = c.seat, .headCount = 3, .laidOut = {kZhong, kAside, kZhong}});
    EXPECT_EQ(custom(c.pos).ExtraZhongNum, 2);
    EXPECT_EQ(custom(c.pos).ExtraHunNum, 1);
    const ui::Image& tile = Tile(extraRow(c.pos, c.row));
    EXPECT_TRUE(tile.Visible);
    EXPECT_EQ(BoxOf(tile), c.box);
    EXPECT_EQ(PictureId(tile), c.picture);
  }
}

// The own tiles are sorted and shown with view 4, while another seat's show only a back, whatever
// codes the frame gave. The left seat's tiles are 66 high but only 17.5 apart, so each must lie
// above the one before it. The headCount of 6 is the sum of both hands, 4 + 2.
TEST_F(TableRestoreTest, ConcealedTilesFollowTheMeldsTheOwnFaceUpInOrder) {
  SendHead();
  SendSeat({.seat = kOwn, .headCount = 6, .concealed = {0x29, 0x81, 0x11, 0x45}});
  SendSeat({.seat = kLeft, .concealed = {0x11, 0x12}});
  SendSeat({.seat = kOpposite});
  SendSeat({.seat = kRight});
  const std::int16_t sorted[] = {kFan, 0x81, 0x29, 0x11};  // fanPai first, then 筒, 条, honours
  for (long k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(custom(0).Slot(4 + k).Tile, sorted[k]);
    EXPECT_EQ(PictureId(SlotTile(0, 4 + k)), Face(4, sorted[k]));
    EXPECT_EQ(BoxOf(SlotTile(0, 4 + k)), (Box{19 + 48.0 * (4 + k), 564, 48, 78}));
  }
  EXPECT_EQ(BoxOf(SlotTile(1, 5)), (Box{163 - 25, 192 + 5 * 17.5, 35, 66}));
  EXPECT_EQ(PictureId(SlotTile(1, 5)), 244) << "the left seat's standing back";
  EXPECT_GT(SlotTile(1, 5).ZPosition(), SlotTile(1, 4).ZPosition());
}

// Every image the seats hold: their slots, their columns and their rows.
std::map<int, int> HeldImages() {
  // The count for each image shows a place handed out twice as 2. A kong has four tiles on three
  // slots, so a layout with one would leave its fourth image out of this map.
  std::map<int, int> held;
  for (long pos = 0; pos <= 3; ++pos) {
    const SeatInfo& seat = custom(pos);
    for (const SlotInfo& slot : seat.Slot)
      if (slot.Image >= 0) ++held[slot.Image];
    for (long row = 0; row < seat.ExtraZhongNum; ++row) ++held[extraRow(pos, row)];
    for (long row = 4; row < 4 + seat.ExtraHunNum; ++row) ++held[extraRow(pos, row)];
    for (std::int16_t image : filedTiles(pos)) ++held[image];
  }
  return held;
}

TEST_F(TableRestoreTest, EveryImageIsInTheWallOrOneTileOfOneSeatAndTheNextDrawTakesTheHead) {
  SendHead();
  // The boxes are recorded after the header, which lays the wall out anew, so the later comparison
  // shows that seat frames move no undrawn tile.
  std::vector<Box> wallBoxes;
  for (int i = 0; i < 136; ++i) wallBoxes.push_back(BoxOf(Tile(i)));
  // The counts of the four seats must add up to the places drawn: 16 left, 15 own, 16 opposite and
  // 17 right make 64, which is 63 from the head and one from the tail (135 - 134). Change a hand
  // here and headCount has to change with it, or a drawn place is left over.
  SendSeat({.seat = kLeft,
            .discards = 2,
            .headCount = 63,
            .laidOut = {0x29, kZhong, 0x29, 0x29},
            .concealed = Codes(10, 0x12)});
  SendSeat(
      {.seat = kOwn, .discards = 2, .laidOut = {0x82, 0x81, 0x83}, .concealed = Codes(10, 0x11)});
  SendSeat({.seat = kOpposite, .discards = 3, .concealed = Codes(13, 0x13)});
  SendSeat({.seat = kRight, .discards = 4, .tailValue = 134, .concealed = Codes(13, 0x14)});

  const std::map<int, int> held = HeldImages();
  int inWall = 0;
  for (int i = 0; i < 136; ++i) {
    SCOPED_TRACE(i);
    if (held.contains(i)) {
      EXPECT_EQ(held.at(i), 1) << "one tile of one seat";
      EXPECT_TRUE(Tile(i).Visible);
      continue;
    }
    ASSERT_TRUE(Tile(i).Visible) << "a consistent restore uses every drawn place";
    EXPECT_EQ(BoxOf(Tile(i)), wallBoxes[static_cast<std::size_t>(i)]);
    // Each side of the wall has 136 / 4 = 34 places, and its back lies 36 pictures after the
    // previous side's: 209, 245, 281, 317.
    EXPECT_EQ(PictureId(Tile(i)), 209 + 36 * (i / 34)) << "its side's lying back";
    ++inWall;
  }
  EXPECT_EQ(inWall, 136 - 64);
  EXPECT_EQ(wallHead, kHead + 63);
  EXPECT_FALSE(held.contains(wallHead));

  // The next draw must take the image at wallHead, 73, for the left seat's last concealed slot and
  // leave the discards where they lie.
  std::map<int, Box> rivers;
  for (long pos = 0; pos <= 3; ++pos)
    for (std::int16_t image : filedTiles(pos)) rivers[image] = BoxOf(Tile(image));
  const std::int16_t head = wallHead;
  Deliver(testkit::DrawFrame(kLeft));
  EXPECT_EQ(custom(1).Slot(custom(1).HandStart + custom(1).HandNum - 1).Image, head);
  for (const auto& [image, box] : rivers) EXPECT_EQ(BoxOf(Tile(image)), box) << image;
}

// Thirteen concealed tiles use places 10 to 22, so restorePos is 13 and the head stands at 23. The
// buttons are enabled again, but Ready keeps the pressed state it got from the header.
TEST_F(TableRestoreTest, TheCompletionResumesTheHand) {
  mayDiscard = 0;
  RestoreOne({.seat = kOwn, .headCount = 13, .concealed = Codes(13, 0x11)});
  EXPECT_EQ(inHand, -1);
  EXPECT_EQ(handStarted, 1);
  EXPECT_EQ(handUnsettled, -1);
  for (long i = 0; i <= 2; ++i) EXPECT_TRUE(MainForm->AnNiu(i).Enabled) << i;
  EXPECT_TRUE(anNiuPressed(2)) << "Ready stays latched";
  EXPECT_EQ(outImage, -1);
  EXPECT_EQ(outSeat, 0);
  EXPECT_EQ(restorePos, 13);
  EXPECT_EQ(wallHead, kHead + 13);
}

// The frame's value falls by one from 135 for each replacement draw. Tail places go in pairs, the
// even one first: one draw takes 8 and leaves the tail at 9, a second takes 9 and moves the tail
// to the next pair, at 6. The discard count equals the number of draws, so the discards show which
// places were taken.
TEST_F(TableRestoreTest, TheTailValueMovesTheTailAndShowsOrHidesItsStack) {
  const struct {
    const char* name;
    std::uint8_t tailValue;
    std::int16_t tail;
    std::vector<int> shown;
    std::vector<std::int16_t> drawn;
  } cases[] = {
      {"135", 135, kTail, {kTail, kTail + 1}, {}},
      {"134", 134, kTail + 1, {kTail + 1}, {kTail}},
      {"133", 133, kTail - 2, {kTail - 2, kTail - 1}, {kTail, kTail + 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreOne({.seat = kOpposite,
                .discards = static_cast<std::uint8_t>(135 - c.tailValue),
                .tailValue = c.tailValue});
    EXPECT_EQ(wallTail, c.tail);
    for (int place : c.shown) {
      EXPECT_TRUE(Tile(place).Visible) << place;
      EXPECT_EQ(PictureId(Tile(place)), 209) << "the bottom wall's lying back";
    }
    EXPECT_EQ(filedTiles(2), c.drawn) << "the replacement draws' places hold the discards";
  }
}

// The value 132 stands for 135 - 132 = 3 draws, which use 8 and 9 and then reach the pair at 6,
// where the turned tile lies. That tile must not go into a hand, so it is passed over and laid 22
// pixels above the new tail at 4.
TEST_F(TableRestoreTest, ReplacementDrawsPastTheTurnedTileLayItOnTheWallsEnd) {
  fanPaiPos = kTail - 2;
  RestoreOne({.seat = kLeft, .tailValue = 132, .concealed = {0x11, 0x12, 0x13}});
  EXPECT_EQ(fanPaiMoved, -1);
  EXPECT_EQ(wallTail, kTail - 4);
  for (long k = 4; k <= 6; ++k) EXPECT_NE(custom(1).Slot(k).Image, fanPaiPos) << k;
  const ui::Image& turned = Tile(fanPaiPos);
  EXPECT_TRUE(turned.Visible);
  EXPECT_EQ(turned.Top, Tile(wallTail).Top - 22);
  EXPECT_EQ(turned.Left, Tile(wallTail).Left);
  EXPECT_EQ(PictureId(turned), Face(0, kFan));
}

// After the first restore wallHead is 12. The second header must go back to handStartHead, or the
// same tiles would take places 12 and 13 and leave a gap in the wall.
TEST_F(TableRestoreTest, ASecondRestoreStartsAtTheWallHeadAgain) {
  const RestoreSeat own{.seat = kOwn, .headCount = 2, .concealed = {0x11, 0x12}};
  RestoreOne(own);
  const std::int16_t first = custom(0).Slot(4).Image;
  RestoreOne(own);
  EXPECT_EQ(custom(0).Slot(4).Image, first);
  EXPECT_EQ(first, kHead);
  EXPECT_EQ(wallHead, kHead + 2);
}

// The panel and the wild tile in it are decided separately: hunPai 0 hides only the latter, while
// a fanPai that is no tile hides the panel. The last part sends its own header because SendHead
// always gives kFan.
TEST_F(TableRestoreTest, TheWildTilePanelShowsOnlyTiles) {
  const struct {
    const char* name;
    std::int16_t hun;
    bool hunShown;
  } cases[] = {{"a wild tile", 0x47, true}, {"none yet", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hunPai = c.hun;
    RestoreOne({.seat = kOwn});
    EXPECT_TRUE(MainForm->VNP_Image.Visible);
    EXPECT_EQ(MainForm->VN_Image.Visible, c.hunShown);
  }
  Deliver(testkit::RestoreHeadFrame(kRight, kAside, 0xF5));
  for (std::uint8_t code : {kOwn, kLeft, kOpposite, kRight}) SendSeat({.seat = code});
  EXPECT_FALSE(MainForm->VNP_Image.Visible) << "fanPai &HF5 is no tile";
}

// The entries are sent as pairs of tag and tile, 1 for concealed and 2 for laid out. Excess is
// cut: 24 concealed tiles to 14, five 0x15 tiles to the four rows of their column. An unknown tag
// or a code that is no tile is skipped and the rest still counts. In the last row the chi 0x21 to
// 0x23 is one meld, so MeldEnd is 3 + 3 = 6 despite the counts of 255.
TEST_F(TableRestoreTest, MalformedSeatFramesAreCutToTheTableAndEndNothing) {
  const struct {
    const char* name;
    RestoreSeat seat;
    std::vector<testkit::RestoreEntry> entries;
    std::int16_t handNum, zhong, meldEnd;
  } cases[] = {
      {"24 concealed",
       {.seat = kOwn, .headCount = 30},
       std::vector<testkit::RestoreEntry>(24, {1, 0x11}),
       14,
       0,
       3},
      {"five 红中",
       {.seat = kOwn, .headCount = 5},
       std::vector<testkit::RestoreEntry>(5, {2, kZhong}),
       0,
       4,
       3},
      {"&HF5 and tag 3 skipped",
       {.seat = kOwn, .headCount = 2},
       {{1, 0xF5}, {3, 0x11}, {1, 0x12}, {2, 0x00}},
       1,
       0,
       3},
      {"restoreHead 255",
       {.seat = kOwn, .discards = 255, .headCount = 255},
       {{1, 0x11}, {2, 0x21}, {2, 0x22}, {2, 0x23}},
       1,
       0,
       6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EndCodeOf([&] {
                // The malformed frame is the fourth seat, so its layout runs inside EndCodeOf,
                // which would report an end of the program.
                SendHead();
                for (std::uint8_t code : {kLeft, kOpposite, kRight}) SendSeat({.seat = code});
                Deliver(testkit::RestoreSeatFrame(c.seat, c.entries));
              }),
              std::nullopt);
    EXPECT_EQ(restorePending, 0);
    EXPECT_EQ(custom(0).HandNum, c.handNum);
    EXPECT_EQ(custom(0).ExtraZhongNum, c.zhong);
    EXPECT_EQ(custom(0).MeldEnd, c.meldEnd);
  }
}

}  // namespace
}  // namespace morvast::testing
