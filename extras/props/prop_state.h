// The prop plug-in's state that the table, the play and the score sheet read: whether the plug-in
// runs, the end-of-hand phase with the plug-in, the box countdown and the plug-in's results of the
// hand. The rest of the props, and every call into the plug-in, are in extras/props/props.h.
#pragma once

#include <cstdint>

#include "platform/plugin/carvesh.h"

namespace morvast {

// The plug-in's state: -1 none for the rest of the run, 0 not started or exited, 1 running, 2
// running with treasure boxes.
extern std::int16_t Prop_GameDllState;

// The end of a hand with the plug-in: views of the end-of-hand phase and its side flags, written
// by play/sheets/hand_end only.
extern const std::int16_t& Prop_SettlePending;  // handed over: the score sheet waits
extern const std::int16_t& Prop_ScoreReady;     // the plug-in's command 46 arrived
extern const std::int16_t& Prop_EndState;       // 1 handed over to the sheet, 2 sheet shown
extern const std::int16_t& Prop_ExitPending;    // a stop the sheet carries out
extern const std::int16_t& Prop_BaoCountdown;   // the box countdown runs
extern const std::int16_t& Prop_CoinRunning;    // the coin count-up runs
// InitPropNext ran this hand.
extern std::int16_t Prop_ShowNextDone;

// The treasure-box countdown.
extern std::int16_t Prop_BaoTick;
extern std::int16_t Prop_BaoSeconds;
extern std::int16_t Prop_BaoClicked;

// The plug-in's results of the hand.
extern plugin::ScoreTexts Prop_ScoreText;
extern plugin::ScoreCoins Prop_ScoreCoin;
extern plugin::ScoreBoxes Prop_ScoreBao;

}  // namespace morvast
