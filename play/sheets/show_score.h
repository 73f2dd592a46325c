// The score sheet of a finished hand.
#pragma once

namespace morvast {

// Closes the hand once its settlement text is written; runs once per settlement (while
// scoreSheetDue is set; any other call returns at once). Books each seat's hand score (and the
// plug-in's prop coins) into sessionScore and players (Cash floored at 0, Points at 1, a win or a
// loss), adds the hand's rows to Hero, appends the totals and the prop lines to scoreSheet and puts
// it on Score, centred over the table and shown unless the table window is minimised, saves it as
// hand handCount, clears tableCleared, and ends the end of the hand (hand_end::SheetShown: a
// held-back stop carried out).
void ShowScore();

// scoreSheet (the latest settled hand's sheet) put back on Score, which may show an earlier hand's
// record, centred over the table and shown unless the table window is minimised.
void ShowLatestSheet();

}  // namespace morvast
