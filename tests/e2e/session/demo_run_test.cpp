// The demo as the README starts it: the table server, then the lobby stand-in, which starts the
// client, all ten times faster. The client's state dump shows the seated table with a hand
// started, then hands dealt, played with their melds and shown down one after another; in the
// room with the client's hand model the own turn lights the buttons the model computes.
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>

#include "testkit/lobby/lobby_messages.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr int kDemoWaitMs = 40000;
constexpr int kHandWaitMs = 120000;  // a hand of melds, on a loaded machine
constexpr char kTimeScale[] = "10";
// The standing backs of the left, opposite and right hands.
constexpr int kStandingBack[] = {0, 244, 280, 316};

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
    env.insert("MORVAST_TIME_SCALE", kTimeScale);
    return env;
  }
  void StartDemo(const QStringList& options = {}) {
    const quint16 port = FreePort();
    ASSERT_NE(port, 0);
    demoServer_.setProcessEnvironment(Environment());
    demoServer_.start(MORVAST_DEMO_SERVER, options + QStringList{QString::number(port)});
    ASSERT_TRUE(demoServer_.waitForReadyRead(kStartTimeoutMs)) << "the server says it listens";
    demoLobby_.setProcessEnvironment(Environment());
    demoLobby_.start(MORVAST_DEMO_LOBBY, {MORVAST_CLIENT_BINARY, QString::number(port)});
    ASSERT_TRUE(demoLobby_.waitForStarted());
  }
  QProcess demoServer_, demoLobby_;
};

// The tiles revealed for the seat at place `pos` (1..3).
int Revealed(const QJsonObject& dump, int pos) {
  int n = 0;
  for (const QJsonValue& tile : Hand(dump).value("revealedTiles").toArray().at(pos - 1).toArray())
    n += tile.toInt() != 0 ? 1 : 0;
  return n;
}

// The hand `count` after its last revealed tile: no other seat has a concealed tile left.
bool ShownDown(const QJsonObject& dump, int count) {
  if (HandValue(dump, "handCount") != count) return false;
  for (int pos = 1; pos <= 3; ++pos)
    if (Revealed(dump, pos) == 0 || Seat(dump, pos).value("HandNum").toInt() != 0) return false;
  return true;
}

