// The hold behind a running settlement: while settleBusy is set, a frame whose command the list
// marks Starts (wire/commands.h) and every frame behind it are held whole, in arrival order, but
// the settlement's own frames (Passes) are read and dispatched; after a lost link the new link's
// reconnect reply (PassesLost) passes them too, and its success drops them (EndLostLink,
// protocol/receive/link_loss.h). Held frames follow once settleBusy clears. Past its bound (4096
// frames, about 1.1 MB) the link counts as lost. Single-threaded: the receive road's alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wire/msg_frame.h"

namespace morvast {

// The hold column of the command list.
enum class HoldRole { Starts, Passes, PassesLost, Waits };

// The row's hold role for `cmd`; Waits for a number outside the list.
HoldRole HoldRoleOf(std::int16_t cmd);

// True when the next frame, of command `cmd`, goes into the hold rather than to its handler.
bool Holds(std::int16_t cmd);

// Takes the ring's next frame into the hold, its session token kept; one more than the bound
// drops the held frames and the ring's unread ones and closes the socket, so the link watch takes
// the lost link's road (the reconnect, then the table restore). A held Starts frame from another
// seat switches the keep-alive on. True when the frame was taken from the ring.
bool HoldNextFrame();

// A held frame's turn has come: frames are held and settleBusy has cleared.
bool HeldFrameDue();
// The oldest held frame, taken from the hold; only while HeldFrameDue().
MsgFrame TakeHeldFrame();

std::size_t HeldCommandsWaiting();
// Drops them (the game over, the end of a lost link).
void DropHeldCommands();

}  // namespace morvast
