// The state dump: a JSON snapshot of the client's state for whole-program tests, written after
// start-up, after every dispatched server command and after every MORVAST_INPUT line when
// MORVAST_STATE_DUMP names a file.
// It holds every loaded form with its controls; each module adds a contributor for what it owns.
// A contributor never returns a secret (the credential, the proxy password, login or reconnect
// frames).
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

namespace morvast {

using StateContributor = std::function<QJsonValue()>;

// Adds (or replaces) the contributor whose value appears under `name` in the snapshot.
void AddStateContributor(const QString& name, StateContributor contributor);

// The snapshot: every loaded form under its name (ground/form_dump.h), then one member per
// contributor. A contributor that throws gives null and the others still appear.
QJsonObject CollectState();

// Writes the snapshot whole to a temporary file beside `path` and renames it into place, so a
// reader never sees a partial file. Returns false when the file cannot be written (nothing raised).
bool WriteStateDump(const QString& path);

// Writes to the file MORVAST_STATE_DUMP names; does nothing and returns true when it is unset.
bool WriteStateDump();

}  // namespace morvast
