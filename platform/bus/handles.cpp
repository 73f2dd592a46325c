#include "platform/bus/handles.h"

#include <QStringList>

namespace bus {

namespace {

// Handles are indexes into this list plus one; the bus runs on the window thread only.
QStringList& Captions() {
  static QStringList captions;
  return captions;
}

}  // namespace

Handle HandleFor(const QString& caption) {
  if (caption.isEmpty()) return 0;
  QStringList& captions = Captions();
  qsizetype index = captions.indexOf(caption);
  if (index < 0) {
    captions.append(caption);
    index = captions.size() - 1;
  }
  return static_cast<Handle>(index + 1);
}

std::optional<QString> CaptionOf(Handle handle) {
  const QStringList& captions = Captions();
  if (handle < 1 || handle > captions.size()) return std::nullopt;
  return captions.at(handle - 1);
}

}  // namespace bus
