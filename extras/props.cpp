// The prop plug-in's state and the stand-ins of the prop procedures.
#include "extras/props.h"

#include <algorithm>

#include "platform/vb/guard.h"
#include "play/score_sheet.h"
#include "shell/ground/main_form.h"

namespace morvast {

plugin::Carvesh* Prop_GameDll = nullptr;
std::int16_t Prop_GameDllState = 0;
std::int16_t Prop_Polling = 0;
std::int16_t Prop_ChatFocus = 0;

std::int16_t Prop_SettlePending = 0;
std::int16_t Prop_ScoreReady = 0;
std::int16_t Prop_EndState = 0;
std::int16_t Prop_ExitPending = 0;
std::int16_t Prop_ShowNextDone = 0;
std::optional<std::int64_t> Prop_ResultsDeadline;

std::int16_t Prop_BaoCountdown = 0;
std::int16_t Prop_BaoTick = 0;
std::int16_t Prop_BaoSeconds = 0;
std::int16_t Prop_BaoClicked = 0;

plugin::Picture Prop_SendPic;
QString Prop_SendText;
plugin::Frame Prop_SendBytes{};
std::int16_t Prop_SendKind = 0;
std::vector<std::int32_t> Prop_SendLayout;
plugin::LabelStyle Prop_SendStyle;

plugin::ScoreTexts Prop_ScoreText;
plugin::ScoreCoins Prop_ScoreCoin;
plugin::ScoreBoxes Prop_ScoreBao;

// Both tests are needed: ExitProp sets the state to 0 but leaves the object in place, so a
// non-null pointer alone does not mean running.
bool PropRunning() { return Prop_GameDllState > 0 && Prop_GameDll != nullptr; }

void CallProp(const std::function<void(plugin::Carvesh&)>& call) {
  if (!PropRunning()) return;
  // The state is tested once, before the call; vb::Step then keeps an error of the plug-in from
  // reaching the caller.
  vb::Step([&] { call(*Prop_GameDll); });
}

plugin::Frame ToPluginFrame(const MsgFrame& msg) {
  plugin::Frame frame{};
  // std::copy checks no bounds, so msg must not be longer than plugin::Frame. Elements beyond its
  // end keep the value the initialisation gave them.
  std::copy(msg.begin(), msg.end(), frame.begin());
  return frame;
}

void AddPropSysMsg(const QString&) {}

void ShowPropLabel(const QString& text, const std::vector<std::int32_t>&,
                   const plugin::LabelStyle&) {
  MainForm->LbProp.Caption = text;
}

void PlayBaoXiang() {
  // ShowScore has a step of its own, so an error in it does not prevent InitShowNext.
  vb::Step([] { ShowScore(); });
  CallProp([](plugin::Carvesh& p) { p.InitShowNext(false); });
}

void SelectBao(std::int16_t) {}

void ExitProp(std::int16_t flag) {
  // The early return also preserves -1, which must not fall back to 0 and permit another start.
  if (Prop_GameDllState <= 0) return;
  // InitExit has to come before the state is cleared, because CallProp does nothing at state 0.
  CallProp([flag](plugin::Carvesh& p) { p.InitExit(flag); });
  Prop_GameDllState = 0;
  Prop_Polling = 0;
}

}  // namespace morvast