TEST_F(DemoRun, SeatsTheClientAmongThreeRobotsAndStartsAHand) {
  StartDemo();
  if (HasFatalFailure()) return;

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

int SeatValue(const QJsonObject& dump, int pos, const char* name) {
  return Seat(dump, pos).value(name).toInt(-99999);
}

// The kongs of the seat at `pos` in the record: exposed, added, concealed.
std::vector<int> Kongs(const QJsonObject& dump, int pos) {
  const QJsonArray rows = Hand(dump).value("gangRec").toArray().at(pos).toArray();
  return {rows.at(0).toInt(), rows.at(9).toInt(), rows.at(18).toInt()};
}

// The other seats' melds by place: left, opposite, right.
std::vector<int> OtherMelds(const QJsonObject& dump) {
  std::vector<int> melds;
  for (int pos = 1; pos <= 3; ++pos) melds.push_back((SeatValue(dump, pos, "MeldEnd") - 4) / 3);
  return melds;
}

// Every other seat's revealed tiles, all it held, face up at the showdown size.
void ExpectRevealedFaceUp(const QJsonObject& shown) {
  const QJsonArray tileH = Hand(shown).value("tileH").toArray();
  for (int pos = 1; pos <= 3; ++pos) {
    SCOPED_TRACE(pos);
    const QJsonObject seat = Seat(shown, pos);
    const int first = seat.value("HandStart").toInt();
    const int held = 13 - (first - 4);  // three slots a meld; no seat but the own wins
    ASSERT_EQ(Revealed(shown, pos), held) << "every tile the seat held";
    for (int slot = first; slot < first + held; ++slot) {
      const int image = seat.value("Slot").toArray().at(slot)["image"].toInt();
      const QJsonObject tile = Tile(shown, image);
      EXPECT_NE(tile.value("picture").toInt(), kStandingBack[pos]) << "face up, slot " << slot;
      EXPECT_EQ(tile.value("height").toDouble(), tileH.at(pos).toDouble()) << "slot " << slot;
    }
  }
}

TEST_F(DemoRun, PlaysHandsFromTheDealToTheShowdownOneAfterAnother) {
  StartDemo();
  if (HasFatalFailure()) return;

  // The first hand: the own melds, the own win on a discard.
  const auto shown = WaitForDump([](const QJsonObject& d) { return ShownDown(d, 1); }, kHandWaitMs);
  ASSERT_TRUE(shown) << "no showdown of the first hand";
  EXPECT_EQ(HandValue(*shown, "winnerPos"), 0);
  const QJsonArray rows = Hand(*shown).value("rows").toArray();
  for (int pos = 0; pos <= 3; ++pos)
    EXPECT_FALSE(rows.at(pos).toArray().isEmpty()) << "seat " << pos << " discarded";
  std::vector<int> states;
  for (int k = 1; k <= 12; ++k)
    states.push_back(Seat(*shown, 0).value("Slot").toArray().at(k)["state"].toInt());
  EXPECT_EQ(states, (std::vector<int>{5, 5, 5, 3, 3, 3, 4, 4, 4, 2, 2, 2}))
      << "concealed kong, peng, exposed kong, chi";
  EXPECT_EQ(SeatValue(*shown, 0, "MeldEnd"), 15);
  EXPECT_EQ(SeatValue(*shown, 0, "HandStart"), 16);
  EXPECT_EQ(SeatValue(*shown, 0, "HandNum"), 1) << "the own hand closed up";
  EXPECT_EQ(SeatValue(*shown, 0, "ExtraZhongNum"), 1) << "the 红中 laid aside";
  EXPECT_EQ(Kongs(*shown, 0), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(Kongs(*shown, 2), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(OtherMelds(*shown), (std::vector<int>{1, 1, 0}));
  ExpectRevealedFaceUp(*shown);

  const auto next = WaitForDump(
      [](const QJsonObject& d) {
        return HandValue(d, "handCount") == 2 && Seat(d, 0).value("HandNum").toInt() >= 12;
      },
      kHandWaitMs);
  ASSERT_TRUE(next) << "no second hand dealt";
  EXPECT_EQ(Seat(*next, 0).value("Zhuang").toInt(), -1) << "the deal passed to the own seat";
  for (int pos = 1; pos <= 3; ++pos) EXPECT_EQ(Revealed(*next, pos), 0) << pos;

  // The second: the other seats' melds, the left seat's win on a discard.
  const auto second =
      WaitForDump([](const QJsonObject& d) { return ShownDown(d, 2); }, kHandWaitMs);
  ASSERT_TRUE(second) << "no showdown of the second hand";
  EXPECT_EQ(HandValue(*second, "winnerPos"), 1);
  EXPECT_EQ(OtherMelds(*second), (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(Kongs(*second, 1), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(Kongs(*second, 2), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Kongs(*second, 3), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(SeatValue(*second, 3, "ExtraZhongNum"), 1);
  EXPECT_EQ(SeatValue(*second, 0, "MeldEnd"), 3) << "no own meld";
  EXPECT_EQ(demoLobby_.state(), QProcess::Running) << "the client runs";
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

TEST_F(DemoRun, InTheLocalModelRoomTheOwnTurnLightsTheComputedButtons) {
  StartDemo({QStringLiteral("--local-model")});
  if (HasFatalFailure()) return;

  // The first hand deals the own seat four of a kind: its first turn may make the concealed kong.
  const auto turn = WaitForDump(
      [](const QJsonObject& d) { return HandList(d, "operationFlags").at(2) != 0; }, kHandWaitMs);
  ASSERT_TRUE(turn) << "no kong offered";
  EXPECT_EQ(At(*turn, {"session", "localOpMode"}).toInt(), -1);
  EXPECT_EQ(HandList(*turn, "operationFlags"), (std::vector<int>{0, 0, 2, 0, 2}))
      << "chi, peng, kong, win, pass";
  EXPECT_EQ(HandValue(*turn, "gangKind"), 1 + 32);
  EXPECT_EQ(At(*turn, {"myHand", "TileNum"}).toInt(), 14) << "the deal and the draws";
  EXPECT_TRUE(At(*turn, {"myHand", "reliable"}).toBool());

  const auto shown = WaitForDump([](const QJsonObject& d) { return ShownDown(d, 1); }, kHandWaitMs);
  ASSERT_TRUE(shown) << "no showdown of the first hand";
  EXPECT_EQ(At(*shown, {"myHand", "PengNum"}).toInt(), 1) << "the model followed the own melds";
  EXPECT_TRUE(At(*shown, {"myHand", "reliable"}).toBool());
  EXPECT_EQ(demoLobby_.state(), QProcess::Running) << "the client runs";
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

}  // namespace
}  // namespace e2e
