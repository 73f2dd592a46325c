/*
 * Reduces the state dump to a SHA-1 digest and compares it with the one kept in a static.
 */
#include "fuzz/files/clean_state.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonDocument>

#include "fuzz/support/check.h"
#include "shell/dump_contents.h"
#include "shell/ground/state_dump.h"

namespace morvast::fuzz {

void CheckCleanReset() {
  static const bool contents = [] {
    AddStateDumpContents();
    return true;
  }();
  static_cast<void>(contents);
  const QByteArray digest = QCryptographicHash::hash(
      QJsonDocument(CollectState()).toJson(QJsonDocument::Compact), QCryptographicHash::Sha1);
  // Initialised once, so the first call compares the digest with itself.
  static const QByteArray first = digest;
  MORVAST_FUZZ_CHECK(digest == first);
}

}  // namespace morvast::fuzz
