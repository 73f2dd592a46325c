// The demo's screen grabber run against a state dump written stage by stage and a stand-in of the
// client's input seam: hand 1's score sheet saved with no click, the table clicked once hand 2 is
// dealt with that sheet still shown, hand 2's mid-hand picture after the click, and the end with 0
// once hand 2's sheet is saved; with --declare-wins, one press of the win button a hand while it is
// offered unanswered, and none without.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>

#include "testkit/server/wait_until.h"

namespace {

constexpr int kWaitMs = 30000;

struct Stage {
  int handCount;
  int dealState;
  int discards;
  bool scoreShown;
  int heroRows;
  int winFlag = 0;      // operationFlags(3): 2 offered
  int answerState = 0;  // above 0: an answer begun
};

// The members of the client's dump the grabber follows.
QJsonObject DumpOf(const Stage& stage) {
  QJsonArray heroRows;
  for (int row = 1; row <= stage.heroRows; ++row) heroRows.append(QString::number(row));
  QJsonArray ownRow;
  for (int tile = 0; tile < stage.discards; ++tile) ownRow.append(11);
  return {
      {"hand", QJsonObject{{"handCount", stage.handCount},
                           {"dealState", stage.dealState},
                           {"operationFlags", QJsonArray{0, 0, 0, stage.winFlag, stage.winFlag}},
                           {"answerState", stage.answerState},
                           {"rows", QJsonArray{ownRow, QJsonArray{}, QJsonArray{}, QJsonArray{}}}}},
      {"Score", QJsonObject{{"visible", stage.scoreShown}}},
      {"Hero",
       QJsonObject{{"controls",
                    QJsonObject{{"Num", QJsonObject{{"0", QJsonObject{{"lines", heroRows}}}}}}}}},
  };
}

class DemoShots : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(seam_.listen(dir_.filePath("input")));
    QObject::connect(&seam_, &QLocalServer::newConnection, [this] {
      QLocalSocket* socket = seam_.nextPendingConnection();
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) return;
        clicks_.push_back({socket->readLine(), stage_});
        socket->write("ok\n");
        socket->disconnectFromServer();
      });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    });
  }
  void Show(int stage, const Stage& dump) {
    stage_ = stage;
    QSaveFile file(dir_.filePath("state.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(DumpOf(dump)).toJson());
    ASSERT_TRUE(file.commit());
  }
  bool Printed(const char* name) {
    return testkit::WaitUntil(
        [&] {
          printed_ += QString::fromUtf8(grabber_.readAllStandardOutput());
          return printed_.contains(name);
        },
        kWaitMs);
  }

  struct Click {
    QByteArray line;
    int stage;
  };
  QTemporaryDir dir_;
  QLocalServer seam_;
  QProcess grabber_;
  QString printed_;
  std::vector<Click> clicks_;
  int stage_ = 0;
};

TEST_F(DemoShots, ClicksTheLastHandsSheetAwayOnceTheNextHandIsDealt) {
  Show(1, {.handCount = 1, .dealState = 1, .discards = 6, .scoreShown = true, .heroRows = 1});
  if (HasFatalFailure()) return;
  grabber_.start(MORVAST_DEMO_SHOTS, {dir_.filePath("state.json"), dir_.filePath("input"),
                                      dir_.filePath("shots"), "2", "20"});
  ASSERT_TRUE(Printed("hand-1-score.png"));
  EXPECT_TRUE(clicks_.empty()) << "the hand's own sheet stays";

  Show(2, {.handCount = 2, .dealState = 1, .discards = 0, .scoreShown = true, .heroRows = 1});
  ASSERT_TRUE(testkit::WaitUntil([&] { return !clicks_.empty(); }, kWaitMs)) << "no click";
  EXPECT_EQ(clicks_.front().line, "pressat 1000 420 1\n") << "a left press on the table";
  EXPECT_EQ(clicks_.front().stage, 2);

  Show(3, {.handCount = 2, .dealState = 1, .discards = 4, .scoreShown = false, .heroRows = 1});
  ASSERT_TRUE(Printed("hand-2-play.png"));
  Show(4, {.handCount = 2, .dealState = 1, .discards = 8, .scoreShown = true, .heroRows = 2});
  ASSERT_TRUE(Printed("hand-2-score.png"));
  ASSERT_TRUE(grabber_.waitForFinished(kWaitMs));
  EXPECT_EQ(grabber_.exitCode(), 0);
  EXPECT_EQ(clicks_.size(), 1u) << "one click a hand, none on the hand's own sheet";
}

TEST_F(DemoShots, DeclaresAnOfferedWinOnceAHandOnlyWhenAsked) {
  const auto pressed = [this](const QByteArray& line) {
    return std::count_if(clicks_.begin(), clicks_.end(),
                         [&](const Click& c) { return c.line == line; });
  };
  for (const bool declare : {false, true}) {
    SCOPED_TRACE(declare ? "--declare-wins" : "plain");
    clicks_.clear();
    printed_.clear();
    // Dealt, the last sheet still up and the win offered with an answer begun: only the table
    // click, which also shows that the grabber has read this stage.
    Show(1, {.handCount = 1,
             .dealState = 1,
             .discards = 0,
             .scoreShown = true,
             .heroRows = 0,
             .winFlag = 2,
             .answerState = 1});
    if (HasFatalFailure()) return;
    QStringList args{dir_.filePath("state.json"), dir_.filePath("input"), dir_.filePath("shots"),
                     "1", "20"};
    if (declare) args.prepend("--declare-wins");
    grabber_.start(MORVAST_DEMO_SHOTS, args);
    ASSERT_TRUE(testkit::WaitUntil([&] { return !clicks_.empty(); }, kWaitMs)) << "no click";
    Show(2, {.handCount = 1,
             .dealState = 1,
             .discards = 4,
             .scoreShown = false,
             .heroRows = 0,
             .winFlag = 2});
    ASSERT_TRUE(Printed("hand-1-play.png"));
    Show(3, {.handCount = 1,
             .dealState = 1,
             .discards = 5,
             .scoreShown = false,
             .heroRows = 0,
             .winFlag = 2});
    Show(4, {.handCount = 1, .dealState = 1, .discards = 5, .scoreShown = true, .heroRows = 1});
    ASSERT_TRUE(Printed("hand-1-score.png"));
    ASSERT_TRUE(grabber_.waitForFinished(kWaitMs));
    EXPECT_EQ(grabber_.exitCode(), 0);
    EXPECT_EQ(pressed("pressat 1000 420 1\n"), 1);
    EXPECT_EQ(pressed("press Operation 3 1\n"), declare ? 1 : 0);
    if (declare && clicks_.size() > 1) {
      EXPECT_EQ(clicks_.at(1).stage, 2) << "pressed once offered unanswered";
    }
  }
}

}  // namespace
