// Chat at the people's table: a line a client sent (command 19) as the table passes it on, with
// the sender's seat in byte 6 and everything else as sent (the kind, the whisper's target, the
// quick phrase's voice clip and the text). A whisper (value(1) a seat code) goes to its seat and
// back to its sender, any other line to every seat; a target that is no seat code drops the line.
// The table's own lines come from no seat (seat 0), which the client shows as they came.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "testkit/server/frame.h"

namespace testkit {

ServerFrame RelayedChat(const ClientFrame& sent, std::uint8_t sender);
// The seat codes the line goes to.
std::vector<std::uint8_t> ChatAudience(const ClientFrame& sent, std::uint8_t sender);
// A line of the table's own: `text` (GBK) from byte 16, cut to the 200 bytes the client reads.
ServerFrame TableLineFrame(const QByteArray& text);

}  // namespace testkit
