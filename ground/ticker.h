// The two-line ticker Sysmsg(0) (upper) and Sysmsg(1) (lower) of the table window, as chat lines
// and the prop plug-in's texts fill it.
#pragma once

#include <QString>

namespace morvast {

// The first 45 characters of `line` (a surrogate pair is never split) join the ticker as
// AddTickerEntry puts them.
void AddTickerLine(const QString& line);
// `entry`, whole, joins the ticker: with a line below, that line moves up (the upper line cleared
// first) and the new one goes below; else with a line above, the new one goes below; else it goes
// above. Touching the table window loads it.
void AddTickerEntry(const QString& entry);

}  // namespace morvast
