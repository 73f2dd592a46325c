// One exit code per cause of the program's end (listed in the README).
#pragma once

namespace vb {

enum class ExitCode : int {
  Normal = 0,           // the table window was unloaded
  NotFromLobby = 2,     // started without a command line
  SecondCopy = 3,       // another copy is running
  StartupFailure = 4,   // a bad command line or a failure during start-up
  LobbyMissing = 5,     // the lobby's window was not found after start-up
  ReceiveOverflow = 6,  // the receive ring overflowed
  DispatchError = 7,    // a run-time error while reading or dispatching a frame
  LoginRefused = 8,     // the server refused the login
  ReconnectFailed = 9,  // reconnecting to the server failed
  UnhandledError = 10,  // a run-time error escaped an event handler outside any named handler
  DealerMissing = 11,   // a hand start named a dealer no seat holds (a player left)
  TimeOutFailure = 12,  // a run-time error while answering for the player when time ran out
};

}  // namespace vb
