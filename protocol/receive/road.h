// The receive road: from the receive ring to the handler, one frame a step. The main tick's receive
// job (shell/) keeps its gate and its idle count and calls the road; the in-process test kit's
// Deliver runs that job while FrameReady. Single-threaded.
#pragma once

namespace morvast {

// Reads and dispatches (or holds) one frame: held frames first, in arrival order, once settleBusy
// has cleared; otherwise the ring's next frame, held (protocol/receive/hold.h) or read
// (ReceiveMsg) and dispatched. Each dispatch resets the hand's idle count while in a hand and
// writes the state dump after the handler. A lost link's frames are read to their end, and its
// reconnect reply passes what they left held and drops it (EndLostLink). True when the frame was
// taken from the ring, which then has room for more of the socket's bytes.
bool ReceiveOneFrame();

// A frame is waiting to be read: a whole one in the ring, or a held one whose turn has come.
bool FrameReady();

}  // namespace morvast
