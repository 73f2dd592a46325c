// The server's answers to the login (command 18) and reconnect (29) frames, the plug-in's results
// notice (46) and the coin changes (91 own, 92 another player's). Cases of the dispatcher: they
// read the record and the frame in Msg.
#pragma once

#include <QString>
#include <cstdint>

#include "protocol/receive/handlers.h"

namespace morvast {

// Kinds of the login reply (byte 15); every other kind is a refusal.
inline constexpr std::int16_t LoginOk = 1;
inline constexpr std::int16_t LoginStartFail = 2;

// HandleLogin: switches the keep-alive on and resets the session (held prop frames, the settlement,
// the session's scores and hand count, Ready armed). A LoginOk logs in: the lobby told
// GM_CONNECTED, the room's flags, time-out limit and turn time taken, the welcome on the ticker and
// the table page shown when the reply names one. LoginStartFail and every other kind are refusals:
// the lobby told GM_NOTLOGGEDIN, the refusal's line on the ticker, the lobby restored and the
// program ended with its exit code.

// HandleReconnectReply: value(3) 1 ends a pending lost link (EndLostLink), logs in again as
// reconnected, counts the attempts from 0, restarts the send job and tells the plug-in; any other
// value stops the plug-in, says so in a message box, restores the lobby and ends the program.

// HandlePropScore: the plug-in's results notice; passed over unless the plug-in runs, else the
// end-of-hand machine is told and the frame goes to the plug-in.

// HandleMyCoins, HandleUserCoins: add the frame's coin change to the own record, or to the record
// at places 1..3 whose account is the frame's (none matching: nothing), never below 0, and show it.

// Bytes 16..115 of a LoginOk: the page address, one character per byte up to the first zero byte;
// empty unless it is an http or https address of printable ASCII.
QString TablePageAddress(const MsgFrame& msg);

// Bytes 17..24 as an unsigned 64-bit little-endian amount, negated when byte 16 is not 0.
double CoinChange(const MsgFrame& msg);

// Bytes 25..41 as GBK text up to the first zero byte at a character start; a lead byte at 41 takes
// byte 42 with it.
QString CoinAccount(const MsgFrame& msg);

// The coins as the labels show them: the plain decimal number followed by "金币".
QString CoinsCaption(double coins);

}  // namespace morvast
