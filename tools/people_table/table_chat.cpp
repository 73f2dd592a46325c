/*
 * Builds the frame that passes a client's chat line on and picks the seats it goes to. Both steps
 * read the same client frame and keep no state.
 */
#include "tools/people_table/table_chat.h"

#include <algorithm>
#include <array>

#include "testkit/server/chat_frames.h"

namespace testkit {
namespace {

constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};
// Ends where the token begins, so the sender's token bytes are not copied into the relayed frame.
constexpr qsizetype kSentBytes = kTokenAt - kPayloadStart;
constexpr qsizetype kLineBytes = 200;

}  // namespace

ServerFrame RelayedChat(const ClientFrame& sent, std::uint8_t sender) {
  ServerFrame frame(kChatCommand);
  frame.Seat(sender);
  for (int k = 0; k < 4; ++k) frame.Word(k, sent.words.at(static_cast<std::size_t>(k)));
  return frame.Bytes(kPayloadStart, sent.bytes.mid(kPayloadStart, kSentBytes));
}

std::vector<std::uint8_t> ChatAudience(const ClientFrame& sent, std::uint8_t sender) {
  // Only the word's low byte counts: 0x0104 names seat 4.
  const auto target = static_cast<std::uint8_t>(sent.words[1] & 0xFF);
  if (target == 0) return {kSeats.begin(), kSeats.end()};
  if (std::find(kSeats.begin(), kSeats.end(), target) == kSeats.end()) return {};
  // Without this case a whisper to oneself would list its seat twice.
  if (target == sender) return {sender};
  return {target, sender};
}

ServerFrame TableLineFrame(const QByteArray& text) {
  return ServerFrame(kChatCommand).Bytes(kPayloadStart, text.left(kLineBytes));
}

}  // namespace testkit
