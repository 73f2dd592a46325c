// Installing the fake prop plug-in into a temporary program folder.
#include "testkit/plugin/fake_carvesh_folder.h"

#include <QDir>
#include <QFile>

#include "testkit/plugin/fake_carvesh_environment.h"

namespace testkit {

QString FakeCarveshFolder::FakeLibraryFile() {
  const QString given = qEnvironmentVariable("MORVAST_FAKE_CARVESH_FILE");
  // Inside quotes the name is the environment variable; unquoted it is the macro of the same name,
  // the path set at build time.
  return given.isEmpty() ? QStringLiteral(MORVAST_FAKE_CARVESH_FILE) : given;
}

bool FakeCarveshFolder::InstallInto(const QString& folder, Install how) {
  const QString tools = folder + "/plugin/tools";
  if (!QDir().mkpath(tools)) return false;
  const QString target = tools + "/Carvesh.so";
  // QFile::copy and QFile::link refuse an existing target, so an earlier install has to go first.
  // For Install::None this step leaves the folder without the library.
  QFile::remove(target);
  switch (how) {
    case Install::Copy:
      return QFile::copy(FakeLibraryFile(), target);
    case Install::Symlink:
      return QFile::link(FakeLibraryFile(), target);
    case Install::None:
      return true;
  }
  return false;
}

FakeCarveshFolder::FakeCarveshFolder(Install how) {
  // Stops at the first step that fails. The empty script makes the fake answer with its defaults
  // until WriteScript replaces it.
  valid_ = dir_.isValid() && InstallInto(dir_.path(), how) && WriteScript(QString());
  // These variables are process-wide: a second folder alive at the same time takes them over, and
  // the destructor of either clears them for both.
  qputenv(fakecarvesh::kLogVariable, QFile::encodeName(LogPath()));
  qputenv(fakecarvesh::kScriptVariable, QFile::encodeName(ScriptPath()));
}

FakeCarveshFolder::~FakeCarveshFolder() {
  qunsetenv(fakecarvesh::kLogVariable);
  qunsetenv(fakecarvesh::kScriptVariable);
}

bool FakeCarveshFolder::WriteScript(const QString& script) const {
  QFile file(ScriptPath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = script.toUtf8();
  // A short write counts as failure.
  return file.write(bytes) == bytes.size();
}

QStringList FakeCarveshFolder::LogLines() const {
  QFile file(LogPath());
  // Before the fake has logged its first line there is no file, which reads as no lines.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList FakeCarveshFolder::Calls() const {
  QStringList calls;
  for (const QString& line : LogLines())
    if (!line.startsWith("entry ") && line != "create" && line != "create refused" &&
        line != "destroy")
      calls.append(line);
  return calls;
}

void FakeCarveshFolder::AddTo(QProcessEnvironment& environment) const {
  // Changes only the environment passed in, not this process's own.
  environment.insert("MORVAST_APP_PATH", AppPath());
  environment.insert(fakecarvesh::kLogVariable, LogPath());
  environment.insert(fakecarvesh::kScriptVariable, ScriptPath());
}

}  // namespace testkit
