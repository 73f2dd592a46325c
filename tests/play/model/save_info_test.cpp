// The hand model fed command by command: what it holds, the operation codes it computes for the
// own turn, its flags, the peng error, and the commands it cannot take.
#include "play/model/save_info.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "play/model/hand_model.h"
#include "protocol/receive/frame_reader.h"
#include "testkit/session/session.h"
#include "tests/play/model/hand_steps.h"
#include "wire/commands.h"
#include "wire/operate_codes.h"

namespace morvast::testing {
namespace {

// No pair, no sequence, no wild tile among them.
const Tiles kLoose{Wan(1), Wan(4), Wan(7), Tong(1), Tong(4), Tong(7), Xi, Bei, Zhong, Fa};
// Nine tiles in three melds. With a triplet and a pair added, the hand is complete at 14.
const Tiles kRunsAndTriplets =
    Join({{Tiao(1), Tiao(2), Tiao(3)}, Times(Wan(4), 3), {Tong(6), Tong(7), Tong(8)}});
// Twelve different tiles, the size of the own deal. As no tile comes twice, a test can tell from
// the entries which place was changed.
const Tiles kDealt{Tiao(1), Tiao(2), Tiao(3), Tiao(4), Tiao(5), Tiao(6),
                   Wan(1),  Wan(2),  Wan(3),  Tong(7), Xi,      Bai};

// The first count tiles in their order; count must not exceed the size, as nothing checks it.
Tiles First(const Tiles& tiles, std::size_t count) {
  return Tiles(tiles.begin(), tiles.begin() + static_cast<long>(count));
}

// The model is global and outlives a test, so each test resets it. The session is a member and is
// therefore built before the constructor's body calls ResetHandModel.
class SaveInfoTest : public ::testing::Test {
 protected:
  Session session;
  SaveInfoTest() { ResetHandModel(); }
};

// The dealer command comes before command 4 here, and FirstTurn must still be set after the hand
// start. The other seat's Fa leaves no entry: 12 dealt and 2 drawn tiles make 14. CurTile holds
// the last drawn tile with its tag, while Hun1 and Hun2 hold plain codes.
TEST_F(SaveInfoTest, TheDealersStartHoldsTheDealtAndDrawnTilesInArrivalOrder) {
  Feed(Then({Dealer(kOwn)}, Start(kDealt)));
  Feed({Draw(kOther, Fa), Draw(kOwn, Zhong), Draw(kOwn, Tiao(9))});
  EXPECT_EQ(Entries(), Concealed(Join({kDealt, {Zhong, Tiao(9)}})));
  EXPECT_EQ(myHand.TileNum, 14);
  EXPECT_EQ(myHand.CurTile, kConcealedTag + Tiao(9));
  EXPECT_EQ(myHand.JustDraw, -1);
  EXPECT_EQ(myHand.FirstTurn, -1);
  EXPECT_EQ(myHand.Hun1, Dong);
  EXPECT_EQ(myHand.Hun2, Nan);
  for (long i = 14; i < kHandEntries; ++i) EXPECT_EQ(myHand.Tile(i), 0) << i;
}

// The steps of a hand and the entries they must leave, tags and order included.
struct ModelCase {
  const char* name;
  Steps steps;
  Tiles entries;
};
void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.name; }

// A discard moves the last entry into the gap: Tiao(3) at index 2 gives way to Bai from index 11.
// A peng or kong changes the tags in place and appends the tile taken from the table. In the added
// kong, discarding Wan(1) moves the appended Bai to index 2, and the drawn Bai then comes last.
// That command carries Fa in value(1) and value(2) and Bai in value(3), so the row fails unless
// value(3) names the tile; the Fa in the hand must stay concealed.
const ModelCase kModelCases[] = {
    {"own_discard_fills_its_place_with_the_last_entry",
     Then(Start(kDealt), {Discard(kOwn, Tiao(3))}),
     Concealed(
         {Tiao(1), Tiao(2), Bai, Tiao(4), Tiao(5), Tiao(6), Wan(1), Wan(2), Wan(3), Tong(7), Xi})},
    {"discard_of_a_tile_not_held_removes_nothing", Then(Start(kDealt), {Discard(kOwn, Fa)}),
     Concealed(kDealt)},
    {"other_seats_change_nothing",
     Then({HandStart()}, {Deal(kOther, kDealt), Draw(kOther, Fa), Discard(kOther, Fa),
                          Operate(kOther, OpPeng, Fa), Operate(kOther, OpAnGang, Fa)}),
     {}},
    {"the_own_seat_is_the_low_four_bits", {HandStart(), Draw(0x10 | kOwn, Fa)}, Concealed({Fa})},
    {"peng_lays_out_two_and_adds_the_discard",
     Then(Start(Join({Times(Bai, 2), First(kLoose, 10)})), {Operate(kOwn, OpPeng, Bai)}),
     Join({LaidOut(Times(Bai, 2)), Concealed(First(kLoose, 10)), LaidOut({Bai})})},
    {"concealed_kong_lays_out_all_four_the_drawn_one_too",
     Then(Start(Join({Times(Fa, 3), First(kLoose, 9)})),
          {Draw(kOwn, Fa), Operate(kOwn, OpAnGang, Fa)}),
     Join({LaidOut(Times(Fa, 3)), Concealed(First(kLoose, 9)), LaidOut({Fa})})},
    {"exposed_kong_lays_out_three_and_adds_the_discard",
     Then(Start(Join({Times(Bai, 3), First(kLoose, 9)})), {Operate(kOwn, OpMingGang, Bai)}),
     Join({LaidOut(Times(Bai, 3)), Concealed(First(kLoose, 9)), LaidOut({Bai})})},
    {"added_kong_lays_out_exactly_one",
     Then(Start(Join({Times(Bai, 2), First(kLoose, 10)})),
          {Operate(kOwn, OpPeng, Bai), Discard(kOwn, Wan(1)), Draw(kOwn, Bai),
           Command(CmdOperate, kOwn, OpBuGang, Fa, Fa, Bai)}),
     Join({LaidOut(Times(Bai, 3)), Concealed(Tiles(kLoose.begin() + 1, kLoose.end())),
           LaidOut({Bai})})},
    {"chi_is_not_recorded",
     Then(Start(kDealt), {Discard(kOther, Tiao(7)), Operate(kOwn, OpChi, Tiao(7))}),
     Concealed(kDealt)},
    {"the_table_restore_leaves_the_model",
     Then(Start(kDealt),
          {Command(CmdRestoreHead, kOwn, 1, 2, 3, 4), Command(CmdRestoreSeat, kOwn, 1, 2, 3, 4)}),
     Concealed(kDealt)},
};

class ModelContentsTest : public SaveInfoTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelContentsTest, HoldsTheOwnTiles) {
  Feed(GetParam().steps);
  EXPECT_EQ(Entries(), GetParam().entries);
  // Places freed by a discard must be zeroed, and not merely left behind TileNum.
  for (long i = myHand.TileNum; i < kHandEntries; ++i) EXPECT_EQ(myHand.Tile(i), 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Commands, ModelContentsTest, ::testing::ValuesIn(kModelCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The last step is the offer under test. The steps before it build the model from which the mask
// is computed.
struct MaskCase {
  const char* name;
  Steps steps;
  std::int16_t mask;  // value(0) of the last command 6 as the handler sees it
};
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

// Stops right after the own peng, before its discard: 12 dealt tiles, a drawn Bai and the Tiao(5)
// taken make 14 entries. The four Wan(9) would allow a concealed kong, so one row shows that it is
// not offered at this moment and another that it is after the next draw.
const Steps kPengAndFourCopies = Then(
    Start(Join({Times(Tiao(5), 2), Times(Wan(9), 4), {Wan(1), Wan(4), Tong(1), Tong(4), Xi, Bei}})),
    {Draw(kOwn, Bai), Discard(kOther, Tiao(5)), Operate(kOwn, OpPeng, Tiao(5))});
// The offer at the end uses up the first turn, so later wins can't rest on it. The hand then holds
// four Zhong, ready for the kong that the steps built on this one make.
const Steps kFirstTurnOfRunsAndTriplets =
    Then(Start(Join({kRunsAndTriplets, Times(Zhong, 3)})),
         {Draw(kOwn, Wan(7)), Draw(kOwn, Zhong), Offer(kOwn, OfferCalc)});

// A complete hand is not enough for OpHu. With Wan(7) held and the wild Dong drawn after the first
// turn, the tiles are complete but only the pass is offered; after an own kong the same tiles give
// OpHu. Once the wild Nan has been discarded, even a hand completed by a pair of Bei after a kong
// gives no win. Two codes 0x3F are equal but make no pair.
const MaskCase kMaskCases[] = {
    {"three_concealed_copies_and_the_drawn_one",
     Then(Start(Join({Times(Tiao(1), 3), First(kLoose, 9)})),
          {Draw(kOwn, Fa), Draw(kOwn, Tiao(1)), Offer(kOwn, OfferCalc)}),
     OpPass + OpAnGang},
    {"four_concealed_copies",
     Then(Start(Join({Times(Tiao(1), 4), First(kLoose, 8)})),
          {Draw(kOwn, Fa), Draw(kOwn, Bai), Offer(kOwn, OfferCalc)}),
     OpPass + OpAnGang},
    {"drawn_tile_of_an_earlier_peng",
     Then(Start(Join({Times(Tiao(5), 2), kLoose})),
          {Draw(kOwn, Bai), Discard(kOther, Tiao(5)), Operate(kOwn, OpPeng, Tiao(5)),
           Discard(kOwn, Bai), Draw(kOwn, Tiao(5)), Offer(kOwn, OfferCalc)}),
     OpPass + OpBuGang},
    {"four_copies_and_the_drawn_tile_of_a_peng",
     Then(kPengAndFourCopies, {Discard(kOwn, Bai), Draw(kOwn, Tiao(5)), Offer(kOwn, OfferCalc)}),
     OpPass + OpAnGang + OpBuGang},
    {"no_kong_right_after_the_own_peng", Then(kPengAndFourCopies, {Offer(kOwn, OfferCalc)}),
     OpPass},
    {"complete_on_the_first_turn",
     Then(Start(Join({kRunsAndTriplets, Times(Zhong, 3)})),
          {Draw(kOwn, Wan(9)), Draw(kOwn, Wan(9)), Offer(kOwn, OfferCalc)}),
     OpPass + OpHu},
    {"complete_with_a_wild_and_no_feature_later",
     Then(Start(Join({kRunsAndTriplets, Times(Zhong, 3)})),
          {Draw(kOwn, Wan(7)), Draw(kOwn, Xi), Offer(kOwn, OfferCalc), Discard(kOwn, Xi),
           Draw(kOwn, Dong), Offer(kOwn, OfferCalc)}),
     OpPass},
    {"any_complete_hand_after_the_own_kong",
     Then(kFirstTurnOfRunsAndTriplets,
          {Operate(kOwn, OpAnGang, Zhong), Draw(kOwn, Dong), Offer(kOwn, OfferCalc)}),
     OpPass + OpHu},
    {"no_win_after_the_turned_up_tile_was_discarded",
     Then(Start(Join({kRunsAndTriplets, {Zhong, Zhong, Xi}})),
          {Draw(kOwn, Bei), Draw(kOwn, Nan), Offer(kOwn, OfferCalc), Discard(kOwn, Nan),
           Draw(kOwn, Zhong), Offer(kOwn, OfferCalc), Discard(kOwn, Xi), Draw(kOwn, Zhong),
           Offer(kOwn, OfferCalc), Operate(kOwn, OpAnGang, Zhong), Draw(kOwn, Bei),
           Offer(kOwn, OfferCalc)}),
     OpPass},
    {"a_code_that_is_no_tile_completes_nothing",
     Then(Start(Join({kRunsAndTriplets, Times(Zhong, 3)})),
          {Draw(kOwn, 0x3F), Draw(kOwn, 0x3F), Offer(kOwn, OfferCalc)}),
     OpPass},
    {"empty_model", {HandStart(), Offer(kOwn, OfferCalc)}, OpPass},
    {"another_seats_calc_offer_is_left", Then(Start(kDealt), {Offer(kOther, OfferCalc)}),
     OfferCalc},
    {"the_servers_mask_stands", Then(Start(kDealt), {Offer(kOwn, OpPass + OpPeng)}),
     OpPass + OpPeng},
};

class OperateCodeTest : public SaveInfoTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(OperateCodeTest, OffersTheOperationsOfTheModel) {
  // Feeds all steps but the last, on a copy, because the parameter is constant. Each case
  // therefore needs at least one step.
  const Tiles entriesBefore = [&] {
    Steps withoutOffer = GetParam().steps;
    withoutOffer.pop_back();
    Feed(withoutOffer);
    return Entries();
  }();
  // The offer is given to saveInfo directly, as the handler writes the computed mask back into
  // value(0) of this very object.
  CmdInfo offer = GetParam().steps.back().info;
  saveInfo(myHand, offer, custom(0));
  EXPECT_EQ(offer.value(0), GetParam().mask);
  // The order is compared too: testing the drawn tile for a win must not leave the entries
  // rearranged.
  EXPECT_EQ(Entries(), entriesBefore) << "the tile under test goes back last";
  EXPECT_EQ(myHand.CurTile, 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, OperateCodeTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Who sends the offer matters, not just its code: the other seat's OfferCalc leaves the flag at
// -1. After the own offer clears it, neither another dealer nor a command 16 with other values
// sets it again.
TEST_F(SaveInfoTest, FirstTurnEndsWithTheFirstOwnCalcOfferAndComesBackWithTheDealer) {
  Feed(Then(Start(kDealt), {Draw(kOwn, Fa), Offer(kOther, OfferCalc)}));
  EXPECT_EQ(myHand.FirstTurn, -1) << "another seat's offer";
  Feed({Offer(kOwn, OfferCalc)});
  EXPECT_EQ(myHand.FirstTurn, 0);
  Feed({Dealer(kOther), Command(CmdContinue, kOwn, 0, 0, 0, 1)});
  EXPECT_EQ(myHand.FirstTurn, 0) << "another seat deals; another kind of command 16";
  Feed({Dealer(kOwn)});
  EXPECT_EQ(myHand.FirstTurn, -1);
}

// The flag must outlast the draw that follows the kong, since that drawn tile is the one judged
// for a win. The own calc offer then clears it together with JustDraw.
TEST_F(SaveInfoTest, JustGangLastsFromTheOwnKongToTheNextCalcOffer) {
  Feed(kFirstTurnOfRunsAndTriplets);
  Feed({Operate(kOwn, OpAnGang, Zhong)});
  EXPECT_EQ(myHand.JustGang, -1);
  Feed({Draw(kOwn, Dong), Offer(kOwn, OfferCalc)});
  EXPECT_EQ(myHand.JustGang, 0);
  EXPECT_EQ(myHand.JustDraw, 0);
}

// Both wild tiles are tried, in case just one of them is compared. In each round an ordinary
// discard comes first and must leave HunOut at 0; in the second round this also shows that command
// 4 cleared the flag set by the first.
TEST_F(SaveInfoTest, DiscardingEitherWildTileEndsWinsUntilTheNextHand) {
  for (std::int32_t wild : {Dong, Nan}) {
    SCOPED_TRACE(wild);
    Feed(Then(Start(kDealt), {Draw(kOwn, wild)}));
    Feed({Discard(kOwn, Xi)});
    EXPECT_EQ(myHand.HunOut, 0);
    Feed({Discard(kOwn, wild)});
    EXPECT_EQ(myHand.HunOut, -1);
    EXPECT_EQ(myHand.JustPeng, 0);
  }
  Feed({HandStart()});
  EXPECT_EQ(myHand.HunOut, 0);
}

// Tiao(2) is held once: that one is turned before the second is missed, and it stays turned. Fa is
// not held, so nothing is turned. Each peng reports the error once, and neither is counted or adds
// the table's tile.
TEST_F(SaveInfoTest, APengOfATileHeldOnceShowsTheErrorAndKeepsTheOneTurned) {
  QTemporaryDir dir;
  const QString log = dir.filePath("boxes.log");
  // The variable sends the text of message boxes to a file, where the test can read it.
  qputenv("MORVAST_MSGBOX_LOG", log.toUtf8());
  Feed(Then(Start(kDealt), {Operate(kOwn, OpPeng, Tiao(2)), Operate(kOwn, OpPeng, Fa)}));
  // Cleared before the first ASSERT, which may leave the test early and would otherwise keep the
  // setting for later tests.
  qunsetenv("MORVAST_MSGBOX_LOG");
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "\tErr in pengPai of saveInfo\n\tErr in pengPai of saveInfo\n");
  Tiles expected = Concealed(kDealt);
  // Index 1 is the place of Tiao(2) in kDealt.
  expected[1] = kLaidOutTag + Tiao(2);
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(myHand.PengNum, 0);
  EXPECT_EQ(myHand.JustPeng, 0);
}

// Steps that fill the model up to a limit, then one that goes beyond it.
struct LimitCase {
  const char* name;
  Steps steps;  // the last one cannot be taken
};
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

Steps Draws(std::int32_t tile, int count) {
  return Steps(static_cast<std::size_t>(count), Draw(kOwn, tile));
}

// Five pairs and two single tiles, of which four pairs are used. Each peng adds one entry, so 12
// become 16, far below the limit of entries: the fifth peng is refused for the number of pengs
// alone.
Steps FourPengs() {
  Steps steps = {HandStart(), Deal(kOwn, Join({Times(Tiao(1), 2),
                                               Times(Tiao(2), 2),
                                               Times(Tiao(3), 2),
                                               Times(Tiao(4), 2),
                                               Times(Tiao(5), 2),
                                               {Xi, Bei}}))};
  for (int rank = 1; rank <= 4; ++rank) steps.push_back(Operate(kOwn, OpPeng, Tiao(rank)));
  return steps;
}

// Two deals and six draws make 12 + 12 + 6 = 30 entries, so the seventh draw is the first too
// many. The exposed kong starts from the same 30 and would append the discard as one more,
// although three of its tiles only change their tags. A third deal would need 36.
const LimitCase kLimitCases[] = {
    {"a_thirty_first_entry", Then(Start(kDealt), Then({Deal(kOwn, kDealt)}, Draws(Fa, 7)))},
    {"a_third_deal", Then(Start(kDealt), {Deal(kOwn, kDealt), Deal(kOwn, kDealt)})},
    {"a_fifth_peng", Then(FourPengs(), {Operate(kOwn, OpPeng, Tiao(5))})},
    {"an_exposed_kong_past_the_entries",
     Then(Start(Join({Times(Bai, 3), First(kDealt, 9)})),
          Then({Deal(kOwn, kDealt)}, Then(Draws(Fa, 6), {Operate(kOwn, OpMingGang, Bai)})))},
};

class ModelLimitTest : public SaveInfoTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ModelLimitTest, TheCommandChangesNothingAndOnlyThePassIsOfferedUntilTheNextHand) {
  Steps taken = GetParam().steps;
  const Step refused = taken.back();
  taken.pop_back();
  Feed(taken);
  // Guards the case itself: if an earlier step were refused already, the comparison below would
  // prove nothing about the last.
  ASSERT_TRUE(myHandReliable);
  // A full copy, so that a command applied in part, such as a kong that turns its three tiles
  // before it finds no room, shows up as a difference.
  const HandInfo before = myHand;
  Feed({refused});
  EXPECT_FALSE(myHandReliable);
  EXPECT_TRUE(myHand == before) << "nothing of the command is applied";
  // Ordinary commands do not make the model reliable again; a calc offer is still answered, with
  // the pass.
  EXPECT_EQ(Feed({Discard(kOwn, Fa), Draw(kOwn, Fa), Offer(kOwn, OfferCalc)}), OpPass);
  // Start brings command 4, which ends the unreliable state. The kong offered below shows that the
  // new hand is computed from its own tiles.
  Feed(Then(Start(Join({Times(Tiao(1), 3), First(kLoose, 9)})),
            {Draw(kOwn, Fa), Draw(kOwn, Tiao(1))}));
  EXPECT_TRUE(myHandReliable);
  EXPECT_EQ(Feed({Offer(kOwn, OfferCalc)}), OpPass + OpAnGang);
}

INSTANTIATE_TEST_SUITE_P(Limits, ModelLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Twelve equal codes and two equal draws would look like four triplets and a pair if codes were
// merely compared. They must be kept as entries, yet give neither a win nor a kong.
TEST_F(SaveInfoTest, DealtBytesThatMakeNoTileAreKeptAsTheyComputeAndNeverComplete) {
  Feed({HandStart(), WildTiles(Dong, Nan)});
  // Twelve tiles of two bytes each, rank and suit. They are written straight into Msg, since
  // saveInfo reads a deal from there and not from the values of the command.
  for (long i = 0; i < 24; ++i) Msg(frame::kPayload + i) = 0xFF;
  CmdInfo deal = Command(CmdDeal, kOwn).info;
  saveInfo(myHand, deal, custom(0));
  // The two bytes combine to 0xFF * 16 + 0xFF = 4095, without being cut to the range of tile
  // codes. The draws below bring 0xFF = 255, a different code.
  EXPECT_EQ(Entries(), Tiles(12, kConcealedTag + 0xFF * 16 + 0xFF));
  EXPECT_EQ(Feed({Draw(kOwn, 0xFF), Draw(kOwn, 0xFF), Offer(kOwn, OfferCalc)}), OpPass);
}

}  // namespace
}  // namespace morvast::testing
