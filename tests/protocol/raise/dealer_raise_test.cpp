// The dealer-raise frames in process: the prop display reset on the first frame of a hand while
// the plug-in runs, and frames for no seat.
#include "protocol/dealer_raise.h"

#include <gtest/gtest.h>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "play/hand_resets.h"
#include "protocol/receive/frame_reader.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

// Puts the kind in value(1) and the answer in value(3). seatByte goes in as given, so a test can
// also set bits in its upper half.
void Raise(std::uint8_t seatByte, std::uint8_t kind, std::uint8_t yes = 0) {
  MsgFrame frame = ServerFrame(CmdLaZhuang, seatByte);
  frame(ValueLow(1)) = kind;
  frame(ValueLow(3)) = yes;
  Deliver(frame);
}

// The prop display as the last hand's box round left it.
void ShowLastHandsProps() {
  MainFormWindow& form = MainForm.Get();
  // This runs three times in one test, while box 1 is loaded once and then stays.
  if (!form.ImgProp.Exists(1)) form.ImgProp.Load(1);
  // One box is made visible and the other enabled, so the reset has to clear both properties to
  // pass.
  form.ImgProp(0).Visible = true;
  form.ImgProp(1).Enabled = true;
  form.ImgProp(1).Visible = false;
  form.LbProp.Caption = QStringLiteral("宝箱");
  form.LbProp.Visible = true;
  Prop_ScoreText(2) = QStringLiteral("x00000255");
  Prop_ScoreCoin(1) = 50;
}

class DealerRaiseTest : public ::testing::Test {
 protected:
  PlayTable table;
};

TEST_F(DealerRaiseTest, TheFirstFrameOfAHandResetsThePropDisplayWhileThePluginRuns) {
  table.session.RunPlugin();
  ShowLastHandsProps();
  Raise(8, LaZhuangAsk);
  MainFormWindow& form = MainForm.Get();
  form.ImgProp.ForEach([](ui::Image& box) {
    EXPECT_FALSE(box.Visible) << box.Index();
    EXPECT_FALSE(box.Enabled) << box.Index();
  });
  EXPECT_FALSE(form.LbProp.Visible);
  EXPECT_EQ(form.LbProp.Caption(), "");
  EXPECT_TRUE(Prop_ScoreText(2).isEmpty());
  EXPECT_EQ(Prop_ScoreCoin(1), 0);

  ShowLastHandsProps();
  Raise(2, LaZhuangDone, 1);
  // The low half of 0x13 is 3, two seat bits at once, so it names no seat.
  Raise(0x13, 9);  // no seat, a kind with no action
  EXPECT_TRUE(form.ImgProp(0).Visible) << "once a hand";
  EXPECT_EQ(form.LbProp.Caption(), "宝箱");
  EXPECT_EQ(table.session.prop.calls.count("InitShowNext 1"), 1);

  // ResetTable arms the reset again; a ZuoZhuangDone then counts as the first frame just as the
  // LaZhuangAsk did.
  ResetTable();
  Raise(4, ZuoZhuangDone);
  EXPECT_EQ(table.session.prop.calls.count("InitShowNext 1"), 2) << "the next hand";

  // The state goes to 0 before the new hand, so its first frame finds no running plug-in: the
  // display stays and Prop_ShowNextDone is not set.
  Prop_GameDllState = 0;
  ResetTable();
  ShowLastHandsProps();
  Raise(4, ZuoZhuangDone);
  EXPECT_TRUE(form.ImgProp(0).Visible) << "the plug-in stopped";
  EXPECT_EQ(Prop_ShowNextDone, 0);
}

TEST_F(DealerRaiseTest, AFrameForNoSeatChangesNothingMore) {
  // The low halves are 0, 3 and 12, none of them a single seat bit.
  for (std::uint8_t seatByte : {0x00, 0x03, 0x1C}) {
    SCOPED_TRACE(int{seatByte});
    Raise(seatByte, LaZhuangAsk);
    Raise(seatByte, LaZhuangDone, 1);
    Raise(seatByte, ZuoZhuangDone, 1);
    EXPECT_EQ(zhuangOffer, 0);
    EXPECT_EQ(laZhuangCount, 0);
    for (long pos = 0; pos <= 3; ++pos) {
      EXPECT_EQ(laZhuang(pos), 0) << pos;
      EXPECT_EQ(seatSpeakOn(pos), 0) << pos;
    }
    // Positions run from 0 to 3, so 4 means that no one is named.
    EXPECT_EQ(zuoZhuangPos, 4);
  }
}

}  // namespace
}  // namespace morvast::testing
