// One input of a fuzz target that reads one of the client's own files at a fresh test-kit session.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace morvast::fuzz {

// The application and the program folder made on the first call; `file` written with `bytes`, then
// `check` run at a fresh session, after which the file must be unchanged; then the table unloaded,
// and the state must be the one the first input left.
void CheckAtFreshSession(const QString& file, const QByteArray& bytes,
                         const std::function<void()>& check);

}  // namespace morvast::fuzz
