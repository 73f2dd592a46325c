// Filling the table: the player records (command 20), the seat names (command 3, whose names the
// frame reader has appended to seatNames) and the ready marks (command 23). Cases of the
// dispatcher: they read the record and the frame in Msg. The seat-wind draw of a line-up blocks the
// thread for about a second.
#pragma once

#include "protocol/receive/handlers.h"

namespace morvast {

// HandleUserInfo: places the record by its seat (15 the own record at 0; another seat code by
// RelPos from the own seat; 0 a newcomer at the first free place 1..3) and shows it; a repeat of
// the own seat code only refreshes the plug-in registration and the wealth badge. A record with no
// place (another seat code, no free place, or a seat-coded record that would land on the own place
// while the own seat is 0) writes nothing. Starts or stops the prop plug-in, resets the table when
// it fills or when all other players are ready after a hand, and at the fourth record of a line-up
// runs the seat-wind draw, the compass and the voice assignment.

// HandleSeatName: counts the batch; the fourth name gives every place its seat code and account
// from the own account's server seat (searched from seat index 3 down; an empty account never
// matches; no match keeps the seats). Every name frame stops the keep-alive timer.

// HandleReadyMark: value(3) 1 shows the ready mark of every seated place whose account is the
// frame's (bytes 16..31; an empty one matches none); then, whatever value(3) is, the table is reset
// when a hand has been played and the three other marks show.

}  // namespace morvast
