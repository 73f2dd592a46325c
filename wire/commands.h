// Command numbers of the server protocol (bytes 2..3 of a frame), written once as a list.
#pragma once

#include <cstdint>

namespace morvast {

// Every command as X(name, number, route). Each row gives the constant Cmd<name>, the name for the
// state dump and the route the dispatcher derives (protocol/dispatcher.cpp):
//   Handler   the dispatcher runs Handle<name>(info);
//   ReadStep  all of it ran while the frame was read (protocol/frame_reader.h);
//   Plugin    no handler: the frame goes to the prop plug-in while it runs, as every number outside
//             the list does.
// Several numbers travel both ways; KeepAlive and Reconnect only go from the client to the server.
#define MORVAST_COMMANDS(X)                                                  \
  X(Deal, 1, Handler)                                                        \
  X(Discard, 2, Handler)                                                     \
  X(SeatName, 3, Handler)                                                    \
  X(HandStart, 4, Handler)                                                   \
  X(Draw, 5, Handler)                                                        \
  X(Offer, 6, Handler)                                                       \
  X(Operate, 7, Handler)                                                     \
  X(Settle, 9, Handler)                                                      \
  X(WildTile, 14, Handler)                                                   \
  X(ShowHand, 15, Handler)                                                   \
  X(Continue, 16, Handler)                                                   \
  X(ScoreSheet, 17, Handler) /* the only command whose values are signed */  \
  X(Login, 18, Handler)                                                      \
  X(Chat, 19, ReadStep)                                                      \
  X(UserInfo, 20, Handler)                                                   \
  X(UserLeave, 21, Handler)                                                  \
  X(GameOver, 22, Handler)                                                   \
  X(ReadyMark, 23, Handler)                                                  \
  X(KeepAlive, 24, Plugin)                                                   \
  X(LaZhuang, 26, Handler)                                                   \
  X(Reconnect, 28, Plugin)                                                   \
  X(ReconnectReply, 29, Handler) /* bytes 260..261 carry no session token */ \
  X(RestoreSeat, 40, Handler)                                                \
  X(RestoreHead, 41, Handler)                                                \
  X(Prop, 45, Plugin)                                                        \
  X(PropScore, 46, Handler)                                                  \
  X(MyCoins, 91, Handler)                                                    \
  X(UserCoins, 92, Handler)

#define MORVAST_COMMAND_CONSTANT(name, number, route) \
  inline constexpr std::int16_t Cmd##name = number;
MORVAST_COMMANDS(MORVAST_COMMAND_CONSTANT)
#undef MORVAST_COMMAND_CONSTANT

// The command's name in the list ("HandStart" for CmdHandStart); empty for a number outside it.
constexpr const char* CommandName(std::int16_t cmd) {
  switch (cmd) {
#define MORVAST_COMMAND_NAME(name, number, route) \
  case Cmd##name:                                 \
    return #name;
    MORVAST_COMMANDS(MORVAST_COMMAND_NAME)
#undef MORVAST_COMMAND_NAME
    default:
      return "";
  }
}

// value(3) of CmdContinue: its kind (any other kind: players short of coins); from the client 1
// is ContinueReady.
inline constexpr std::int16_t ContinueAsk = 0;
inline constexpr std::int16_t ContinueUserLeft = 1;
inline constexpr std::int16_t ContinueDealer = 2;
inline constexpr std::int16_t ContinueReady = 1;

// value(0) of CmdChat: its kind.
inline constexpr std::int16_t ChatTyped = 0;
inline constexpr std::int16_t ChatPhrase = 1;      // a built-in quick phrase
inline constexpr std::int16_t ChatFilePhrase = 2;  // a row of the phrase file

// value(1) of CmdLaZhuang, in the server's frames and the client's answers.
inline constexpr std::int16_t LaZhuangDone = 0;
inline constexpr std::int16_t LaZhuangAsk = 1;
inline constexpr std::int16_t LaZhuangAnswer = 2;
inline constexpr std::int16_t ZuoZhuangAsk = 5;
inline constexpr std::int16_t ZuoZhuangAnswer = 6;
inline constexpr std::int16_t ZuoZhuangDone = 7;

}  // namespace morvast
