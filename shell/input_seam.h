// The MORVAST_INPUT test seam. When the variable names a path, the client listens from the end of
// start-up on a Unix stream socket there (mode 0600) and takes one line per connection (UTF-8,
// ended by a line feed, at most 4096 bytes with it):
//   press [<form>.]<control> <index> <button>    button 1 (left) or 2 (right), at the control's
//   centre pressat <x> <y> <button>                     at a pixel of MainForm's Pic1 move <x> <y>
//   to a pixel of Pic1, no button held dblclick [<form>.]<control> <index or row>   for a list box
//   the row (of element 0) key <code> <shift> [[<form>.]<control>]      a virtual key with VB's
//   Shift bits type [<form>.]<control> <text>               each character typed focus
//   [<form>.]<control>
// The form defaults to MainForm and must be loaded; index 0 names a control outside an array. The
// events take the road of real input (platform/ui/input_injection.h): a press at a hidden control
// reaches whatever lies beneath it. Keys, typing and the focus need a visible, enabled windowed
// control. Once the handlers the line caused have returned, the state dump is written, the client
// answers "ok" or "error <reason>" and closes the connection. Inert when the variable is unset.
#pragma once

#include <QString>

namespace morvast {

// Runs one line (without its line feed) and returns "ok" or "error <reason>"; every handler it
// caused has returned. A bad line is answered, never raised.
QString RunInputLine(const QString& line);

// Starts listening when MORVAST_INPUT is set. A stale socket file at the path is replaced; anything
// else there, or a live listener, is left alone and the seam stays off (said on standard error).
void StartInputSeam();

}  // namespace morvast
