// The demo as the README starts it: the table server, then the lobby stand-in, which starts the
// client. The client's state dump shows the seated table with a hand started.
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>

#include "testkit/lobby/lobby_messages.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr int kDemoWaitMs = 40000;

quint16 FreePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : quint16{0};
}

class DemoRun : public SessionRun {
 protected:
  void TearDown() override {
    // The client ends on its window's close; the lobby stand-in then ends with it.
    testkit::FakeLobby closer(QStringLiteral("demo test"), busDir_);
    closer.PostToClient(kClientCaption, testkit::WM_CLOSE);
    if (!demoLobby_.waitForFinished(kExitTimeoutMs)) demoLobby_.kill();
    demoServer_.kill();
    demoServer_.waitForFinished();
  }
  // The environment of a run from the README, with the test's bus, program folder and dump.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("MORVAST_BUS_DIR", busDir_);
    env.insert("MORVAST_APP_PATH", appPath_);
    env.insert("MORVAST_STATE_DUMP", stateDump_);
    env.insert("MORVAST_MSGBOX_LOG", msgBoxLog_);
    return env;
  }
  QProcess demoServer_, demoLobby_;
};

TEST_F(DemoRun, SeatsTheClientAmongThreeRobotsAndStartsAHand) {
  const quint16 port = FreePort();
  ASSERT_NE(port, 0);
  demoServer_.setProcessEnvironment(Environment());
  demoServer_.start(MORVAST_DEMO_SERVER, {QString::number(port)});
  ASSERT_TRUE(demoServer_.waitForReadyRead(kStartTimeoutMs)) << "the server says it listens";
  demoLobby_.setProcessEnvironment(Environment());
  demoLobby_.start(MORVAST_DEMO_LOBBY, {MORVAST_CLIENT_BINARY, QString::number(port)});
  ASSERT_TRUE(demoLobby_.waitForStarted());

  const auto dump = WaitForDump(
      [](const QJsonObject& d) {
        return At(d, {"hand", "fanPaiPos"}).toInt() != 0 &&
               ControlEntry(d, "MainForm", "VN_Image").value("visible").toBool();
      },
      kDemoWaitMs);
  ASSERT_TRUE(dump) << "no hand with its wild tile";
  for (int pos = 1; pos <= 3; ++pos) {
    EXPECT_FALSE(At(*dump, {"custom"}).toArray().at(pos)["Name"].toString().isEmpty()) << pos;
    EXPECT_FALSE(ControlEntry(*dump, "MainForm", "Nid", pos)["caption"].toString().isEmpty())
        << pos;
  }
  int shown = 0;
  for (int place = 0; place < 136; ++place)
    shown += ControlEntry(*dump, "MainForm", "MJ_Image", place)["visible"].toBool() ? 1 : 0;
  EXPECT_EQ(shown, 136) << "the walls are built";
  EXPECT_TRUE(ControlEntry(*dump, "MainForm", "VNP_Image")["visible"].toBool());
  EXPECT_EQ(At(*dump, {"MainForm", "windowState"}).toInt(), 0) << "the table is seen";
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

}  // namespace
}  // namespace e2e
