// The people's table as friends run it: demo_server --people and one demo_lobby a friend, each
// lobby starting its client, ten times faster. A friend who cannot get in is told why in its own
// terminal, while the one already seated plays on; a friend whose table closed is told so and its
// run ends; a friend's own leave ends its run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <vector>

#include "testkit/client/input_client.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/people/people_run.h"

namespace e2e {
namespace {

constexpr int kLoginRefused = 8;  // the client's exit code

struct Friend {
  QString name, home;
  std::unique_ptr<QProcess> lobby;
  QString said, complained;  // the lobby's stdout and stderr so far

  QString Dump() const { return home + "/state.json"; }
  // The client the lobby started (0 once it ended).
  pid_t Client() const {
    const auto pid = static_cast<pid_t>(lobby->processId());
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!children.open(QIODevice::ReadOnly)) return 0;
    return static_cast<pid_t>(children.readAll().trimmed().split(' ').value(0).toInt());
  }
  void Read() {
    said += QString::fromUtf8(lobby->readAllStandardOutput());
    complained += QString::fromUtf8(lobby->readAllStandardError());
  }
};

class FriendsRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override {
    for (Friend& f : friends_) {
      if (const pid_t client = f.Client(); client > 0) ::kill(client, SIGKILL);
      f.lobby->kill();
      f.lobby->waitForFinished();
    }
    table_.kill();
    table_.waitForFinished();
  }

  QProcessEnvironment Environment(const QString& home) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("MORVAST_TIME_SCALE", QString::number(kPeopleTimeScale));
    env.insert("MORVAST_BUS_DIR", home + "/bus");
    env.insert("MORVAST_APP_PATH", home + "/app");
    env.insert("MORVAST_STATE_DUMP", home + "/state.json");
    env.insert("MORVAST_INPUT", home + "/input");
    env.insert("MORVAST_MSGBOX_LOG", home + "/msgbox.log");
    env.insert("XDG_RUNTIME_DIR", dir_.path());  // as run.sh gives one: no warning of Qt's
    return env;
  }

  void StartTable() {
    table_.setProcessEnvironment(Environment(dir_.path()));
    table_.start(MORVAST_DEMO_SERVER, {"--people", "--seed", "7", "0"});
    ASSERT_TRUE(table_.waitForReadyRead(kStartTimeoutMs));
    static const QRegularExpression listens(QStringLiteral("listens on 127.0.0.1:(\\d+)"));
    const QRegularExpressionMatch match = listens.match(Said());
    ASSERT_TRUE(match.hasMatch()) << Said().toStdString();
    address_ = QStringLiteral("127.0.0.1:") + match.captured(1);
  }

  // A friend's lobby, which starts the friend's client; its index.
  std::size_t StartFriend(const QString& name) {
    Friend f{.name = name,
             .home = dir_.filePath(QStringLiteral("%1-%2").arg(name).arg(friends_.size())),
             .lobby = std::make_unique<QProcess>(),
             .said = {},
             .complained = {}};
    EXPECT_TRUE(QDir().mkpath(f.home + "/app"));
    f.lobby->setProcessEnvironment(Environment(f.home));
    f.lobby->start(MORVAST_DEMO_LOBBY, {ClientBinary(), "--name", name, "--server", address_});
    EXPECT_TRUE(f.lobby->waitForStarted());
    friends_.push_back(std::move(f));
    return friends_.size() - 1;
  }

  std::size_t StartSeatedFriend(const QString& name) {
    const std::size_t index = StartFriend(name);
    EXPECT_TRUE(WaitForPrinted(QStringLiteral(": %1 logs in").arg(name))) << Said().toStdString();
    return index;
  }

  QString Said() {
    said_ += QString::fromUtf8(table_.readAllStandardOutput());
    return said_;
  }
  bool WaitForPrinted(const QString& text, int timeoutMs = kPeopleWaitMs) {
    return testkit::WaitUntil([&] { return Said().contains(text); }, timeoutMs);
  }
  // Once the friend's lobby ended; its exit code (-1: it runs on).
  int WaitForEnd(std::size_t index, int timeoutMs = kPeopleWaitMs) {
    Friend& f = friends_.at(index);
    const bool ended = testkit::WaitUntil(
        [&] {
          f.Read();
          return f.lobby->state() == QProcess::NotRunning;
        },
        timeoutMs);
    f.Read();
    return ended ? f.lobby->exitCode() : -1;
  }
  bool Input(std::size_t index, const QString& line) {
    const QByteArray answer =
        testkit::SendInput(friends_.at(index).home + "/input", line.toUtf8() + '\n');
    EXPECT_EQ(answer, QByteArray("ok\n")) << line.toStdString();
    return answer == "ok\n";
  }
  std::optional<QJsonObject> WaitForDump(std::size_t index,
                                         const std::function<bool(const QJsonObject&)>& holds,
                                         int timeoutMs = kPeopleWaitMs) const {
    return WaitForDumpAt(friends_.at(index).Dump(), holds, timeoutMs);
  }
  static bool Dealt(const QJsonObject& d) { return At(d, {"hand", "dealState"}).toInt() == 1; }
  QString RefusalLine(const QString& name) const {
    return QStringLiteral(
               "demo_lobby: the table at %1 refused %2 (the client shows "
               "验证错误，请重新登陆游戏！): the name %2 is already at the table, or the table is "
               "full\n")
        .arg(address_, name);
  }

  QTemporaryDir dir_;
  QProcess table_;
  QString said_, address_;
  std::vector<Friend> friends_;
};

