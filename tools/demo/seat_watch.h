// The demo lobby's reading of its client's stay at the table, from the messages the client sends
// it. The client posts GM_NOTLOGGEDIN before each login or reconnect frame (and once more when the
// table refuses its login), GM_CONNECTED once the table took its login, GM_HANDSTART at each
// hand's start, GM_NOTINHAND after a leave another lobby window asked for (LM_LEAVE); it gives the
// lobby's window back (SC_RESTORE) when it leaves by itself: the player's own leave (the exit
// dialog, Ready after the game over) or the give-up after a lost link, which a reconnect's
// GM_NOTLOGGEDIN since the last GM_CONNECTED or GM_HANDSTART tells apart (the first of them says
// the link was lost). A player's own leave after a successful reconnect within the same hand is
// taken as the give-up.
#pragma once

#include "testkit/lobby/fake_lobby.h"

namespace demo {

enum class SeatStep {
  None,
  Seated,        // the table took the login
  Unreachable,   // the client gave up reaching the table before it was seated
  OwnLeave,      // the player left the table by their own hand
  Reconnecting,  // the client lost its link and tries to reconnect
  LinkGivenUp,   // the client gave up its lost link
  SentBack,      // another lobby window told the client to leave
};

class SeatWatch {
 public:
  SeatStep Read(const testkit::LobbyMessage& m);

 private:
  bool seated_ = false;
  bool reconnecting_ = false;
  int notices_ = 0;  // GM_NOTLOGGEDIN while not seated
};

}  // namespace demo
