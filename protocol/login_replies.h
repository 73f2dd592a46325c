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

// HandleLogin, HandleReconnectReply, HandlePropScore, HandleMyCoins, HandleUserCoins (declared by
// the command list).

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
