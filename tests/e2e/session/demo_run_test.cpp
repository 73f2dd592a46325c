// The demo as the README starts it: the table server, then the lobby stand-in, which starts the
// client, all ten times faster. The client's state dump shows the seated table with a hand
// started, then hands raised, dealt, played with their melds and shown down one after another,
// each settled by the server; the own claims the server offers, answered with the mouse (twice as
// fast only, so that a click mostly comes within the server's wait), laid out; in the room with
// the client's hand model the own turn lights the buttons the model computes.
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>

#include "testkit/lobby/input_client.h"
#include "testkit/lobby/lobby_messages.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr int kDemoWaitMs = 40000;
constexpr int kHandWaitMs = 120000;         // a hand of melds, on a loaded machine
constexpr int kClickedHandWaitMs = 180000;  // the same, slower
constexpr char kTimeScale[] = "10";
constexpr char kClickingTimeScale[] = "2";
// The standing backs of the left, opposite and right hands.
constexpr int kStandingBack[] = {0, 244, 280, 316};

quint16 FreePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : quint16{0};
}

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
    env.insert("MORVAST_TIME_SCALE", timeScale_);
    env.insert("MORVAST_INPUT", input_);
    return env;
  }
  void StartDemo(const QStringList& options = {}) {
    const quint16 port = FreePort();
    ASSERT_NE(port, 0);
    input_ = dir_.filePath(QStringLiteral("input"));
    demoServer_.setProcessEnvironment(Environment());
    demoServer_.setProcessChannelMode(QProcess::MergedChannels);
    demoServer_.start(MORVAST_DEMO_SERVER, options + QStringList{QString::number(port)});
    ASSERT_TRUE(demoServer_.waitForReadyRead(kStartTimeoutMs)) << "the server says it listens";
    demoLobby_.setProcessEnvironment(Environment());
    demoLobby_.start(MORVAST_DEMO_LOBBY, {MORVAST_CLIENT_BINARY, QString::number(port)});
    ASSERT_TRUE(demoLobby_.waitForStarted());
  }
  // Answers every claim the server offers the own seat in hand `count` until its showdown, as a
  // player clicks: the kong button, else the peng, else the chi and, with two ways, the upper row
  // of the chooser. The claims in order (OpChi .. OpBuGang); false when an input failed.
  bool AnswerOwnClaims(int count, std::vector<int>& claims, bool& choseARow) {
    for (;;) {
      const auto dump = WaitForDump(
          [count](const QJsonObject& d) {
            const std::vector<int> flags = HandList(d, "operationFlags");
            const bool claimOffered = std::count(flags.begin(), flags.begin() + 3, 2) > 0;
            return ShownDown(d, count) || (HandValue(d, "answerState") == 0 &&
                                           HandValue(d, "replySent") == 0 && claimOffered);
          },
          kClickedHandWaitMs);
      if (!dump) {
        ADD_FAILURE()
            << "no claim offered and no showdown, after " << claims.size() << " claims; the client "
            << (demoLobby_.state() == QProcess::Running ? "runs" : "ended") << "; the server said: "
            << QString::fromUtf8(demoServer_.readAllStandardOutput()).right(1500).toStdString();
        return false;
      }
      if (ShownDown(*dump, count)) return true;
      const std::vector<int> flags = HandList(*dump, "operationFlags");
      const int button = flags.at(2) == 2 ? 2 : (flags.at(1) == 2 ? 1 : 0);
      if (!Input(QStringLiteral("press Operation %1 1").arg(button))) return false;
      if (button == 0) {
        const auto chooser = WaitForDump(
            [](const QJsonObject& d) {
              return HandValue(d, "replySent") == -1 ||
                     ControlEntry(d, "MainForm", "Chi", 2)["visible"].toBool();
            },
            kWaitMs);
        if (!chooser) {
          ADD_FAILURE() << "the chi neither sent nor its chooser shown";
          return false;
        }
        if (HandValue(*chooser, "replySent") == 0) {
          choseARow = true;
          if (!Input(QStringLiteral("press Chi 2 1"))) return false;
        }
      }
      const int kind = HandValue(*dump, "gangKind");
      const int kong = (kind & 32) != 0 ? 32 : ((kind & 16) != 0 ? 16 : 64);
      claims.push_back(button == 2 ? kong : (button == 1 ? 8 : 4));
      if (!WaitForDump([](const QJsonObject& d) { return HandValue(d, "replySent") == -1; },
                       kWaitMs)) {
        ADD_FAILURE() << "no reply to the claim of " << claims.back();
        return false;
      }
    }
  }
  bool Input(const QString& line) {
    const QByteArray answer = testkit::SendInput(input_, line.toUtf8() + '\n');
    EXPECT_EQ(answer, QByteArray("ok\n")) << line.toStdString();
    return answer == "ok\n";
  }
  QProcess demoServer_, demoLobby_;
  QString timeScale_ = kTimeScale;
  QString input_;
};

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

