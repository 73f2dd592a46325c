// The demo table's dealer-raise round (command 26), played between the hand start and the deal.
// When the client does not deal, it is asked to pull the dealer (拉庄); its answer, or its refusal
// when time runs out, is announced with the robots' (the first other puller pulls, the second
// does not); the dealing robot then sits (坐庄), and a client that pulled is asked once more
// (再拉一下). When the client deals, the robots' pulls come first and the client is asked to sit.
// Every answer is announced to the table; `stepMs` between the announcements, `answerMs` the
// longest wait for the client's answer.
#pragma once

#include <cstdint>

#include "testkit/server/hand_script.h"

namespace demo {

// The hand's script with the round put in before its deal (at the end when it has none).
testkit::HandScript WithDealerRaise(const testkit::HandScript& hand, const testkit::HandPlan& plan);

}  // namespace demo
