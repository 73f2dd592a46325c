#include "fuzz/files/program_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include "fuzz/support/check.h"

namespace morvast::fuzz {

QString ProgramFolder() {
  static const QString path = [] {
    static auto* const folder = new QTemporaryDir();  // lives as long as the process
    MORVAST_FUZZ_CHECK(folder->isValid());
    qputenv("MORVAST_APP_PATH", folder->path().toUtf8());
    return folder->path();
  }();
  return path;
}

QString ProgramFile(const QString& name) { return ProgramFolder() + u'/' + name; }

void WriteProgramFile(const QString& name, const QByteArray& bytes) {
  QFile file(ProgramFile(name));
  MORVAST_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  MORVAST_FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray ReadProgramFile(const QString& name) {
  QFile file(ProgramFile(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace morvast::fuzz
