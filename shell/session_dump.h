// The session as the player sees it, for the state dump: the two ticker lines, the coin labels and
// the page beside the table. The session's flags and the tick's counters and gates have their own
// contributors ("session", "tick"); together they describe a logged-in client.
#pragma once

#include <QJsonObject>

namespace morvast {

// {"Sysmsg": [upper, lower], "Cash": [Cash(0..3) captions], "tablePageUrl": text}; the table
// window's parts are left out while it is not loaded (the snapshot never loads it).
QJsonObject SessionViewState();

// Adds SessionViewState under "sessionView" to the state dump.
void AddSessionViewToDump();

}  // namespace morvast
