// The prop plug-in's state and its stop.
#include "extras/props/props.h"

#include <algorithm>

#include "extras/props/prop_boxes.h"
#include "ground/main_form.h"
#include "platform/vb/guard.h"
#include "play/sheets/hand_end.h"

namespace morvast {

plugin::Carvesh* Prop_GameDll = nullptr;
std::int16_t Prop_GameDllState = 0;
std::int16_t Prop_Polling = 0;
std::int16_t Prop_ChatFocus = 0;

std::int16_t Prop_ShowNextDone = 0;

std::int16_t Prop_BaoTick = 0;
std::int16_t Prop_BaoSeconds = 0;
std::int16_t Prop_BaoClicked = 0;

plugin::Picture Prop_SendPic;
QString Prop_SendText;
plugin::Frame Prop_SendBytes{};
std::int16_t Prop_SendKind = 0;
std::vector<std::int32_t> Prop_SendLayout;
plugin::LabelStyle Prop_SendStyle;

vb::VbArray<std::int16_t, 0, 1> Prop_LabelTick;
std::int16_t Prop_LabelTimed = 0;

plugin::BoxPlaces Prop_BaoPos;
plugin::LongPair Prop_BaoCenter;
plugin::SeatTargets Prop_SeatPos;
plugin::LongPair Prop_LabelPos;
plugin::CoinPace Prop_CoinPace;
plugin::Picture Prop_BaoPic;
plugin::LongPair Prop_BaoSize;
plugin::Picture Prop_OpenPic;
plugin::LongPair Prop_OpenSize;

plugin::ScoreTexts Prop_ScoreText;
plugin::ScoreCoins Prop_ScoreCoin;
plugin::ScoreBoxes Prop_ScoreBao;

vb::VbArray<std::int16_t, 0, 3> Prop_BaoChs;
vb::VbArray<QString, 0, 3> Prop_CoinName;
std::int16_t Prop_CoinTick = 0;
std::int16_t Prop_CoinSteps = 0;

// Both parts are needed: ExitProp sets the state to 0 but leaves the pointer set, so the pointer
// alone would not tell a stopped plug-in from a running one.
bool PropRunning() { return Prop_GameDllState > 0 && Prop_GameDll != nullptr; }

void CallProp(const std::function<void(plugin::Carvesh&)>& call) {
  if (!PropRunning()) return;
  vb::Step([&] { call(*Prop_GameDll); });
}

plugin::Frame ToPluginFrame(const MsgFrame& msg) {
  plugin::Frame frame{};
  // Copies the whole of msg, so plugin::Frame must be at least as long as MsgFrame; elements
  // beyond it keep the zero they were initialised with.
  std::copy(msg.begin(), msg.end(), frame.begin());
  return frame;
}

void ExitProp(std::int16_t flag) {
  // A second stop ends here, since the first left the state at 0, so the clean-up and the
  // score-sheet step are not repeated.
  if (Prop_GameDllState <= 0) return;
  // InitExit must go out before the state drops to 0, because CallProp passes nothing on after
  // that.
  CallProp([flag](plugin::Carvesh& p) { p.InitExit(flag); });
  Prop_GameDllState = 0;
  Prop_Polling = 0;
  MainFormWindow& form = MainForm.Get();
  form.TimerProp.Enabled = false;
  RemoveBoxes();
  form.LbProp.Caption = QString();
  form.LbProp.Visible = false;
  hand_end::PropStopped();
}

}  // namespace morvast
