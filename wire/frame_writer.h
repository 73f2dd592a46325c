// Building frames and queuing them in the send ring.
#pragma once

#include <QByteArray>
#include <QString>

#include "wire/cmd_info.h"
#include "wire/msg_frame.h"

namespace morvast {

// The text of the next chat frame to send; set by the chat senders, emptied by SendCmd.
extern QString chatText;

inline constexpr qsizetype kChatTextChars = 100;

// The chat text as it travels: the first 100 characters in GBK, at most 200 bytes, never ending in
// half a double-byte character.
QByteArray ChatTextBytes(const QString& text);

// Builds a frame from the record: header by EncodeCmdInfo, payload zero except the chat text of
// command 19 (bytes 16..215), the session token at 260..261. Pure: chatText is an argument.
MsgFrame BuildCmdFrame(const CmdInfo& cmd, const QString& chat);

// Builds the frame of `cmd` and queues it; sets sendPending and restarts sendTick. Command 19 with
// an empty chatText queues nothing and changes nothing; otherwise chatText is emptied. Never fails:
// a frame the full ring refuses is dropped.
void SendCmd(const CmdInfo& cmd);

// Queues a frame handed over whole (the prop plug-in's), after writing the session token into it in
// place; sets sendPending and restarts sendTick.
void SendMsg(MsgFrame& frame);

}  // namespace morvast
