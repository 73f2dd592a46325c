// The prop plug-in's state as the main tick and the dispatcher use it, and the prop procedures they
// call. Every plug-in member is called only while Prop_GameDllState > 0, and its errors are passed
// over.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/plugin/carvesh.h"
#include "protocol/msg_frame.h"

namespace morvast {

// The plug-in object (not owned; null when absent), its state (-1 none for the rest of the run,
// 0 not started or exited, 1 running, 2 running with treasure boxes) and the tick's polling flag.
extern plugin::Carvesh* Prop_GameDll;
extern std::int16_t Prop_GameDllState;
extern std::int16_t Prop_Polling;
// -1 while the chat box Chat has the keyboard focus, else 0 (set by the chat box).
extern std::int16_t Prop_ChatFocus;

// The end of a hand with the plug-in.
extern std::int16_t Prop_SettlePending;  // the final settlement arrived, the score sheet waits
extern std::int16_t Prop_ScoreReady;     // the plug-in's command 46 arrived
extern std::int16_t Prop_EndState;
extern std::int16_t Prop_ExitPending;
extern std::int16_t Prop_ShowNextDone;
// The clock time (vbtime::TickCount) at which the settlement stops waiting for the plug-in's
// results and shows the score sheet without them; empty while nothing waits. Set by the fourth
// score frame when it hands the hand to the plug-in, emptied once the results are in or the sheet
// is shown.
extern std::optional<std::int64_t> Prop_ResultsDeadline;
inline constexpr std::int64_t kPropResultsWaitMs = 10000;

// The treasure-box countdown.
extern std::int16_t Prop_BaoCountdown;
extern std::int16_t Prop_BaoTick;
extern std::int16_t Prop_BaoSeconds;
extern std::int16_t Prop_BaoClicked;

// One queued plug-in message, as GetSendBuff fills it.
extern plugin::Picture Prop_SendPic;
extern QString Prop_SendText;
extern plugin::Frame Prop_SendBytes;
extern std::int16_t Prop_SendKind;
extern std::vector<std::int32_t> Prop_SendLayout;
extern plugin::LabelStyle Prop_SendStyle;

// The plug-in's results of the hand.
extern plugin::ScoreTexts Prop_ScoreText;
extern plugin::ScoreCoins Prop_ScoreCoin;
extern plugin::ScoreBoxes Prop_ScoreBao;

// True while the plug-in runs (state above 0 and an object present).
bool PropRunning();
// Calls `call` on the plug-in while it runs; an error of the call is passed over.
void CallProp(const std::function<void(plugin::Carvesh&)>& call);

// The frame as the plug-in takes it.
plugin::Frame ToPluginFrame(const MsgFrame& msg);

// Stand-in: built by the prop plug-in link. Does nothing yet.
void AddPropSysMsg(const QString& text);
// Shows the text in LbProp.
// Stand-in: built by the prop plug-in link. Layout and style are not applied yet.
void ShowPropLabel(const QString& text, const std::vector<std::int32_t>& layout,
                   const plugin::LabelStyle& style);
// Shows the score sheet, then InitShowNext(False) while the plug-in runs.
// Stand-in: built by the treasure-box round. No boxes are shown yet.
void PlayBaoXiang();
// Stand-in: built by the treasure-box round. Does nothing yet.
void SelectBao(std::int16_t box);
// While the plug-in runs: InitExit(flag), the state 0 and the polling stopped.
void ExitProp(std::int16_t flag);
}  // namespace morvast
