// The claim buttons: which clicks are refused, what an accepted one stops, sends and leaves shown,
// the pass on either kind of hand, and the own voices.
#include "play/claims/clicks.h"

#include <gtest/gtest.h>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/sound.h"
#include "play/model/illegal_tip.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"
#include "tests/play/claims/claim_table.h"

namespace morvast::testing {
namespace {

// Slots 4..16: 一二三筒, three 五万, 条 1 2 4 6 7 8, 东.
const std::vector<std::int16_t> kHand{0x81, 0x82, 0x83, 0x45, 0x45, 0x45, 0x21,
                                      0x22, 0x24, 0x26, 0x27, 0x28, 0x11};

class ClaimButtonsTest : public ::testing::Test {
 protected:
  // Thirteen tiles are 3n + 1, so no own discard is due. The left seat's 0x45 meets the three 0x45
  // in the hand, which makes both a peng and an exposed kong possible.
  ClaimButtonsTest() {
    table.Deal(kHand);
    table.LeftDiscards(0x45);
    table.Sent();
  }
  // The bits are pass 1, chi 4, peng 8, exposed kong 16 and win 128, together 157. They do not
  // follow the button numbers: chi is button 0, peng 1, kong 2, win 3 and pass 4.
  void OfferAll() { table.Offer(1 + 4 + 8 + 16 + 128, 20); }
  ClaimTable table;
};

// Mask 1 + 8 offers the pass and the peng, so win button 3 is the one not offered. In the
// second-click row the first click is the pass, which moves answerState on before the peng is
// tried.
TEST_F(ClaimButtonsTest, RefusedClicksOnlyHideTheFloatingWindows) {
  const struct {
    const char* name;
    std::uint8_t mask;
    std::function<void()> before;
    std::int16_t button;
  } cases[] = {
      {"a button not offered", 1 + 8, [] {}, 3},
      {"before login", 1 + 8, [] { loggedIn = 0; }, 1},
      {"a second click", 1 + 8 + 128, [] { Operation_Click(4); }, 1},
      {"after the countdown ran out", 1 + 8, [] { answerState = 3; }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    table.Offer(c.mask);
    c.before();
    // Drops the pass that the second-click row has just sent, so the check below sees the tested
    // click alone.
    table.Sent();
    huifu->Show();
    Talk->Show();
    // Read after the row's preparation, which may itself have changed the state.
    const std::int16_t state = answerState;
    Operation_Click(c.button);
    EXPECT_TRUE(table.Sent().empty());
    EXPECT_EQ(answerState, state);
    EXPECT_FALSE(huifu->Visible());
    EXPECT_FALSE(Talk->Visible());
    // The login flag outlives the row; left at 0 it would make the later rows pass for the wrong
    // reason.
    loggedIn = -1;
  }
}

TEST_F(ClaimButtonsTest, AClaimStopsTheCountdownAndLeavesOnlyItsChooserButton) {
  const struct {
    const char* name;
    std::int16_t button;
    std::uint8_t sent;  // value(0) of the one reply; 0 none (a chooser opened)
    long shown;         // the button still shown, -1 none
    const char* clip;
  } cases[] = {
      {"peng", 1, 8, -1, "02.wav"},
      {"win", 3, 128, -1, nullptr},
      {"exposed kong, one option", 2, 16, -1, "03.wav"},
      {"chi with two options opens the chooser", 0, 0, 0, "01.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With 0x24, 0x26 and 0x27 in the hand, 0x25 completes 4-5-6 and 5-6-7, hence two options. It
    // also replaces the 0x45 in the centre that the peng and kong rows claim, so a row needing
    // that tile has to come before this one.
    if (c.button == 0) table.LeftDiscards(0x25);
    OfferAll();
    // Both values start away from 0, so the zeros expected below prove that the click reset them.
    timeoutCount = 2;
    mayDiscard = -1;
    table.Sounds();
    Operation_Click(c.button);
    const std::vector<MsgFrame> sent = table.Sent();
    ASSERT_EQ(sent.size(), c.sent != 0 ? 1u : 0u);
    if (c.sent != 0) {
      EXPECT_EQ(sent[0](9), c.sent);
    }
    EXPECT_EQ(answerState, 1);
    EXPECT_EQ(timeoutCount, 0);
    EXPECT_EQ(mayDiscard, 0);
    EXPECT_EQ(tileW(0), 48);
    EXPECT_EQ(tileH(0), 78);
    for (long k = 0; k <= 4; ++k) {
      // A shown value of -1 matches no k, so those rows expect all five buttons hidden. In the chi
      // row button 0 stays visible but is disabled like the others.
      EXPECT_EQ(MainForm->Operation(k).Visible, k == c.shown) << k;
      EXPECT_FALSE(MainForm->Operation(k).Enabled) << k;
      EXPECT_EQ(PictureId(MainForm->Operation(k)), k == 0 ? 0 : 141 + 3 * k) << k;
      EXPECT_EQ(operationFlags(k), 0) << k;
    }
    if (c.sent != 0) {
      EXPECT_FALSE(turnCountOn);
      // 30 is the turnSeconds set by ClaimTable; the offer itself gave 20.
      EXPECT_EQ(countDown, 30);
      EXPECT_FALSE(MainForm->Number.Visible);
    } else {
      EXPECT_TRUE(turnCountOn) << "the chooser's countdown";
      EXPECT_EQ(countDown, 15);
    }
    const std::vector<QString> sounds = table.Sounds();
    if (c.clip != nullptr)
      EXPECT_EQ(sounds, (std::vector<QString>{OwnClip(c.clip), QStringLiteral("volume 0")}));
    else
      EXPECT_TRUE(sounds.empty());
  }
}

// The second row builds on the first: its draw takes the hand from 13 tiles to 14, and 14 = 3 * 4
// + 2 means a discard is still owed. The pass then leaves the clock running for that discard.
TEST_F(ClaimButtonsTest, ThePassStopsTheCountdownOnlyWhenNoDiscardIsDue) {
  const struct {
    const char* name;
    std::int16_t draw;  // a drawn tile makes the hand 3n + 2; 0 none
    bool counting;
  } cases[] = {{"3n + 1", 0, false}, {"3n + 2", 0x29, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.draw != 0) table.Draw(c.draw);
    table.Offer(1 + 32, 20);
    ShowIllegalTip();
    // An odd starting value tells the two outcomes apart: a running countdown keeps the 7, a
    // stopped one goes back to 0.
    turnTick = 7;
    Operation_Click(4);
    const std::vector<MsgFrame> sent = table.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ClientFrame(7, {1, 0, 0, 0}));
    EXPECT_EQ(turnCountOn, c.counting);
    EXPECT_EQ(turnTick, c.counting ? 7 : 0);
    EXPECT_EQ(mayDiscard, c.counting ? -1 : 0);
    EXPECT_EQ(countDown, c.counting ? 20 : 30);
    EXPECT_EQ(TipShown, 0);
    EXPECT_FALSE(MainForm->img_Tip.Visible);
    EXPECT_EQ(answerState, 1);
    // A pass leaves this at 0, unlike a chosen kong, which sets it to -1.
    EXPECT_EQ(claimSent, 0);
  }
}

TEST_F(ClaimButtonsTest, ThePassAfterAReplySendsNothingMore) {
  OfferAll();
  // Stands for a reply already given. The click still closes the answer, so answerState becomes 1
  // although no frame goes out.
  replySent = -1;
  Operation_Click(4);
  EXPECT_TRUE(table.Sent().empty());
  EXPECT_EQ(answerState, 1);
}

TEST_F(ClaimButtonsTest, NoVoiceWithTheSoundOff) {
  SoundOn = 0;
  OfferAll();
  // Empties the log after the offer, so a sound found later can come only from the click.
  table.Sounds();
  Operation_Click(1);
  EXPECT_EQ(table.Sent().size(), 1u);
  EXPECT_TRUE(table.Sounds().empty());
}

}  // namespace
}  // namespace morvast::testing
