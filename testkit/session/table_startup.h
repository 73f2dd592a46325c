// The steps of the program's start-up that shape the table, without a command line or a connection:
// the scale and the small-screen places chosen for a screen size, the picture tables, and the two
// layout procedures. For the screenshot tool, the layout tests and the paint benchmark.
#pragma once

#include <QSize>

namespace morvast {
class MainFormWindow;
}

namespace morvast::testing {

// The table window after the layout for a screen of that size in pixels (1024 x 768 and larger give
// scale 1.0, anything smaller 0.78125 and the small table background).
MainFormWindow& StartTableLayout(QSize screen);

// Every label of the table shown with a text: names, coins and levels of the four seats, the
// room, the dealer line, the rule labels and the prop label.
void ShowTableLabels(MainFormWindow& f);

// A full table for looking at and for timing the paint: all 136 tile pictures face up, two rows
// to each of the four walls in that side's view, and every label of the table shown with a text.
void ShowFullTable(MainFormWindow& f);

// The table as a hand start leaves it before the wild tile: the walls laid out and built with their
// lying backs (ResetTable, BuildWall; the building's waits process events), and every label of the
// table shown with a text.
void ShowBuiltWalls(MainFormWindow& f);

// The two ticker lines as the login reply leaves them.
void ShowLoginTicker(MainFormWindow& f);

// The reset between cases that share a process: the table window unloaded and its widgets
// deleted, so that the next StartTableLayout starts from a fresh window.
void UnloadTable();

}  // namespace morvast::testing
