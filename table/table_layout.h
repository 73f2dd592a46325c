// The start-up layout of the table (module NewGame): creates the code-created elements of the table
// window's control arrays, gives every table control its start-up place and size at the current
// scale (table/scale.h), loads the pictures of the toolbar, the claim buttons and the dice store,
// and sets the first values of a few flags. Runs once per run, during start-up.
//
// No error handling of its own: a run-time error reaches start-up's failure exit. A picture that
// cannot be loaded leaves its control without a picture and is not reported.
#pragma once

namespace morvast {

// After the picture tables are filled and before the command line is read. Calls InitSeatLabels.
void InitTableLayout();
// The seat labels and the location strip.
void InitSeatLabels();
// After the window has been shown; reads the places of Host and ZhiNan that start-up set by then.
void InitTableLayout2();

}  // namespace morvast
