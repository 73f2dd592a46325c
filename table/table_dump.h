// The table's share of the state dump: the seat records, and the web panels of the table window
// (its other controls are in the dump of every loaded form).
#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace morvast {

// custom(0..3) with their eighteen slots each.
QJsonArray SeatRecordsState();

// Adds the seat records to the state dump as "custom" and the web panels to the table window's
// controls ("WebBrowser1", "WebBrowser2", index 0).
void AddTableToStateDump();

}  // namespace morvast
