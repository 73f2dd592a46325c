// The settlement frames of a finished hand: four of command 9 (each seat's coins), then four of
// command 17 (each seat's score line), one per seat. They store what the frames carry; the fourth
// score frame hands the hand over to the settlement text and the score sheet, or, while the prop
// plug-in runs, to the plug-in's end-of-hand show, whose results the tick waits for (at most
// hand_end::kPropResultsWaitMs).
#pragma once

#include "protocol/receive/handlers.h"

namespace morvast {

// HandleSettle: the first frame of a batch arms the prop-frame holds and settleBusy; every frame
// ends the hand (inHand, handUnsettled 0), empties the seat's two sheet lists and stores HandCoin
// (and, under the wealth rule, fengDing).

// HandleScoreSheet: stores the seat's items, hu and base score, win terms, kong flags, hand score,
// level title and the win text (and a false win's bytes); the fourth frame of the hand hands over.

}  // namespace morvast
