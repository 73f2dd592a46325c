// The table restore in the state dump.
#include "table/restore_dump.h"

#include <QJsonArray>

#include "ground/dump_fields.h"
#include "ground/state_dump.h"
#include "table/restore_state.h"
#include "table/wall_cursors.h"

namespace morvast {

namespace {

QJsonObject RestoreState() {
  // The fields are handed over by address, so each name has to stay paired with its own variable.
  QJsonObject state = DumpFields({
      {"restorePending", &restorePending},
      {"restoreHead", &restoreHead},
      {"restoreTail", &restoreTail},
      {"restorePos", &restorePos},
      {"handStartHead", &handStartHead},
  });
  QJsonArray seats;
  // Only the seat codes go out, in arrival order; the frames' tiles are left out.
  for (const RestoreSeatFrame& frame : restoreFrames) seats.append(frame.seat);
  state.insert("seats", seats);
  state.insert("restoreOutNum", DumpList(restoreOutNum));
  return state;
}

}  // namespace

void AddRestoreToStateDump() {
  // The lambda builds the object when it is called, so the dump shows the values of that moment
  // and not those at registration.
  AddStateContributor(QStringLiteral("restore"), [] { return QJsonValue(RestoreState()); });
}

}  // namespace morvast
