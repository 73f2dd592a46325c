// The dealer-raise round (command 26): the server asks the own seat to pull the dealer (拉庄, a
// second time 再拉一下) or, as dealer, to sit (坐庄), and announces every seat's answer. Byte 6 the
// seat, byte 11 the sub-kind, byte 15 yes (1) or no for the announcements. The client answers with
// command 26 too: value(1) 2 to a pull offer, 6 to a sit offer, value(3) 1 yes or 0 no.
#pragma once

#include <cstdint>

#include "protocol/receive/handlers.h"

namespace morvast {

// HandleLaZhuang: a case of the dispatcher. While the plug-in runs, InitPropNext first (it acts
// once a hand). A frame whose seat is no seat code changes nothing more; otherwise, by sub-kind:
// - LaZhuangAsk to the own seat: the offer opens (zhuangOffer 1, 160 ticks, laZhuangCount + 1,
//   operZHover 0), the clock shows countDown in green, operZ(1) is taken down, operZ(2) gets 过;
//   on the first and second offer of the hand operZ(0) gets 拉庄 or 再拉一下 and, when that picture
//   loaded, operZ(0) and operZ(2) are enabled and shown in front. Later offers show no button.
// - ZuoZhuangAsk to the own seat: the offer opens as zhuangOffer 2, operZ(0) is taken down,
//   operZ(1) 坐庄 and operZ(2) 过 are enabled and shown in front.
// - LaZhuangDone, ZuoZhuangDone for any seat: its bubble flag set for 40 ticks; on yes its level
//   (拉庄 1, or 2 after a 1; 坐庄 3 and zuoZhuangPos) and, for another seat, its voice ("34.wav",
//   "35.wav", "36.wav" while SoundOn) and its bubble Speak(pos + 2) shown when its picture loaded.
// Any other sub-kind changes nothing more.

}  // namespace morvast
