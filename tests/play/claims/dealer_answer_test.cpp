// The answer to the dealer-raise offer: what each click sends and plays on the offers the server
// opens, the clicks that send nothing, and one answer only when a click and the tick's refusal
// meet.
#include "play/claims/dealer_answer.h"

#include <gtest/gtest.h>

#include <QFile>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/sound.h"
#include "protocol/receive/frame_reader.h"
#include "shell/main_tick.h"
#include "testkit/session/deliver.h"
#include "tests/play/claims/claim_table.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

constexpr std::uint8_t kOwnSeat = 4;
// The answer's kind is one above the ask: 1 is answered with 2, and 5 with 6.
constexpr std::uint8_t kPullAsk = 1, kSitAsk = 5;

class DealerAnswerTest : public ::testing::Test {
 protected:
  // Adds the dealer clips to the ones ClaimTable has already written to the same voice folder; the
  // member table is built before this body runs, so voicePath is set.
  DealerAnswerTest() {
    for (const char* clip : {"34.wav", "35.wav", "36.wav"}) {
      QFile file(OwnClip(clip));
      if (file.open(QIODevice::WriteOnly)) file.write("RIFF");
    }
  }
  // The offers of a new hand to the own seat, one frame each.
  void Offer(const std::vector<std::uint8_t>& asks) {
    // The offers are counted from here, and the count picks the pull clip: one ask leads to
    // 34.wav, two asks to 35.wav.
    laZhuangCount = 0;
    for (std::uint8_t ask : asks) {
      MsgFrame frame = ServerFrame(CmdLaZhuang, kOwnSeat, kToken);
      frame(ValueLow(1)) = ask;
      Deliver(frame);
    }
    // What the offers themselves queued or played is dropped, so the tests see the click's effects
    // alone.
    table.Sent();
    table.Sounds();
  }
  static bool AnyButtonUp() {
    for (long i = 0; i <= 2; ++i)
      if (MainForm->operZ(i).Visible || MainForm->operZ(i).Enabled) return true;
    return false;
  }
  ClaimTable table;
};

// Buttons 0 and 1 accept a pull and a sit, and button 2 passes on either. The pass keeps the kind
// of the open offer and puts 0 in the last word: on a sit offer the words are 0, 6, 0, 0. It plays
// no clip.
TEST_F(DealerAnswerTest, EachClickSendsItsOneAnswer) {
  const QString volume = QStringLiteral("volume 0");
  const struct {
    const char* name;
    std::vector<std::uint8_t> asks;
    std::int16_t button;
    std::int16_t sound;
    std::uint16_t kind;  // value(1) of the answer
    std::uint16_t yes;   // value(3)
    std::vector<QString> sounds;
  } cases[] = {
      {"pull on the first offer", {kPullAsk}, 0, -1, 2, 1, {OwnClip("34.wav"), volume}},
      {"pull on the second offer", {kPullAsk, kPullAsk}, 0, -1, 2, 1, {OwnClip("35.wav"), volume}},
      {"sit", {kSitAsk}, 1, -1, 6, 1, {OwnClip("36.wav"), volume}},
      {"pass on a pull offer", {kPullAsk}, 2, -1, 2, 0, {}},
      {"pass on a sit offer", {kSitAsk}, 2, -1, 6, 0, {}},
      {"pull with the sound off", {kPullAsk}, 0, 0, 2, 1, {}},
      {"sit with the sound off", {kSitAsk}, 1, 0, 6, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SoundOn = c.sound;
    Offer(c.asks);
    // Guards the checks after the click: a number that had never been shown would make its hiding
    // prove nothing.
    ASSERT_TRUE(MainForm->Number.Visible);
    operZ_Click(c.button);
    const std::vector<MsgFrame> sent = table.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front(), ClientFrame(CmdLaZhuang, {0, c.kind, 0, c.yes}));
    EXPECT_EQ(table.Sounds(), c.sounds);
    EXPECT_EQ(zhuangOffer, 0);
    EXPECT_FALSE(AnyButtonUp());
    EXPECT_FALSE(MainForm->Number.Visible);
    EXPECT_FALSE(MainForm->Time_Img.Visible);
  }
}

// The two refusals differ in what they leave behind. A click with no open offer still takes the
// buttons down, while a click before login leaves the offer, its buttons and the number as they
// were.
TEST_F(DealerAnswerTest, AClickWithoutAnOpenOfferOrLoginSendsNothing) {
  Offer({kPullAsk});
  zhuangOffer = 0;  // the seat names end an offer and leave its buttons up
  huifu->Show();
  Talk->Show();
  operZ_Click(2);
  EXPECT_TRUE(table.Sent().empty());
  EXPECT_FALSE(AnyButtonUp()) << "the buttons taken down";
  EXPECT_FALSE(huifu->Visible());
  EXPECT_FALSE(Talk->Visible());

  Offer({kSitAsk});
  loggedIn = 0;
  huifu->Show();
  Talk->Show();
  operZ_Click(1);
  EXPECT_TRUE(table.Sent().empty());
  EXPECT_TRUE(table.Sounds().empty());
  EXPECT_FALSE(huifu->Visible()) << "only the two windows hidden";
  EXPECT_FALSE(Talk->Visible());
  // A sit offer sets this to 2, and the refused click must not close it.
  EXPECT_EQ(zhuangOffer, 2);
  EXPECT_TRUE(MainForm->operZ(1).Visible);
  EXPECT_TRUE(MainForm->Number.Visible);
}

// Runs both orders around the 161st timer run, the one that refuses. Whichever comes first gives
// the one answer, and the other must find the offer closed.
TEST_F(DealerAnswerTest, AClickAndTheRefusalMakeOneAnswer) {
  for (bool clickFirst : {true, false}) {
    SCOPED_TRACE(clickFirst ? "the click, then the run that would refuse"
                            : "refused, then a click");
    Offer({kPullAsk});
    TimerBong_Timer();
    EXPECT_EQ(MainForm->Number.Caption(), "7");
    // With the run above this makes 160 runs in total, so the next call is the 161st.
    for (int run = 2; run <= 160; ++run) TimerBong_Timer();
    ASSERT_TRUE(table.Sent().empty()) << "nothing before the 161st run";
    std::vector<MsgFrame> sent;
    if (clickFirst) {
      operZ_Click(0);
      sent = table.Sent();
      // This run would have refused the offer, had the click not answered it.
      TimerBong_Timer();
    } else {
      TimerBong_Timer();
      sent = table.Sent();
      operZ_Click(0);
    }
    // Read separately, so that a second answer shows up here and is not mixed with the first.
    const std::vector<MsgFrame> later = table.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front(),
              ClientFrame(CmdLaZhuang, {0, 2, 0, static_cast<std::uint16_t>(clickFirst ? 1 : 0)}));
    EXPECT_TRUE(later.empty());
  }
}

}  // namespace
}  // namespace morvast::testing