// A second "ann" is refused while the first's link is live; the first plays on, seated as before.
TEST_F(FriendsRun, ASecondLoginOfANameAtTheTableIsRefused) {
  StartTable();
  if (HasFatalFailure()) return;
  const std::size_t first = StartSeatedFriend("ann");
  ASSERT_TRUE(WaitForDump(first, Dealt)) << Said().toStdString();

  const std::size_t second = StartFriend("ann");
  EXPECT_EQ(WaitForEnd(second), kLoginRefused);
  EXPECT_TRUE(friends_.at(second).complained.contains(RefusalLine("ann")))
      << friends_.at(second).complained.toStdString();
  EXPECT_TRUE(WaitForPrinted("a login is refused: ann is already at the table (seat 1)"))
      << Said().toStdString();

  EXPECT_FALSE(Said().contains("ann is away")) << Said().toStdString();
  const auto playsOn = WaitForDump(first, [](const QJsonObject& d) {
    return At(d, {"hand", "handCount"}).toInt() >= 1 &&
           At(d, {"session", "loggedIn"}).toInt() == -1;
  });
  EXPECT_TRUE(playsOn) << Said().toStdString();
  friends_.at(first).Read();
  EXPECT_EQ(friends_.at(first).lobby->state(), QProcess::Running)
      << friends_.at(first).said.toStdString() << friends_.at(first).complained.toStdString();
}

// A holder whose keep-alives stopped (its process stopped) is taken as gone once it has been
// silent for the table's bound: a new login of its name then takes the seat.
TEST_F(FriendsRun, ANameWhoseLinkFellSilentIsSeatedAgain) {
  StartTable();
  if (HasFatalFailure()) return;
  const std::size_t first = StartSeatedFriend("ann");
  ASSERT_TRUE(WaitForDump(first, [](const QJsonObject& d) {
    return At(d, {"session", "loggedIn"}).toInt() == -1;
  }));
  const pid_t silent = friends_.at(first).Client();
  ASSERT_GT(silent, 0);
  ::kill(silent, SIGSTOP);
  // Refused while the stopped client's last frame is recent, one login after another; then
  // seated.
  std::size_t second = StartFriend("ann");
  testkit::WaitUntil(
      [&] {
        if (Said().contains("while its link was silent")) return true;
        if (friends_.at(second).lobby->state() == QProcess::NotRunning) second = StartFriend("ann");
        return false;
      },
      kPeopleWaitMs);
  friends_.at(first).Read();
  EXPECT_TRUE(Said().contains("ann logged in again while its link was silent"))
      << Said().toStdString() << "the stopped friend's lobby:\n"
      << friends_.at(first).said.toStdString() << friends_.at(first).complained.toStdString();
  EXPECT_TRUE(WaitForDump(second, [](const QJsonObject& d) {
    return At(d, {"session", "loggedIn"}).toInt() == -1;
  }));
}

// A fifth friend at a table of four is refused and told so.
TEST_F(FriendsRun, AFifthFriendIsToldTheTableIsFull) {
  StartTable();
  if (HasFatalFailure()) return;
  for (const char* name : {"ann", "bob", "cat", "dan"}) StartSeatedFriend(name);
  const std::size_t fifth = StartFriend("eve");
  EXPECT_EQ(WaitForEnd(fifth), kLoginRefused);
  EXPECT_TRUE(friends_.at(fifth).complained.contains(RefusalLine("eve")))
      << friends_.at(fifth).complained.toStdString();
  EXPECT_TRUE(Said().contains("a login is refused: the table is full")) << Said().toStdString();
}

// The host's table ends: each friend's lobby says the table has closed and ends, seating nobody
// again.
TEST_F(FriendsRun, AFriendWhoseTableClosedIsToldAndTheRunEnds) {
  StartTable();
  if (HasFatalFailure()) return;
  const std::size_t ann = StartSeatedFriend("ann");
  ASSERT_TRUE(WaitForDump(ann, Dealt)) << Said().toStdString();

  table_.terminate();
  ASSERT_TRUE(table_.waitForFinished());
  EXPECT_EQ(WaitForEnd(ann), 0);
  const Friend& f = friends_.at(ann);
  EXPECT_TRUE(f.said.contains(
      QStringLiteral("demo_lobby: the table at %1 has closed; the run ends").arg(address_)))
      << f.said.toStdString() << f.complained.toStdString();
  EXPECT_FALSE(f.said.contains("seated again")) << f.said.toStdString();
}

// A friend's own leave (the title bar's close, then 确定) ends that friend's run; the table frees
// the seat to a robot.
TEST_F(FriendsRun, AFriendsOwnLeaveEndsTheRun) {
  StartTable();
  if (HasFatalFailure()) return;
  const std::size_t ann = StartSeatedFriend("ann");
  ASSERT_TRUE(WaitForDump(ann, Dealt)) << Said().toStdString();

  ASSERT_TRUE(Input(ann, QStringLiteral("press ImgClose 0 1")));
  ASSERT_TRUE(Input(ann, QStringLiteral("press frmExit.pbCloseMe 0 1")));
  EXPECT_EQ(WaitForEnd(ann), 0);
  EXPECT_TRUE(friends_.at(ann).said.contains("demo_lobby: ann left the table; the run ends"))
      << friends_.at(ann).said.toStdString();
  EXPECT_TRUE(WaitForPrinted("seat 1: ann leaves the table")) << Said().toStdString();
}

}  // namespace
}  // namespace e2e
