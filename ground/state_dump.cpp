// The state-dump registry and its atomic writer.
#include "ground/state_dump.h"

#include <QJsonDocument>
#include <QTemporaryFile>
#include <cstdio>
#include <exception>
#include <map>

#include "ground/form_dump.h"

namespace morvast {
namespace {

std::map<QString, StateContributor>& Contributors() {
  static std::map<QString, StateContributor> contributors;
  return contributors;
}

QJsonValue ValueOf(const StateContributor& contributor) {
  try {
    return contributor();
  } catch (const std::exception&) {
    return QJsonValue::Null;
  }
}

}  // namespace

void AddStateContributor(const QString& name, StateContributor contributor) {
  Contributors()[name] = std::move(contributor);
}

QJsonObject CollectState() {
  QJsonObject state = LoadedFormsState();
  for (const auto& [name, contributor] : Contributors()) state.insert(name, ValueOf(contributor));
  return state;
}

// A fresh name beside the dump and a rename over it: a reader sees the old dump or the new one
// whole. Not flushed to the disk: the dump serves a running test, not a later boot. Compact: it is
// written after every dispatched command and read by programs.
bool WriteStateDump(const QString& path) {
  QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
  if (!file.open()) return false;
  const QByteArray json = QJsonDocument(CollectState()).toJson(QJsonDocument::Compact);
  if (file.write(json) != json.size() || !file.flush()) return false;
  if (std::rename(QFile::encodeName(file.fileName()).constData(),
                  QFile::encodeName(path).constData()) != 0)
    return false;
  file.setAutoRemove(false);  // the name is gone: it is the dump now
  return true;
}

bool WriteStateDump() {
  const QString path = qEnvironmentVariable("MORVAST_STATE_DUMP");
  if (path.isEmpty()) return true;
  return WriteStateDump(path);
}

}  // namespace morvast