// Nobody clicks: the client's expiry passes every claim offered, and the server goes on.
TEST_F(DemoRun, PlaysHandsFromTheDealToTheShowdownOneAfterAnother) {
  StartDemo();
  if (HasFatalFailure()) return;

  // The first hand: the own melds offered and passed, the 红中 laid aside, the own win on a
  // discard.
  const auto shown = WaitForDump([](const QJsonObject& d) { return ShownDown(d, 1); }, kHandWaitMs);
  ASSERT_TRUE(shown) << "no showdown of the first hand";
  EXPECT_EQ(HandValue(*shown, "winnerPos"), 0);
  const QJsonArray rows = Hand(*shown).value("rows").toArray();
  for (int pos = 0; pos <= 3; ++pos)
    EXPECT_FALSE(rows.at(pos).toArray().isEmpty()) << "seat " << pos << " discarded";
  EXPECT_EQ(SeatValue(*shown, 0, "MeldEnd"), 3) << "every claim passed";
  EXPECT_EQ(SeatValue(*shown, 0, "ExtraZhongNum"), 1) << "the 红中 laid aside";
  EXPECT_EQ(Kongs(*shown, 0), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(Kongs(*shown, 2), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(OtherMelds(*shown), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(HandList(*shown, "laZhuang"), (std::vector<int>{0, 3, 1, 0}))
      << "the own pull offer refused, the opposite robot pulled, the dealing left robot sat";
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

  // Each hand settled; without the client's Ready the next hand after the table's wait.
  const QString printed = QString::fromUtf8(demoServer_.readAllStandardOutput());
  EXPECT_TRUE(printed.contains(
      "hand 1 settled, winner seat 4: seat 1 -100, seat 2 -100, seat 4 +300, seat 8 -100"))
      << printed.toStdString();
  EXPECT_TRUE(printed.contains("no Ready from the client within 15 s, the next hand all the same"));
  EXPECT_TRUE(printed.contains("the client answers the 拉庄 offer: no"));
  EXPECT_TRUE(printed.contains("the client answers the 坐庄 offer: no")) << "as the second dealer";
}

TEST_F(DemoRun, TheOwnClaimsAnsweredWithTheMouseAreLaidOut) {
  timeScale_ = kClickingTimeScale;
  StartDemo();
  if (HasFatalFailure()) return;

  std::vector<int> claims;
  bool choseARow = false;
  ASSERT_TRUE(AnswerOwnClaims(1, claims, choseARow));
  for (const int op : {32, 4, 8})
    EXPECT_NE(std::find(claims.begin(), claims.end(), op), claims.end()) << "claimed " << op;
  EXPECT_TRUE(choseARow) << "the chi of two ways chosen on the chooser";
  // Each claim but the added kong lays out three slots of its state, in the order claimed; a
  // claim that reached the server after its wait (the client under the sanitizers lags behind
  // the server) is not laid out.
  std::vector<int> claimedStates;
  for (const int op : claims) {
    const int state = op == 4 ? 2 : op == 8 ? 3 : op == 16 ? 4 : op == 32 ? 5 : 0;
    if (state != 0) claimedStates.push_back(state);
  }
  const auto shown = WaitForDump([](const QJsonObject& d) { return ShownDown(d, 1); }, kWaitMs);
  ASSERT_TRUE(shown);
  const int melds = (SeatValue(*shown, 0, "MeldEnd") - 3) / 3;
  EXPECT_GE(melds, 1) << "a claim laid out";
  std::vector<int> laidOut;
  for (int meld = 0; meld < melds; ++meld) {
    const QJsonArray ownSlots = Seat(*shown, 0).value("Slot").toArray();
    const int state = ownSlots.at(1 + 3 * meld)["state"].toInt();
    for (int k = 2; k <= 3; ++k)
      EXPECT_EQ(ownSlots.at(3 * meld + k)["state"].toInt(), state) << "meld " << meld;
    laidOut.push_back(state);
  }
  auto claimed = claimedStates.begin();
  for (const int state : laidOut) {
    claimed = std::find(claimed, claimedStates.end(), state);
    ASSERT_NE(claimed, claimedStates.end()) << "a meld laid out as claimed, in order: " << state;
    ++claimed;
  }
  EXPECT_EQ(demoLobby_.state(), QProcess::Running) << "the client runs";
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

TEST_F(DemoRun, InTheLocalModelRoomTheOwnTurnLightsTheComputedButtons) {
  StartDemo({QStringLiteral("--local-model")});
  if (HasFatalFailure()) return;

  // The first hand deals the own seat four of a kind: its first turn may make the concealed kong.
  const auto turn = WaitForDump(
      [](const QJsonObject& d) {
        return HandList(d, "operationFlags").at(2) != 0 &&
               At(d, {"myHand", "TileNum"}).toInt() == 14;
      },
      kHandWaitMs);
  ASSERT_TRUE(turn) << "no kong offered";
  EXPECT_EQ(At(*turn, {"session", "localOpMode"}).toInt(), -1);
  EXPECT_EQ(HandList(*turn, "operationFlags"), (std::vector<int>{0, 0, 2, 0, 2}))
      << "chi, peng, kong, win, pass";
  EXPECT_EQ(HandValue(*turn, "gangKind"), 1 + 32);
  EXPECT_EQ(At(*turn, {"myHand", "TileNum"}).toInt(), 14) << "the deal and the draws";
  EXPECT_TRUE(At(*turn, {"myHand", "reliable"}).toBool());

  const auto shown = WaitForDump([](const QJsonObject& d) { return ShownDown(d, 1); }, kHandWaitMs);
  ASSERT_TRUE(shown) << "no showdown of the first hand";
  EXPECT_EQ(At(*shown, {"myHand", "PengNum"}).toInt(), 0) << "no own peng but a claimed one";
  EXPECT_TRUE(At(*shown, {"myHand", "reliable"}).toBool());
  EXPECT_EQ(demoLobby_.state(), QProcess::Running) << "the client runs";
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

}  // namespace
}  // namespace e2e
