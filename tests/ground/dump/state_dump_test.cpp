// The state-dump registry and its writer.
#include "ground/state_dump.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <stdexcept>

#include "ground/main_form.h"
#include "table/table_dump.h"

namespace morvast {
namespace {

// A file that cannot be opened or parsed gives an empty object, whose values read as 0, so a
// caller that expects another number fails.
QJsonObject ReadJson(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

class StateDumpTest : public ::testing::Test {
 protected:
  // The variable belongs to the whole process and would make a later test write into a folder that
  // no longer exists.
  void TearDown() override { qunsetenv("MORVAST_STATE_DUMP"); }
  QTemporaryDir dir_;
};

TEST_F(StateDumpTest, EachContributorAppearsUnderItsName) {
  // The registry is not cleared between tests, so each test registers the names it reads; a name
  // used before is replaced.
  AddStateContributor("a", [] { return QJsonObject{{"x", 1}}; });
  AddStateContributor("b", [] { return QJsonValue(QStringLiteral("two")); });
  const QJsonObject state = CollectState();
  EXPECT_EQ(state["a"].toObject()["x"].toInt(), 1);
  EXPECT_EQ(state["b"].toString(), "two");
  AddStateContributor("a", [] { return QJsonValue(3); });  // replaces the first
  EXPECT_EQ(CollectState()["a"].toInt(), 3);
}

TEST_F(StateDumpTest, AThrowingContributorGivesNullAndTheOthersStay) {
  // The return type has to be spelled out, because a body that only throws would be deduced as
  // void.
  AddStateContributor("a", []() -> QJsonValue { throw std::runtime_error("broken"); });
  AddStateContributor("b", [] { return QJsonValue(5); });
  const QJsonObject state = CollectState();
  EXPECT_TRUE(state.contains("a"));
  EXPECT_TRUE(state["a"].isNull());
  EXPECT_EQ(state["b"].toInt(), 5);
}

TEST_F(StateDumpTest, WritesTheEnvironmentsFileWholeAndLeavesNoTemporaryFile) {
  const QString path = dir_.filePath("state.json");
  {
    // The inner block closes the file before the dump replaces it. The old text is longer than the
    // new one, so overwriting without truncating would leave a tail and make the JSON invalid.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(
        "stale content that is longer than the new snapshot ................................");
  }
  qputenv("MORVAST_STATE_DUMP", path.toUtf8());
  AddStateContributor("a", [] { return QJsonValue(7); });
  ASSERT_TRUE(WriteStateDump());
  EXPECT_EQ(ReadJson(path)["a"].toInt(), 7);
  // The exact list of files would also reveal a temporary file left beside the result.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"state.json"});
}

TEST_F(StateDumpTest, WithoutTheVariableNothingIsWritten) {
  AddStateContributor("a", [] { return QJsonValue(7); });
  // Having no place to write to counts as success, unlike the failure in
  // AnUnwritablePlaceIsReported.
  EXPECT_TRUE(WriteStateDump());
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(StateDumpTest, AnUnwritablePlaceIsReported) {
  const QString path = dir_.filePath("missing-folder/state.json");
  // The path is passed directly and the variable is not needed. The missing folder must not be
  // created for the file.
  EXPECT_FALSE(WriteStateDump(path));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(StateDumpTest, TheDumpNeverLoadsTheTableWindow) {
  AddTableToStateDump();
  const QJsonObject state = CollectState();
  EXPECT_FALSE(state.contains("MainForm"));
  // IsLoaded() asks without loading, whereas any access through MainForm-> would create the window
  // and defeat the check.
  EXPECT_FALSE(MainForm.IsLoaded());
  // The table's own part must be complete, with all four entries, even though no window is loaded.
  EXPECT_EQ(state["custom"].toArray().size(), 4);
}

}  // namespace
}  // namespace morvast
