#include "protocol/chat_receive.h"

namespace morvast {

void ChatReceive(CmdInfo&, const MsgFrame&) {}

}  // namespace morvast
