/*
 * Moves one frame per step to its handler, asking the hold before the ring, so older held frames
 * go out ahead of newer arrivals.
 */
#include "protocol/receive/road.h"

#include "ground/data.h"
#include "ground/rings.h"
#include "ground/state_dump.h"
#include "protocol/receive/dispatcher.h"
#include "protocol/receive/frame_reader.h"
#include "protocol/receive/hold.h"
#include "wire/cmd_info.h"

namespace morvast {
namespace {

void Dispatch() {
  if (inHand != 0) handIdleCount = 0;
  ProcessCmd(recvInfo);
  WriteStateDump();
}

}  // namespace

bool ReceiveOneFrame() {
  if (HeldFrameDue()) {
    ReadHeldFrame(TakeHeldFrame());
    Dispatch();
    return false;
  }
  // Stays ahead of Holds: NextFrameCommand needs a whole frame waiting in the ring.
  if (RecvFramesWaiting() == 0) return false;
  if (Holds(NextFrameCommand())) return HoldNextFrame();
  if (!ReceiveMsg()) return false;
  Dispatch();
  return true;
}

bool FrameReady() { return RecvFramesWaiting() > 0 || HeldFrameDue(); }

}  // namespace morvast
