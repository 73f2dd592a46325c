/*
 * Derives a per-account folder from the client's path and puts it into the environment a client
 * process is started with, creating it on the way.
 */
#include "tools/demo/client_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace demo {
namespace {

const QString kAppPath = QStringLiteral("MORVAST_APP_PATH");

}  // namespace

QString ClientFolder(const QString& client, const QString& account) {
  const QString name =
      QStringLiteral("table-") + QString::fromLatin1(QUrl::toPercentEncoding(account));
  // absoluteDir resolves a relative client path against the current directory, so the stored path
  // is absolute.
  return QFileInfo(client).absoluteDir().filePath(QStringLiteral("sound_pack/") + name);
}

QProcessEnvironment ClientEnvironment(QProcessEnvironment base, const QString& client,
                                      const QString& account) {
  if (!base.contains(kAppPath)) base.insert(kAppPath, ClientFolder(client, account));
  QDir().mkpath(base.value(kAppPath));
  return base;
}

}  // namespace demo
