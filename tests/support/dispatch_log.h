// A test's record of the dispatched commands, taken from the state dump the receive road writes
// after each dispatch.
#pragma once

#include <QJsonValue>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ground/state_dump.h"
#include "wire/cmd_info.h"

namespace morvast::testing {

// Records the command number of every dispatched frame: the state dump is written after each one.
// The contributor shares the record, as it stays in the dump's registry after the test.
struct DispatchLog {
  std::shared_ptr<std::vector<int>> record = std::make_shared<std::vector<int>>();
  std::vector<int>& commands = *record;
  QTemporaryDir dir;
  DispatchLog() {
    qputenv("MORVAST_STATE_DUMP", dir.filePath("state.json").toUtf8());
    AddStateContributor("dispatched", [written = record] {
      written->push_back(recvInfo.Cmd);
      return QJsonValue(recvInfo.Cmd);
    });
  }
  ~DispatchLog() { qunsetenv("MORVAST_STATE_DUMP"); }
};

}  // namespace morvast::testing
