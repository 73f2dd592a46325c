/*
 * Carries the token from received frames to outgoing ones through one shared pair of bytes.
 */
#include "wire/session_token.h"

#include "wire/commands.h"

namespace morvast {

vb::VbArray<std::uint8_t, 0, 1> sessionToken;

void KeepSessionToken(const MsgFrame& msg) {
  // Returning here leaves the previous token in force for later frames.
  if (msg(frame::kCommandLow) == CmdReconnectReply) return;
  sessionToken(0) = msg(frame::kSessionToken);
  sessionToken(1) = msg(frame::kSessionToken + 1);
}

void StampSessionToken(MsgFrame& msg) {
  msg(frame::kSessionToken) = sessionToken(0);
  msg(frame::kSessionToken + 1) = sessionToken(1);
}

}  // namespace morvast
