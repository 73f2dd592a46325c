// The table window's resize handler and the speech bubbles: hidden while minimised; a restore after
// the first hand stops every fade and leaves each bubble transparent, hidden and top-most.
#include <gtest/gtest.h>

#include "extras/chat/speak_boxes.h"
#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "shell/startup.h"

namespace morvast {
namespace {

class ResizeBubbles : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLobbyBus({[](const QString&) { return bus::Handle{7}; },
                 [](bus::Handle, std::uint32_t, std::int32_t, std::int32_t) { return 1; },
                 [](bus::Handle, std::uint32_t, std::int32_t, std::int32_t) { return 0; }});
    for (int seat : {1, 3}) {
      ShowSpeakBox(seat);
      frmSpeakBoxForm* box = SpeakBoxOf(seat);
      ASSERT_NE(box, nullptr);
      box->TopMost = false;
      box->Visible = true;
      box->showMe(seat, QStringLiteral("hi"), 210, 8, 4, 2000);
      for (int tick = 0; tick < 10; ++tick) box->tmrFadeIn_Timer();
    }
  }
  void TearDown() override {
    for (frmSpeakBoxForm* box : SpeakBoxForms()) box->Unload();
    handCount = 0;
    SetLobbyBus(RealLobbyBus());
  }

  // The table window minimised, then restored, each with its resize handler.
  void MinimiseAndRestore() {
    MainFormWindow& form = MainForm.Get();
    form.WindowState = 1;
    MainForm_Resize(form);
    for (frmSpeakBoxForm* box : SpeakBoxForms()) EXPECT_FALSE(box->Visible());
    form.WindowState = 0;
    MainForm_Resize(form);
  }
};

TEST_F(ResizeBubbles, ARestoreAfterTheFirstHandStopsEachFade) {
  handCount = 1;
  MinimiseAndRestore();
  for (frmSpeakBoxForm* box : SpeakBoxForms()) {
    EXPECT_FALSE(box->tmrFadeIn.Enabled());
    EXPECT_EQ(box->Alpha(), 0);
    EXPECT_FALSE(box->Visible());
    EXPECT_TRUE(box->TopMost());
  }
}

TEST_F(ResizeBubbles, ARestoreBeforeTheFirstHandLeavesTheFades) {
  handCount = 0;
  MinimiseAndRestore();
  for (frmSpeakBoxForm* box : SpeakBoxForms()) {
    EXPECT_TRUE(box->tmrFadeIn.Enabled());
    EXPECT_EQ(box->Alpha(), 80);
    EXPECT_FALSE(box->TopMost());
  }
}

}  // namespace
}  // namespace morvast
