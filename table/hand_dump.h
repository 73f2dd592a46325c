// The hand's share of the state dump: "hand", the state of the hand start, the resets, the walls
// and the dice under their names (the seat records' slots are in "custom").
#pragma once

#include <QJsonObject>

namespace morvast {

QJsonObject HandState();

// Adds HandState under "hand" to the state dump.
void AddHandToStateDump();

}  // namespace morvast
