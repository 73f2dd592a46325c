// Command numbers of the server protocol (bytes 2..3 of a frame).
#pragma once

#include <cstdint>

namespace morvast {

// Server to client (several numbers also travel from client to server).
inline constexpr std::int16_t CmdDeal = 1;
inline constexpr std::int16_t CmdDiscard = 2;
inline constexpr std::int16_t CmdSeatName = 3;
inline constexpr std::int16_t CmdHandStart = 4;
inline constexpr std::int16_t CmdDraw = 5;
inline constexpr std::int16_t CmdOffer = 6;
inline constexpr std::int16_t CmdOperate = 7;
inline constexpr std::int16_t CmdSettle = 9;
inline constexpr std::int16_t CmdWildTile = 14;
inline constexpr std::int16_t CmdShowHand = 15;
inline constexpr std::int16_t CmdContinue = 16;
// value(3) of CmdContinue: its kind (any other kind: players short of coins); from the client 1
// is ContinueReady.
inline constexpr std::int16_t ContinueAsk = 0;
inline constexpr std::int16_t ContinueUserLeft = 1;
inline constexpr std::int16_t ContinueDealer = 2;
inline constexpr std::int16_t ContinueReady = 1;
inline constexpr std::int16_t CmdScoreSheet = 17;  // the only command whose values are signed
inline constexpr std::int16_t CmdLogin = 18;
inline constexpr std::int16_t CmdChat = 19;
// value(0) of CmdChat: its kind.
inline constexpr std::int16_t ChatTyped = 0;
inline constexpr std::int16_t ChatPhrase = 1;      // a built-in quick phrase
inline constexpr std::int16_t ChatFilePhrase = 2;  // a row of the phrase file
inline constexpr std::int16_t CmdUserInfo = 20;
inline constexpr std::int16_t CmdUserLeave = 21;
inline constexpr std::int16_t CmdGameOver = 22;
inline constexpr std::int16_t CmdReadyMark = 23;
inline constexpr std::int16_t CmdLaZhuang = 26;
// value(1) of CmdLaZhuang, in the server's frames and the client's answers.
inline constexpr std::int16_t LaZhuangDone = 0;
inline constexpr std::int16_t LaZhuangAsk = 1;
inline constexpr std::int16_t LaZhuangAnswer = 2;
inline constexpr std::int16_t ZuoZhuangAsk = 5;
inline constexpr std::int16_t ZuoZhuangAnswer = 6;
inline constexpr std::int16_t ZuoZhuangDone = 7;
inline constexpr std::int16_t CmdReconnectReply = 29;  // bytes 260..261 carry no session token
inline constexpr std::int16_t CmdRestoreSeat = 40;
inline constexpr std::int16_t CmdRestoreHead = 41;
inline constexpr std::int16_t CmdProp = 45;
inline constexpr std::int16_t CmdPropScore = 46;
inline constexpr std::int16_t CmdMyCoins = 91;
inline constexpr std::int16_t CmdUserCoins = 92;

// Client to server only.
inline constexpr std::int16_t CmdKeepAlive = 24;
inline constexpr std::int16_t CmdReconnect = 28;

}  // namespace morvast
