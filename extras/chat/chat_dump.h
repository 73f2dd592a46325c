// The chat's share of the state dump: "chat" with chatBlinkCount, chatReady, whisperPrefix,
// whisperSeat and Prop_ChatFocus.
#pragma once

namespace morvast {

void AddChatToStateDump();

}  // namespace morvast
