/*
 * Reduces the collected client state to a SHA-1 digest and compares later digests with the first
 * one kept.
 */
#include "testkit/session/clean_state.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

#include "ground/state_dump.h"

namespace morvast::testing {

QByteArray StateDigest() {
  QJsonObject state = CollectState();
  QJsonObject hand = state.value("hand").toObject();
  hand.remove("tableGeneration");
  // The hand was taken out as a copy, so the trimmed one has to be put back.
  state.insert("hand", hand);
  return QCryptographicHash::hash(QJsonDocument(state).toJson(QJsonDocument::Compact),
                                  QCryptographicHash::Sha1);
}

bool CleanState::Same() {
  const QByteArray digest = StateDigest();
  // The first call sets the measure and so returns true.
  if (!first_) first_ = digest;
  return digest == *first_;
}

void CleanState::Restart() {
  calls_ = 0;
  first_.reset();
}

}  // namespace morvast::testing
