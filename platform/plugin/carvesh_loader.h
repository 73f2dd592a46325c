// Creating the prop plug-in from the program's own plug-in folder, <App.Path>/plugin/tools. Nothing
// else is ever opened: not the current directory, not a search path.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/plugin/carvesh.h"

namespace plugin {

class CarveshLoader {
 public:
  // `appPath` is the program's folder (App.Path); a relative one is refused, as it would depend on
  // the current directory.
  explicit CarveshLoader(QString appPath);

  // <App.Path>/plugin/tools/Carvesh.so
  QString LibraryPath() const;
  // The plug-in file exists as a regular file at an absolute path.
  bool LibraryPresent() const;

  // Registers the main file, creates the object, then registers VNSHOW.so and Doltrim.so, in that
  // order. Registering runs nothing: a library in the folder is available as it stands, so it only
  // notes a file that is present; a missing one is passed over quietly. Creation raises
  // vb::RuntimeError ObjectNotCreated, and reports nothing else, when the library is refused (see
  // LibraryRefusal) or its create fails.
  std::unique_ptr<Carvesh> Create();

  // The files registered so far, in order (file names).
  const QStringList& Registered() const { return registered_; }

 private:
  QString ToolsFile(const QString& fileName) const;
  void Register(const QString& fileName);

  QString appPath_;
  QStringList registered_;
};

}  // namespace plugin
