// The prop plug-in's state as the main tick, the dispatcher and the prop procedures use it, and
// its stop; the state the lower floors read is in extras/props/prop_state.h. Every plug-in member
// is called only while Prop_GameDllState > 0, and its errors are passed over.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "extras/props/prop_state.h"
#include "platform/plugin/carvesh.h"
#include "platform/vb/vb_array.h"
#include "wire/msg_frame.h"

namespace morvast {

// The plug-in object (not owned; null when absent) and the tick's polling flag.
extern plugin::Carvesh* Prop_GameDll;
extern std::int16_t Prop_Polling;
// -1 while the chat box Chat has the keyboard focus, else 0 (set by the chat box).
extern std::int16_t Prop_ChatFocus;

// One queued plug-in message, as GetSendBuff fills it.
extern plugin::Picture Prop_SendPic;
extern QString Prop_SendText;
extern plugin::Frame Prop_SendBytes;
extern std::int16_t Prop_SendKind;
extern std::vector<std::int32_t> Prop_SendLayout;
extern plugin::LabelStyle Prop_SendStyle;

// The timed prop label: (0) TimerProp ticks counted, (1) ticks until LbProp is hidden.
extern vb::VbArray<std::int16_t, 0, 1> Prop_LabelTick;
extern std::int16_t Prop_LabelTimed;

// The treasure-box geometry GetBaoInfo fills once per start, in table pixels: the places of the 15
// boxes, the centre where they open, the (x, y) per RelPos an opened box flies to, the label's
// anchor (horizontal centre, top), the count-up's pace (ms per step, steps), the closed and opened
// pictures and their (width, height).
extern plugin::BoxPlaces Prop_BaoPos;
extern plugin::LongPair Prop_BaoCenter;
extern plugin::SeatTargets Prop_SeatPos;
extern plugin::LongPair Prop_LabelPos;
extern plugin::CoinPace Prop_CoinPace;
extern plugin::Picture Prop_BaoPic;
extern plugin::LongPair Prop_BaoSize;
extern plugin::Picture Prop_OpenPic;
extern plugin::LongPair Prop_OpenSize;

// The box round: the box chosen per RelPos (-1 none), the count-up's names, steps done and in all.
extern vb::VbArray<std::int16_t, 0, 3> Prop_BaoChs;
extern vb::VbArray<QString, 0, 3> Prop_CoinName;
extern std::int16_t Prop_CoinTick;
extern std::int16_t Prop_CoinSteps;

// True while the plug-in runs (state above 0 and an object present).
bool PropRunning();
// Calls `call` on the plug-in while it runs; an error of the call is passed over.
void CallProp(const std::function<void(plugin::Carvesh&)>& call);

// The frame as the plug-in takes it.
plugin::Frame ToPluginFrame(const MsgFrame& msg);

// Stops a running plug-in (nothing at a state of 0 or below): InitExit(flag) (1 at the program's
// end, else 0), the state 0, the polling, TimerProp, the box countdown and the count-up stopped,
// the boxes ImgProp(1..) removed and ImgProp(0) hidden and disabled, LbProp emptied and hidden;
// then the end of a hand in progress gets its score sheet (hand_end::PropStopped). The object
// stays: a later start uses it again.
void ExitProp(std::int16_t flag);
}  // namespace morvast
