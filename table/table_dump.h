// The table's part of the state dump: every control of the table window and the seat records.
#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace morvast {

// The table window: its form state, then "table" with every windowless control of Pic1 back to
// front, and "windowed" with its windowed controls. Null while the window is not loaded (the dump
// never loads it).
QJsonValue TableWindowState();
// custom(0..3) with their eighteen slots each.
QJsonArray SeatRecordsState();

// Adds both to the state dump as "MainForm" and "custom".
void AddTableToStateDump();

}  // namespace morvast
