// A hand script played in process: every frame it sends is delivered down the receive road
// (Deliver). For the screenshot tool, the paint benchmark and tests.
#pragma once

#include "testkit/server/hand_script.h"

namespace morvast {
class MainFormWindow;
}

namespace morvast::testing {

// Delivers the script's frames in order, the pauses left out and each wait answered as if no
// client frame came or, with `ownClaims`, with every claim an offer allows (the walked client's).
// The handlers' own waits and sleeps run on the scaled clock; a run-time error in a handler ends
// the program as the dispatcher's error exit does.
void DeliverScript(const testkit::HandScript& script, bool ownClaims = false);

// A laid-out table (StartTableLayout) with the own account at seat code 4 (seats 4, 2, 1, 8 by
// place), seated by a line-up (the compass turned to that seat) and every label shown, after a
// hand the own seat deals has been delivered on it:
// the deal and the five single draws.
void ShowDealtHand(MainFormWindow& f);
// The same hand mid-play: nine discards in the rows of the own, opposite and left seats and
// seventeen in the right seat's, then an offer to the own seat of a peng or a pass after the left
// seat's discard.
void ShowMidHand(MainFormWindow& f);
// A hand with the own seat's four melds and its 红中 laid aside, the left seat's peng and the
// opposite seat's exposed kong just announced, its bubble shown.
void ShowMelds(MainFormWindow& f);

}  // namespace morvast::testing
