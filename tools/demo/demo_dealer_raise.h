// The demo table's dealer-raise round (command 26), played between the hand start and the deal.
// When the client does not deal, it is asked to pull the dealer (拉庄); its answer, or its refusal
// when time runs out, is announced with the robots' (the first other puller pulls, the second
// does not); the dealing robot then sits (坐庄), and a client that pulled is asked once more
// (再拉一下). When the client deals, the robots' pulls come first and the client is asked to sit.
// Every answer is announced to the table; `stepMs` between the announcements, `answerMs` the
// longest wait for the client's answer.
#pragma once

#include <memory>

#include "testkit/server/hand_script.h"
#include "testkit/table/table_settlement.h"

namespace demo {

// The round's steps; each level announced is written into `levels` (by seat index) as the client
// records it.
testkit::HandScript DealerRaiseRound(const testkit::HandPlan& plan,
                                     std::shared_ptr<testkit::PullLevels> levels);

}  // namespace demo
