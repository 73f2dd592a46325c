/*
 * Reads and writes files in one temporary folder; both build their path through ProgramFolder, so
 * whichever runs first creates the folder and sets the environment variable.
 */
#include "fuzz/files/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fuzz/support/check.h"

namespace morvast::fuzz {

namespace {

// In memory where the system offers it: the writes' syncs then cost no disk.
QString FolderTemplate() {
  const QString memory = QStringLiteral("/dev/shm");
  const QString parent =
      QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
  return parent + QStringLiteral("/morvast-fuzz-XXXXXX");
}

}  // namespace

QString ProgramFolder() {
  static const QString path = [] {
    // Static because a local object would delete the folder as the lambda returns.
    static const QTemporaryDir folder(FolderTemplate());  // removed when the process ends
    MORVAST_FUZZ_CHECK(folder.isValid());
    qputenv("MORVAST_APP_PATH", folder.path().toUtf8());
    return folder.path();
  }();
  return path;
}

QString ProgramFile(const QString& name) { return ProgramFolder() + u'/' + name; }

void WriteProgramFile(const QString& name, const QByteArray& bytes) {
  QFile file(ProgramFile(name));
  MORVAST_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // An error returns -1, which no size equals, so errors and short writes both fail here.
  MORVAST_FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray ReadProgramFile(const QString& name) {
  QFile file(ProgramFile(name));
  // A missing file and an empty one give the same result.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace morvast::fuzz
