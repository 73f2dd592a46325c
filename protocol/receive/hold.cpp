#include "protocol/receive/hold.h"

#include <deque>

#include "ground/data.h"
#include "ground/keep_alive_timer.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "platform/net/winsock.h"
#include "protocol/receive/frame_reader.h"
#include "table/seat_records.h"
#include "wire/cmd_info.h"
#include "wire/commands.h"

namespace morvast {
namespace {

// The hold's memory bound (about 1.1 MB). No table sends that many frames during one settlement:
// one more and the link counts as lost.
constexpr std::size_t kHeldFramesBound = 4096;

std::deque<MsgFrame> heldCommands;

bool PassesHold(HoldRole role) {
  return role == HoldRole::Passes || (role == HoldRole::PassesLost && linkLossPending);
}

// The hold is past its bound: its frames and the ring's unread ones are dropped with the link.
void LoseOverfullLink() {
  heldCommands.clear();
  DropUnreadFrames();
  Winsock1().Close();
}

void Hold(const MsgFrame& frame) {
  if (heldCommands.size() >= kHeldFramesBound) {
    LoseOverfullLink();
    return;
  }
  heldCommands.push_back(frame);
  const CmdInfo info = DecodeCmdInfo(frame);
  const bool otherSeat =
      HoldRoleOf(info.Cmd) == HoldRole::Starts && (info.Seat & 15) != custom(0).Seat;
  if (otherSeat && !TimerKeepAliveEnabled()) SetTimerKeepAliveEnabled(true);
}

}  // namespace

HoldRole HoldRoleOf(std::int16_t cmd) {
  switch (cmd) {
#define MORVAST_HOLD_ROLE(name, number, route, hold) \
  case Cmd##name:                                    \
    return HoldRole::hold;
    MORVAST_COMMANDS(MORVAST_HOLD_ROLE)
#undef MORVAST_HOLD_ROLE
    default:
      return HoldRole::Waits;
  }
}

bool Holds(std::int16_t cmd) {
  const HoldRole role = HoldRoleOf(cmd);
  const bool holding = settleBusy != 0 && (!heldCommands.empty() || role == HoldRole::Starts);
  return holding && !PassesHold(role);
}

bool HoldNextFrame() {
  MsgFrame frame;
  if (!TakeFrameToHold(frame)) return false;
  Hold(frame);
  return true;
}

bool HeldFrameDue() { return settleBusy == 0 && !heldCommands.empty(); }

MsgFrame TakeHeldFrame() {
  const MsgFrame held = heldCommands.front();
  heldCommands.pop_front();
  return held;
}

std::size_t HeldCommandsWaiting() { return heldCommands.size(); }

void DropHeldCommands() { heldCommands.clear(); }

}  // namespace morvast
