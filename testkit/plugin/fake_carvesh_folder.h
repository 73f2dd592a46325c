// A temporary program folder (App.Path) holding the fake prop plug-in in plugin/tools, with its
// script and call log beside it.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testkit {

class FakeCarveshFolder {
 public:
  enum class Install { Copy, Symlink, None };

  // Creates the folder, installs the fake as <App.Path>/plugin/tools/Carvesh.so and points this
  // process's MORVAST_FAKE_PLUGIN_LOG and MORVAST_FAKE_PLUGIN_SCRIPT at the folder's files (cleared
  // again by the destructor).
  explicit FakeCarveshFolder(Install how = Install::Copy);
  ~FakeCarveshFolder();
  FakeCarveshFolder(const FakeCarveshFolder&) = delete;
  FakeCarveshFolder& operator=(const FakeCarveshFolder&) = delete;

  // The built fake library: MORVAST_FAKE_CARVESH_FILE from the environment when it is set (a
  // client built without the sanitizers loads one built without them), else the test build's own.
  static QString FakeLibraryFile();
  // Puts the fake into <folder>/plugin/tools/Carvesh.so; false when that failed.
  static bool InstallInto(const QString& folder, Install how);

  bool Valid() const { return valid_; }
  QString AppPath() const { return dir_.path(); }
  QString ToolsPath() const { return dir_.path() + "/plugin/tools"; }
  QString LogPath() const { return dir_.path() + "/fake-carvesh.log"; }
  QString ScriptPath() const { return dir_.path() + "/fake-carvesh.script"; }

  // Replaces the script (UTF-8 text, one directive per line; see fake_carvesh_script.h).
  bool WriteScript(const QString& script) const;
  // The log's lines so far, in order.
  QStringList LogLines() const;
  // The log's lines without the loading lines (entry, create, destroy): the member calls only.
  QStringList Calls() const;
  // MORVAST_APP_PATH and the fake's two variables, for a child process.
  void AddTo(QProcessEnvironment& environment) const;

 private:
  QTemporaryDir dir_;
  bool valid_ = false;
};

}  // namespace testkit
