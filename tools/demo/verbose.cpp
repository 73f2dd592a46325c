/*
 * Reads the environment afresh at each call; unset and empty both give false.
 */
#include "tools/demo/verbose.h"

#include <QByteArray>
#include <QtGlobal>

namespace demo {

bool Verbose() {
  const QByteArray value = qgetenv("MORVAST_VERBOSE");
  return !value.isEmpty() && value != "0";
}

}  // namespace demo
