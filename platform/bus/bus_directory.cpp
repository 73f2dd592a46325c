/*
 * Turns captions into socket paths by computation alone, so sender and listener meet without a
 * registry; only EnsureDirectory touches the file system.
 */
#include "platform/bus/bus_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>

namespace bus {

QString DirectoryPath() {
  const QString explicitDir = qEnvironmentVariable("MORVAST_BUS_DIR");
  if (!explicitDir.isEmpty()) return explicitDir;
  const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtimeDir.isEmpty()) return runtimeDir + "/morvast-bus";
  return QStringLiteral("/tmp/morvast-bus-%1").arg(getuid());
}

QString EnsureDirectory() {
  const QString path = DirectoryPath();
  const QByteArray native = QFile::encodeName(path);
  if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
  struct stat info {};
  // lstat does not follow a symbolic link, so a link here fails S_ISDIR even when it leads to a
  // directory.
  if (lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
    return {};
  if ((info.st_mode & 0777) != 0700 && chmod(native.constData(), 0700) != 0) return {};
  return path;
}

QString EndpointName(const QString& caption) {
  // Hashing gives a name of fixed length in hex digits, so a slash or great length in the caption
  // cannot spoil the path.
  const QByteArray digest = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1);
  return QStringLiteral("w-") + QString::fromLatin1(digest.toHex());
}

QString EndpointPath(const QString& caption) {
  return DirectoryPath() + QLatin1Char('/') + EndpointName(caption);
}

}  // namespace bus
