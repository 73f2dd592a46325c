/*
 * Turns command records, chat text and ready-made frames into entries of the send ring. SendCmd
 * has BuildCmdFrame encode the record and add any chat text, while SendMsg takes a finished frame.
 * Both paths stamp the session token before Queue stores the frame and marks sending as pending.
 */
#include "wire/frame_writer.h"

#include "ground/data.h"
#include "ground/rings.h"
#include "platform/text/gbk.h"
#include "wire/commands.h"
#include "wire/session_token.h"

namespace morvast {

QString chatText;

namespace {

constexpr std::uint8_t kEuroByte = 0x80;

void Queue(const MsgFrame& frame) {
  QueueSendFrame(frame);
  sendPending = true;
  sendTick = 0;
}

}  // namespace

QByteArray ChatTextBytes(const QString& text) {
  const QByteArray gbk = text::ToGbk(text.left(kChatTextChars));
  QByteArray bytes =
      gbk.left(static_cast<qsizetype>(text::GbkCutLength(gbk, frame::kChatTextBytes)));
  // Receivers read every byte of 0x80 or more as the lead of a pair: a one-byte 0x80 (the euro
  // sign) would take the next character with it.
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (text::IsGbkLeadByte(byte)) {
      // Steps over the trail byte, which in GBK may itself be 0x80 and must not become a question
      // mark.
      ++i;
    } else if (byte == kEuroByte) {
      bytes[i] = '?';
    }
  }
  return bytes;
}

MsgFrame BuildCmdFrame(const CmdInfo& cmd, const QString& chat) {
  MsgFrame frame;
  EncodeCmdInfo(cmd, frame);
  // Tests the encoded byte, so the payload always matches the command the frame carries.
  if (frame(frame::kCommandLow) == CmdChat) {
    const QByteArray bytes = ChatTextBytes(chat);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      frame(frame::kChatText + static_cast<long>(i)) = static_cast<std::uint8_t>(bytes[i]);
    }
  }
  StampSessionToken(frame);
  return frame;
}

void SendCmd(const CmdInfo& cmd) {
  const bool chat = static_cast<std::uint8_t>(cmd.Cmd & 0xFF) == CmdChat;
  if (chat && chatText.isEmpty()) return;
  // The frame takes its copy of the text before the next line empties it.
  Queue(BuildCmdFrame(cmd, chatText));
  if (chat) chatText.clear();
}

void SendMsg(MsgFrame& frame) {
  StampSessionToken(frame);
  Queue(frame);
}

}  // namespace morvast
