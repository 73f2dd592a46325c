// Command numbers of the server protocol (bytes 2..3 of a frame), written once as a list.
#pragma once

#include <cstdint>

namespace morvast {

// Every command as X(name, number, route, hold). Each row gives the constant Cmd<name>, the name
// for the state dump, the route the dispatcher derives and the handler's declaration
// (protocol/receive/handlers.h), and what the hold behind a running settlement does with it
// (protocol/receive/hold.h).
// route:
//   Handler   the dispatcher runs Handle<name>(info), which the handler's file defines;
//   ReadStep  all of it ran while the frame was read (protocol/receive/frame_reader.h);
//   Plugin    no handler: the frame goes to the prop plug-in while it runs, as every number outside
//             the list does.
// hold, while settleBusy is set:
//   Starts      the frame and every frame behind it are held (a held one from another seat
//               switches the keep-alive on);
//   Passes      the settlement's own frame: read and dispatched even while frames are held;
//   PassesLost  passes the held frames while a lost link is pending (linkLossPending), else waits;
//   Waits       held while frames are held, as every number outside the list is.
// Several numbers travel both ways; KeepAlive and Reconnect only go from the client to the server.
#define MORVAST_COMMANDS(X)                                                              \
  X(Deal, 1, Handler, Waits)                                                             \
  X(Discard, 2, Handler, Waits)                                                          \
  X(SeatName, 3, Handler, Waits)                                                         \
  X(HandStart, 4, Handler, Waits)                                                        \
  X(Draw, 5, Handler, Waits)                                                             \
  X(Offer, 6, Handler, Waits)                                                            \
  X(Operate, 7, Handler, Waits)                                                          \
  X(Settle, 9, Handler, Passes)                                                          \
  X(WildTile, 14, Handler, Waits)                                                        \
  X(ShowHand, 15, Handler, Passes)                                                       \
  X(Continue, 16, Handler, Starts)                                                       \
  X(ScoreSheet, 17, Handler, Passes) /* the only command whose values are signed */      \
  X(Login, 18, Handler, Waits)                                                           \
  X(Chat, 19, ReadStep, Waits)                                                           \
  X(UserInfo, 20, Handler, Waits)                                                        \
  X(UserLeave, 21, Handler, Starts)                                                      \
  X(GameOver, 22, Handler, Waits)                                                        \
  X(ReadyMark, 23, Handler, Waits)                                                       \
  X(KeepAlive, 24, Plugin, Waits)                                                        \
  X(LaZhuang, 26, Handler, Waits)                                                        \
  X(Reconnect, 28, Plugin, Waits)                                                        \
  X(ReconnectReply, 29, Handler, PassesLost) /* bytes 260..261 carry no session token */ \
  X(RestoreSeat, 40, Handler, Waits)                                                     \
  X(RestoreHead, 41, Handler, Waits)                                                     \
  X(Prop, 45, Plugin, Waits)                                                             \
  X(PropScore, 46, Handler, Passes)                                                      \
  X(MyCoins, 91, Handler, Waits)                                                         \
  X(UserCoins, 92, Handler, Waits)

#define MORVAST_COMMAND_CONSTANT(name, number, route, hold) \
  inline constexpr std::int16_t Cmd##name = number;
MORVAST_COMMANDS(MORVAST_COMMAND_CONSTANT)
#undef MORVAST_COMMAND_CONSTANT

// The command's name in the list ("HandStart" for CmdHandStart); empty for a number outside it.
constexpr const char* CommandName(std::int16_t cmd) {
  switch (cmd) {
#define MORVAST_COMMAND_NAME(name, number, route, hold) \
  case Cmd##name:                                       \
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
