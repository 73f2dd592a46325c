// The chi choice: the options each hand gives a discard, sent at once or shown as rows of two
// pictures under half the turn time, and the clicks on those rows.
#include "play/claims/chi_chooser.h"

#include <gtest/gtest.h>

#include <utility>

#include "ground/data.h"
#include "ground/main_form.h"
#include "play/claims/clicks.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "tests/play/claims/claim_table.h"

namespace morvast::testing {
namespace {

using Pair = std::pair<std::int16_t, std::int16_t>;

// The tiles of the options in chiChoice, each pair in slot order, and that each names the last
// concealed slot holding its tile.
std::vector<Pair> OptionTiles(long n) {
  // `n` counts entries of chiChoice, two for each option, so n = 4 reads the options at 0, 1 and
  // 2, 3.
  std::vector<Pair> options;
  const SeatInfo& own = custom(0);
  for (long i = 0; i < n; i += 2) {
    const long a = chiChoice(i), b = chiChoice(i + 1);
    EXPECT_LT(a, b) << "option " << i / 2;
    // With 3 4 4 6 in hand, an option using the 4 must name the second one. The scan runs from the
    // slot after the named one to the end of the concealed tiles.
    for (long slot : {a, b})
      for (long k = slot + 1; k < own.HandStart + own.HandNum; ++k)
        EXPECT_NE(own.Slot(k).Tile, own.Slot(slot).Tile) << "a later slot holds it: " << k;
    options.emplace_back(own.Slot(a).Tile, own.Slot(b).Tile);
  }
  return options;
}

class ChiChooserTest : public ::testing::Test {
 protected:
  // Deals the hand (padded with 东 to thirteen), shows the discard and offers chi and pass.
  void OfferChi(std::vector<std::int16_t> hand, std::int16_t discard) {
    while (hand.size() < 13) hand.push_back(0x11);
    table.Deal(hand);
    table.LeftDiscards(discard);
    table.Offer(1 + 4, 20);
    // Empties the record of sent frames, so that the next Sent() returns only what the clicks
    // after the offer caused.
    table.Sent();
  }
  ClaimTable table;
};

TEST_F(ChiChooserTest, FindsTheSequencesByExactTile) {
  // The low four bits of a tile are its rank and the rest its suit, so 0x25 is 条5. A wild tile
  // counts only as itself: the wild 1万 still makes 1-3 around 2万, but fills no other gap. Ranks 0
  // and 10 and the honours have neighbouring values in hand and must still give no option.
  const struct {
    const char* name;
    std::int16_t fan, hun;
    std::vector<std::int16_t> hand;
    std::int16_t discard;
    std::vector<Pair> options;  // in slot order per option; one option is sent at once
  } cases[] = {
      {"条 3 4 4 6 with 条5", 0, 0, {0x23, 0x24, 0x24, 0x26}, 0x25, {{0x23, 0x24}, {0x24, 0x26}}},
      {"条 3 4 6 7 8 with 条5",
       0,
       0,
       {0x23, 0x24, 0x26, 0x27, 0x28},
       0x25,
       {{0x23, 0x24}, {0x24, 0x26}, {0x26, 0x27}}},
      {"one sequence", 0, 0, {0x21, 0x22, 0x29}, 0x23, {{0x21, 0x22}}},
      {"a turned-up 9万 in front", 0x49, 0, {0x49, 0x41, 0x43}, 0x42, {{0x41, 0x43}}},
      {"a wild 1万 and a turned-up 9万 in front",
       0x49,
       0x41,
       {0x49, 0x41, 0x43, 0x44},
       0x42,
       {{0x41, 0x43}, {0x43, 0x44}}},
      {"a turned-up 4万 before 3万", 0x44, 0, {0x44, 0x43, 0x45}, 0x42, {{0x44, 0x43}}},
      {"no tile of the suit", 0, 0, {0x81, 0x82}, 0x43, {}},
      {"two tiles, no sequence", 0, 0, {0x41, 0x49}, 0x45, {}},
      {"rank 0", 0, 0, {0x41, 0x42}, 0x40, {}},
      {"rank 10", 0, 0, {0x48, 0x49}, 0x4A, {}},
      {"honours", 0, 0, {0x12, 0x13}, 0x11, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fanPai = c.fan;
    hunPai = c.hun;
    OfferChi(c.hand, c.discard);
    Operation_Click(0);
    // Each option takes two entries and two pictures, so this is both the length to read and the
    // number of pictures to expect.
    const long n = 2 * static_cast<long>(c.options.size());
    EXPECT_EQ(OptionTiles(n), c.options);
    const std::vector<MsgFrame> sent = table.Sent();
    if (c.options.size() == 1) {
      ASSERT_EQ(sent.size(), 1u);
      const auto [a, b] = c.options.front();
      // Options are kept in slot order, but the frame wants the lower rank first. With the
      // turned-up 4万 in front, the pair is 0x44, 0x43 and low becomes 0x43, giving 0x2043, 0x2044
      // and then the discard 0x2042.
      const auto low = (a & 0x0F) < (b & 0x0F) ? a : b, high = low == a ? b : a;
      EXPECT_EQ(sent[0], ClientFrame(7, {4, static_cast<std::uint16_t>(0x2000 | low),
                                         static_cast<std::uint16_t>(0x2000 | high),
                                         static_cast<std::uint16_t>(0x2000 | c.discard)}));
      EXPECT_FALSE(turnCountOn);
      EXPECT_FALSE(MainForm->Operation(0).Visible);
      EXPECT_EQ(ShownChoices(), 0);
      continue;
    }
    EXPECT_TRUE(sent.empty());
    // No option at all also comes this way: n is 0 and no picture shows, but the countdown starts
    // and nothing is sent.
    EXPECT_EQ(ShownChoices(), n);
    EXPECT_TRUE(MainForm->Operation(0).Visible) << "the chi button stays";
    EXPECT_TRUE(turnCountOn) << "the chooser's countdown, also with no option";
    EXPECT_EQ(countDown, 15);
    EXPECT_EQ(MainForm->Number.Caption(), QStringLiteral("15"));
    EXPECT_EQ(MainForm->Number.ForeColor(), 0xFF00);
    EXPECT_TRUE(MainForm->Number.Visible);
    EXPECT_TRUE(MainForm->Time_Img.Visible);
    EXPECT_EQ(claimSent, 0);
  }
}

class ChiChooserPlaceTest : public ::testing::TestWithParam<float> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used in a
  // member initializer.
  ClaimTable table{GetParam()};
};

TEST_P(ChiChooserPlaceTest, EachRowShowsItsTwoTilesAboveTheButtons) {
  {
    const float scale = GetParam();
    table.Deal({0x23, 0x24, 0x26, 0x27, 0x28, 0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x13, 0x13});
    table.LeftDiscards(0x25);
    table.Offer(1 + 4);
    Operation_Click(0);
    const double width = scale == kFullTable ? 38.4 : 30.4;
    const double height = scale == kFullTable ? 62.4 : 48.8;
    const MainFormWindow& form = MainForm.Get();
    // The three options around 5, namely 3-4, 4-6 and 6-7, laid out one after the other as the
    // pictures are numbered.
    const std::int16_t faces[] = {0x23, 0x24, 0x24, 0x26, 0x26, 0x27};
    for (long i = 0; i <= 5; ++i) {
      SCOPED_TRACE(i);
      const ui::Image& picture = form.Chi(i);
      EXPECT_DOUBLE_EQ(picture.Width, width);
      EXPECT_DOUBLE_EQ(picture.Height, height);
      // Even pictures stand in the left column, odd ones a picture's width to the right.
      EXPECT_DOUBLE_EQ(picture.Left, form.Operation(1).Left + width * (i % 2));
      // The integer division i / 2 gives the row. Each row rises by 0.8 of a height, so it
      // overlaps the one below by a fifth. At full scale picture 5 is at left 408 + 38.4 = 446.4
      // and top 461 - 2 * 49.92 = 361.16.
      EXPECT_DOUBLE_EQ(picture.Top, form.Operation(0).Top - 0.8 * height * (i / 2));
      // For example, 0x23 gives 201 + 144 + 9 + 3 - 1 = 356 and 0x27 gives 360.
      EXPECT_EQ(PictureId(picture), 201 + 144 + 9 * 1 + (faces[i] & 0x0F) - 1);
      EXPECT_TRUE(picture.Enabled);
    }
    if (scale == kFullTable) {
      EXPECT_EQ(form.Operation(1).Left, 408);
      EXPECT_EQ(form.Operation(0).Top, 461);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ChiChooserPlaceTest, ::testing::Values(kFullTable, kSmallTable),
                         [](const auto& scale) {
                           return scale.param == kFullTable ? std::string("Full")
                                                            : std::string("Small");
                         });

TEST_F(ChiChooserTest, BothPicturesOfARowSendItsOption) {
  // Pictures 2 and 3 form the second row, the option 4-6.
  for (const std::int16_t picture : {2, 3}) {
    SCOPED_TRACE(picture);
    OfferChi({0x23, 0x24, 0x26, 0x27, 0x28}, 0x25);
    Operation_Click(0);
    const std::int16_t count = countDown;
    Chi_Click(picture);
    const std::vector<MsgFrame> sent = table.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ClientFrame(7, {4, 0x2024, 0x2026, 0x2025}));
    // The chosen pair is now in the first two entries, where the option 3-4 stood before the
    // click: 5 and 6 are the slots of the 4 and the 6.
    EXPECT_EQ(chiChoice(0), 5);
    EXPECT_EQ(chiChoice(1), 6);
    EXPECT_EQ(ShownChoices(), 0);
    for (long i = 0; i <= 5; ++i) EXPECT_FALSE(MainForm->Chi(i).Enabled);
    EXPECT_FALSE(MainForm->Operation(0).Visible);
    EXPECT_TRUE(turnCountOn) << "the choice does not stop the countdown";
    // Compared with the value saved before the click, so the choice must neither restart the
    // countdown nor change it.
    EXPECT_EQ(countDown, count);
    EXPECT_EQ(claimSent, -1);
  }
}

TEST_F(ChiChooserTest, ARowClickAfterTheCountdownRanOutDoesNothing) {
  OfferChi({0x23, 0x24, 0x26, 0x27, 0x28}, 0x25);
  Operation_Click(0);
  // Set directly, in place of letting the countdown run out, while the rows are still on show.
  answerState = 3;
  Chi_Click(0);
  EXPECT_TRUE(table.Sent().empty());
  // The ignored click leaves all three rows up, two pictures each.
  EXPECT_EQ(ShownChoices(), 6);
}

TEST_F(ChiChooserTest, TheNextOfferTakesTheChooserDown) {
  OfferChi({0x23, 0x24, 0x26, 0x27, 0x28}, 0x25);
  Operation_Click(0);
  // This offer has no chi in it and comes while the rows are open, with no row clicked.
  table.Offer(1);
  EXPECT_EQ(ShownChoices(), 0);
  // Being enabled is checked apart from being shown, for all six pictures.
  for (long i = 0; i <= 5; ++i) EXPECT_FALSE(MainForm->Chi(i).Enabled);
}

}  // namespace
}  // namespace morvast::testing
