// The state-dump registry and its atomic writer.
#include "shell/ground/state_dump.h"

#include <QJsonDocument>
#include <QSaveFile>
#include <exception>
#include <map>

#include "shell/ground/form_dump.h"

namespace morvast {
namespace {

// Created on first use, so it is ready even for a registration made during static initialization.
std::map<QString, StateContributor>& Contributors() {
  static std::map<QString, StateContributor> contributors;
  return contributors;
}

QJsonValue ValueOf(const StateContributor& contributor) {
  try {
    return contributor();
  } catch (const std::exception&) {
    // One failing contributor costs only its own member, which becomes null.
    return QJsonValue::Null;
  }
}

}  // namespace

void AddStateContributor(const QString& name, StateContributor contributor) {
  Contributors()[name] = std::move(contributor);
}

void RemoveStateContributor(const QString& name) { Contributors().erase(name); }

QJsonObject CollectState() {
  QJsonObject state = LoadedFormsState();
  // A contributor named like a member of LoadedFormsState replaces it.
  for (const auto& [name, contributor] : Contributors()) state.insert(name, ValueOf(contributor));
  return state;
}

bool WriteStateDump(const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QJsonDocument(CollectState()).toJson(QJsonDocument::Indented));
  // QSaveFile replaces the target only here; after a failed write, commit returns false and the
  // old file stays.
  return file.commit();
}

bool WriteStateDump() {
  const QString path = qEnvironmentVariable("MORVAST_STATE_DUMP");
  // Without the variable no dump is wanted, which counts as success.
  if (path.isEmpty()) return true;
  return WriteStateDump(path);
}

}  // namespace morvast
