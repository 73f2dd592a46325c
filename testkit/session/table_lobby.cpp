// The lobby of a table played in process.
#include "testkit/session/table_lobby.h"

#include <QFile>

#include "ground/data.h"
#include "shell/command_line.h"

namespace morvast::testing {

TableLobby::TableLobby() : lobby_(DefaultLobbyCaption(), busDir_.path()) {}

bool TableLobby::Start() {
  if (!busDir_.isValid()) return false;
  qputenv("MORVAST_BUS_DIR", QFile::encodeName(busDir_.path()));
  lobbyCaption = DefaultLobbyCaption();
  return lobby_.Start();
}

}  // namespace morvast::testing
