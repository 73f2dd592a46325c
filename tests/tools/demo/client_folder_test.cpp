// The demo lobby's program folder for its client: one per account inside the sound pack's folder,
// where <folder>/../common is the pack's common sounds; an account's path characters stay inside
// its one folder name; a MORVAST_APP_PATH the user set is kept.
#include "tools/demo/client_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString kClient = QStringLiteral("/opt/build/morvast");

TEST(DemoClientFolder, IsOneFolderPerAccountBesideTheCommonSounds) {
  const QStringList accounts{"demo", "host", "ann", "a/b", "a%2Fb", "..", "../..", "a b", "x:1"};
  QSet<QString> folders;
  for (const QString& account : accounts) {
    SCOPED_TRACE(account.toStdString());
    const QString folder = demo::ClientFolder(kClient, account);
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QStringLiteral("/opt/build/sound_pack"));
    EXPECT_EQ(QDir::cleanPath(folder + QStringLiteral("/../common")),
              QStringLiteral("/opt/build/sound_pack/common"));
    folders.insert(folder);
  }
  EXPECT_EQ(folders.size(), accounts.size()) << "two accounts share a folder";
  EXPECT_EQ(demo::ClientFolder(kClient, "demo"),
            QStringLiteral("/opt/build/sound_pack/table-demo"));
}

TEST(DemoClientFolder, TheEnvironmentNamesTheAccountsFolderMadeOrKeepsTheUsers) {
  const QTemporaryDir build;
  ASSERT_TRUE(build.isValid());
  const QString client = build.filePath("morvast");
  QProcessEnvironment base;
  base.insert("DISPLAY", ":1");

  const QProcessEnvironment chosen = demo::ClientEnvironment(base, client, "ann");
  EXPECT_EQ(chosen.value("MORVAST_APP_PATH"), build.filePath("sound_pack/table-ann"));
  EXPECT_TRUE(QFileInfo(build.filePath("sound_pack/table-ann")).isDir());
  EXPECT_EQ(chosen.value("DISPLAY"), ":1");

  base.insert("MORVAST_APP_PATH", build.filePath("own"));
  EXPECT_EQ(demo::ClientEnvironment(base, client, "ann").value("MORVAST_APP_PATH"),
            build.filePath("own"));
  EXPECT_TRUE(QFileInfo(build.filePath("own")).isDir());
}

}  // namespace
