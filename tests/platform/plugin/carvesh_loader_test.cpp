// Where the plug-in is loaded from, and the creation sequence with its quiet failure.
#include "platform/plugin/carvesh_loader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/vb/runtime_error.h"
#include "testkit/plugin/fake_carvesh_folder.h"

namespace {

using plugin::CarveshLoader;
using testkit::FakeCarveshFolder;

// Runs `create` and returns the run-time error number it raised, 0 when it raised none.
template <typename Create>
int RaisedNumber(Create&& create) {
  // Only vb::RuntimeError is turned into a number; another exception passes through and fails the
  // test.
  try {
    create();
  } catch (const vb::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

// Changes the current directory for the scope.
class CurrentDirectory {
 public:
  // The old directory is read in the initializer, before the body changes it.
  explicit CurrentDirectory(const QString& path) : previous_(QDir::currentPath()) {
    QDir::setCurrent(path);
  }
  // The current directory belongs to the whole process, so it has to be put back even when an
  // ASSERT leaves the test early.
  ~CurrentDirectory() { QDir::setCurrent(previous_); }

 private:
  QString previous_;
};

// The parameter is the way the fake gets into the tools folder, as a copy or as a symbolic link.
class LoaderInstall : public ::testing::TestWithParam<FakeCarveshFolder::Install> {};

TEST_P(LoaderInstall, CreatesThePluginFromAppPathPluginTools) {
  FakeCarveshFolder folder(GetParam());
  ASSERT_TRUE(folder.Valid());
  CarveshLoader loader(folder.AppPath());
  // The path is built from the application folder and stays as built: for a symbolic link it names
  // the link, not the target.
  EXPECT_EQ(loader.LibraryPath(), folder.ToolsPath() + "/Carvesh.so");
  EXPECT_TRUE(loader.LibraryPresent());
  std::unique_ptr<plugin::Carvesh> carvesh = loader.Create();
  ASSERT_NE(carvesh, nullptr);
  carvesh->InitExit(1);
  // Destroyed before the log is read, because "destroy" is the last line expected in it.
  carvesh.reset();
  EXPECT_EQ(folder.LogLines(), (QStringList{"entry 1", "create", "InitExit 1", "destroy"}));
}

INSTANTIATE_TEST_SUITE_P(Installs, LoaderInstall,
                         ::testing::Values(FakeCarveshFolder::Install::Copy,
                                           FakeCarveshFolder::Install::Symlink),
                         [](const auto& test) {
                           return test.param == FakeCarveshFolder::Install::Copy ? "Copy"
                                                                                 : "Symlink";
                         });

TEST(CarveshLoader, NeverLoadsAPluginFromTheCurrentDirectory) {
  FakeCarveshFolder emptyApp(FakeCarveshFolder::Install::None);
  QTemporaryDir cwd;
  ASSERT_TRUE(emptyApp.Valid() && cwd.isValid());
  ASSERT_TRUE(FakeCarveshFolder::InstallInto(cwd.path(), FakeCarveshFolder::Install::Copy));
  // Declared after cwd, so the process leaves the temporary folder before that folder is deleted.
  CurrentDirectory inCwd(cwd.path());
  // Proves that the relative path does lead to a plug-in from here; otherwise the refusals below
  // would show nothing.
  ASSERT_TRUE(QFile::exists("plugin/tools/Carvesh.so"));

  // An absolute folder without a plug-in, then paths that could only lead to the copy by way of
  // the current directory.
  for (const QString& appPath : {emptyApp.AppPath(), QString("."), QString()}) {
    CarveshLoader loader(appPath);
    EXPECT_FALSE(loader.LibraryPresent()) << appPath.toStdString();
    EXPECT_EQ(RaisedNumber([&] { loader.Create(); }),
              static_cast<int>(vb::ErrorNumber::ObjectNotCreated))
        << appPath.toStdString();
  }
  EXPECT_TRUE(emptyApp.LogLines().isEmpty()) << "the copy in the current directory ran";
}

TEST(CarveshLoader, RegistersMainThenHelpersAroundCreationAndPassesOverMissingHelpers) {
  FakeCarveshFolder withHelpers, withoutHelpers;
  ASSERT_TRUE(withHelpers.Valid() && withoutHelpers.Valid());
  // The helpers are empty files, so being registered depends on their presence and not on loadable
  // content.
  for (const char* helper : {"/VNSHOW.so", "/Doltrim.so"}) {
    QFile file(withHelpers.ToolsPath() + helper);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  CarveshLoader complete(withHelpers.AppPath());
  EXPECT_NE(complete.Create(), nullptr);
  // The order matters: the main library comes before creation and the helpers after it.
  EXPECT_EQ(complete.Registered(), (QStringList{"Carvesh.so", "VNSHOW.so", "Doltrim.so"}));

  CarveshLoader mainOnly(withoutHelpers.AppPath());
  EXPECT_NE(mainOnly.Create(), nullptr);
  // Missing helpers are left out of the list and do not stop the creation.
  EXPECT_EQ(mainOnly.Registered(), QStringList{"Carvesh.so"});
}

TEST(CarveshLoader, RefusedOrFailingCreationRaisesObjectNotCreatedAndRegistersNoHelper) {
  // The scripts fail at different steps: a wrong version, a missing mandatory entry, and a
  // creation that fails after the library was accepted.
  const char* const scripts[] = {"entry-version 2\n", "entry-missing SetUserinfo\n",
                                 "create-fail\n"};
  for (const char* script : scripts) {
    FakeCarveshFolder folder;
    ASSERT_TRUE(folder.Valid());
    ASSERT_TRUE(folder.WriteScript(script));
    CarveshLoader loader(folder.AppPath());
    EXPECT_TRUE(loader.LibraryPresent());
    EXPECT_EQ(RaisedNumber([&] { loader.Create(); }),
              static_cast<int>(vb::ErrorNumber::ObjectNotCreated))
        << script;
    // The main library is listed although creation failed, because it is registered before the
    // attempt, while helpers follow only after a success.
    EXPECT_EQ(loader.Registered(), QStringList{"Carvesh.so"}) << script;
    // No member of the plug-in may have been called on the way to the failure.
    EXPECT_TRUE(folder.Calls().isEmpty()) << script;
  }
}

}  // namespace
