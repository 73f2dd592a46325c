// The lobby of a table played in process: the test kit's lobby under the client's default caption,
// on a bus directory of its own, so that the lobby calls of a hand script (the dealer message
// restores the table window and minimises the lobby's) are answered as in a real run, and a lobby
// on the user's bus is left alone. For programs that play a hand script in process.
#pragma once

#include <QTemporaryDir>

#include "testkit/lobby/fake_lobby.h"

namespace morvast::testing {

class TableLobby {
 public:
  TableLobby();

  // Points this process's bus at the directory and registers the lobby's window there; false
  // when either cannot be made.
  bool Start();

 private:
  QTemporaryDir busDir_;
  testkit::FakeLobby lobby_;
};

}  // namespace morvast::testing
