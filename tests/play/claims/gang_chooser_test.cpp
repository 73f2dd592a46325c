// The kong choice: the options of each offered kind, the one reply of a single option with its
// voice, the column of pictures, and the kind a click finds from the hand.
#include "play/claims/gang_chooser.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "play/claims/clicks.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "tests/play/claims/claim_table.h"

namespace morvast::testing {
namespace {

// Dealt to slots 4..16 as sorted; slots 4..6 then give way to a peng of 东 in slots 1..3, leaving
// from slot 7 four 二筒, three 五万, 条3 条4, 东 (3n + 1).
const std::vector<std::int16_t> kHand{0x81, 0x81, 0x81, 0x82, 0x82, 0x82, 0x82,
                                      0x45, 0x45, 0x45, 0x23, 0x24, 0x11};

class GangChooserTest : public ::testing::Test {
 protected:
  // The hand with the peng, 五万 in the centre, the kongs of `mask` and the pass offered.
  void OfferKong(std::uint8_t mask, std::int16_t wild = 0) {
    // Dealing comes first because it resets the table and would wipe the melds written below.
    table.Deal(kHand);
    SeatInfo& own = custom(0);
    for (long k = 1; k <= 3; ++k) own.Slot(k) = {SlotPeng, 0x11, static_cast<std::int16_t>(k)};
    own.MeldEnd = 6;
    // No tile is moved: the hand now begins at slot 7, and 7 + 10 - 1 = 16 keeps its old end, so
    // the three 0x81 in slots 4..6 simply fall out of it.
    own.HandStart = 7;
    own.HandNum = 10;
    hunPai = wild;
    // Matches the three 0x45 in slots 11..13 and so provides the exposed kong.
    table.LeftDiscards(0x45);
    table.Offer(static_cast<std::uint8_t>(1 | mask));
    table.Sent();
    table.Sounds();
  }
  std::uint8_t SentOperation() {
    const std::vector<MsgFrame> sent = table.Sent();
    EXPECT_LE(sent.size(), 1u);
    // 0 means that nothing was sent; the kong replies carry 16, 32 or 64 here.
    return sent.empty() ? 0 : sent[0](9);
  }
  ClaimTable table;
};

// An option is remembered as a slot of the own hand: 11 for the first 0x45, 7 for the first 0x82,
// 16 for the 0x11 that joins the peng. A concealed kong of the wild tile differs only in its clip.
TEST_F(GangChooserTest, OneOptionSendsItsKindAtOnce) {
  const struct {
    const char* name;
    std::uint8_t mask;
    std::int16_t wild;
    std::uint8_t operation;
    std::int16_t slot;
    const char* clip;
  } cases[] = {
      {"exposed", 16, 0, 16, 11, "03.wav"},
      {"added", 64, 0, 64, 16, "03.wav"},
      {"concealed", 32, 0, 32, 7, "03.wav"},
      {"concealed of the wild tile", 32, 0x82, 32, 7, "38.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OfferKong(c.mask, c.wild);
    Operation_Click(2);
    EXPECT_EQ(SentOperation(), c.operation);
    EXPECT_EQ(gangChoice(0), c.slot);
    EXPECT_EQ(table.Sounds(), (std::vector<QString>{OwnClip(c.clip), QStringLiteral("volume 0")}));
    EXPECT_EQ(ShownChoices(true), 0);
    for (long k = 0; k <= 4; ++k) EXPECT_FALSE(MainForm->Operation(k).Visible) << k;
    // A single option ends the countdown together with the reply, unlike a choice made later in
    // the column.
    EXPECT_FALSE(turnCountOn);
  }
}

// The options are listed in a fixed order, added, exposed, concealed, whatever their slots are:
// 16, 11, 7. An empty list opens the choice too, with no picture shown but the shorter countdown
// started.
TEST_F(GangChooserTest, SeveralOptionsOrNoneOpenAColumnBesideTheWinButton) {
  const struct {
    const char* name;
    std::uint8_t mask;
    std::vector<std::int16_t> options;
  } cases[] = {
      {"added and concealed", 32 + 64, {16, 7}},
      {"all three kinds", 16 + 32 + 64, {16, 11, 7}},
      {"no option", 16, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OfferKong(c.mask);
    // The hand holds no 0x29, so the offered exposed kong finds nothing to join.
    if (c.options.empty()) table.LeftDiscards(0x29);
    Operation_Click(2);
    EXPECT_EQ(SentOperation(), 0);
    const MainFormWindow& form = MainForm.Get();
    for (long k = 0; k < static_cast<long>(c.options.size()); ++k) {
      SCOPED_TRACE(k);
      const ui::Image& picture = form.Gang(k);
      EXPECT_EQ(gangChoice(k), c.options.at(static_cast<std::size_t>(k)));
      EXPECT_TRUE(picture.Visible);
      EXPECT_TRUE(picture.Enabled);
      // The pictures are the tile of 48 by 78 at 0.8 of its size.
      EXPECT_DOUBLE_EQ(picture.Width, 38.4);
      EXPECT_DOUBLE_EQ(picture.Height, 62.4);
      EXPECT_DOUBLE_EQ(picture.Left, form.Operation(3).Left);
      // The column grows upward by 0.8 of a picture's height, 49.92 for each step, so neighbouring
      // pictures overlap.
      EXPECT_DOUBLE_EQ(picture.Top, form.Operation(0).Top - 0.8 * 62.4 * k);
      const std::int16_t tile = custom(0).Slot(gangChoice(k)).Tile;
      // Tiles come in groups of nine after 345: 0x11 gives 345, 0x45 gives 345 + 18 + 4 = 367, and
      // 0x82 gives 345 + 27 + 1 = 373.
      EXPECT_EQ(PictureId(picture), 201 + 144 +
                                        9 * (tile == 0x11   ? 0
                                             : tile == 0x45 ? 2
                                                            : 3) +
                                        (tile & 0x0F) - 1);
    }
    EXPECT_EQ(ShownChoices(true), static_cast<long>(c.options.size()));
    EXPECT_TRUE(form.Operation(2).Visible) << "the kong button stays";
    EXPECT_TRUE(turnCountOn);
    EXPECT_EQ(countDown, 15);
  }
}

// The position in the column does not fix the kind: picture 1 is the exposed kong when all three
// kinds are offered, but the concealed one when the added kind is absent. The added kong sends its
// tile in the last word alone, the other two repeat it in three words.
TEST_F(GangChooserTest, AClickFindsTheKindFromTheHand) {
  const struct {
    const char* name;
    std::uint8_t mask;
    std::int16_t picture;
    std::array<std::uint16_t, 4> values;
    int voices;  // "03.wav" each
  } cases[] = {
      {"added", 16 + 32 + 64, 0, {64, 0, 0, 0x2011}, 1},
      {"exposed, after the added kong's voice", 16 + 32 + 64, 1, {16, 0x2045, 0x2045, 0x2045}, 2},
      {"concealed", 16 + 32 + 64, 2, {32, 0x2082, 0x2082, 0x2082}, 2},
      {"concealed without the added kind", 16 + 32, 1, {32, 0x2082, 0x2082, 0x2082}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OfferKong(c.mask);
    Operation_Click(2);
    // Taken after the chooser has opened, because opening it sets the countdown anew.
    const std::int16_t count = countDown;
    Gang_Click(c.picture);
    const std::vector<MsgFrame> sent = table.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ClientFrame(7, c.values));
    std::vector<QString> voices;
    for (int i = 0; i < c.voices; ++i) {
      voices.push_back(OwnClip("03.wav"));
      voices.push_back(QStringLiteral("volume 0"));
    }
    EXPECT_EQ(table.Sounds(), voices);
    EXPECT_EQ(ShownChoices(true), 0);
    for (long k = 0; k <= 4; ++k) EXPECT_FALSE(MainForm->Operation(k).Visible) << k;
    EXPECT_TRUE(turnCountOn) << "the choice does not stop the countdown";
    EXPECT_EQ(countDown, count);
    EXPECT_EQ(claimSent, -1);
  }
}

TEST_F(GangChooserTest, AnAddedKongWhoseTileHasATwinSendsNothing) {
  OfferKong(32 + 64);
  // Changed after OfferKong, whose deal would overwrite it. The four 0x82 still give a concealed
  // kong, so the click on the button opens the column rather than replying at once.
  custom(0).Slot(15) = custom(0).Slot(16);  // 东 东 at the end: its added kong option has a twin
  Operation_Click(2);
  Gang_Click(0);
  EXPECT_TRUE(table.Sent().empty());
  EXPECT_EQ(claimSent, 0) << "the expiry still answers";
}

TEST_F(GangChooserTest, ClicksAfterTheCountdownRanOutDoNothing) {
  OfferKong(32 + 64);
  Operation_Click(2);
  // Sets only the state an expiry leaves. The real expiry also hides the pictures; here both stay
  // shown, which proves that the click returned before touching them.
  answerState = 3;
  Gang_Click(0);
  EXPECT_TRUE(table.Sent().empty());
  EXPECT_EQ(ShownChoices(true), 2);
}

}  // namespace
}  // namespace morvast::testing
