// The hand's play in the state dump, inside the "hand" member: the tile in the centre, the marks,
// the blink and the seat bubbles, the offer, the showdown's counts, and each seat's rows.
#pragma once

#include <QJsonObject>

namespace morvast {

void AddPlayToHandDump(QJsonObject& hand);

}  // namespace morvast
