// The demo as the README starts it: the table server, then the lobby stand-in, which starts the
// client, all ten or twenty times faster. The client's state dump shows the seated table with a
// hand started, then whole hands at the seeded table with three robots, each settled as the
// server printed it; the own claims the server offers, answered with the mouse (twice as fast only,
// so that a click comes within the offer's time), laid out; in the room with the client's hand
// model the own turn is the model's.
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpServer>

#include "testkit/lobby/lobby_messages.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

constexpr int kDemoWaitMs = 40000;
constexpr int kHandWaitMs = 120000;         // a hand of melds, on a loaded machine
constexpr int kClickedHandWaitMs = 180000;  // the same, slower
constexpr char kTimeScale[] = "10";
constexpr char kClickingTimeScale[] = "2";
constexpr char kClaimingSeed[] = "3";  // its first hand offers the own seat claims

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

// Hand `count` has an own meld laid out or is shown down.
bool OwnMeldOrShownDown(const QJsonObject& dump, int count) {
  return ShownDown(dump, count) ||
         (HandValue(dump, "handCount") == count && Seat(dump, 0).value("MeldEnd").toInt() > 3);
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
    env.insert("MORVAST_INPUT", inputPath_);
    env.insert("MORVAST_VERBOSE", "1");  // the server's frame lines, which the runs count
    return env;
  }
  void StartDemo(const QStringList& options = {}) {
    const quint16 port = FreePort();
    ASSERT_NE(port, 0);
    inputPath_ = dir_.filePath(QStringLiteral("input"));
    demoServer_.setProcessEnvironment(Environment());
    demoServer_.setProcessChannelMode(QProcess::MergedChannels);
    demoServer_.start(MORVAST_DEMO_SERVER, options + QStringList{QString::number(port)});
    ASSERT_TRUE(demoServer_.waitForReadyRead(kStartTimeoutMs)) << "the server says it listens";
    demoLobby_.setProcessEnvironment(Environment());
    demoLobby_.start(MORVAST_DEMO_LOBBY, {ClientBinary(), QString::number(port)});
    ASSERT_TRUE(demoLobby_.waitForStarted());
  }
  // The demo started and its first hand dealt.
  void StartDealtDemo() {
    StartDemo();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForDump([](const QJsonObject& d) { return HandValue(d, "dealState") == 1; },
                            kDemoWaitMs))
        << "no hand dealt";
  }
  // Answers every claim the server offers the own seat in hand `count` until one is laid out or
  // the hand is shown down, as a player clicks: the kong button, else the peng, else the chi and,
  // with two ways, the upper row of the chooser. A claim that closed before the click took (the
  // client's own expiry or the table's next frame came first, on a loaded machine) is passed over.
  // The claims sent in order (OpChi .. OpBuGang); false when an input failed.
  bool AnswerOwnClaims(int count, std::vector<int>& claims, bool& choseARow) {
    for (;;) {
      const auto dump = WaitForDump(
          [count](const QJsonObject& d) { return OwnMeldOrShownDown(d, count) || ClaimOpen(d); },
          kClickedHandWaitMs);
      if (!dump) {
        ADD_FAILURE() << "no claim offered and no showdown, after " << claims.size()
                      << " claims; the client "
                      << (demoLobby_.state() == QProcess::Running ? "runs" : "ended")
                      << "; the server said: " << Said().right(1500).toStdString();
        return false;
      }
      if (OwnMeldOrShownDown(*dump, count)) return true;
      const std::vector<int> flags = HandList(*dump, "operationFlags");
      const int button = flags.at(2) == 2 ? 2 : (flags.at(1) == 2 ? 1 : 0);
      if (!Input(QStringLiteral("press Operation %1 1").arg(button))) return false;
      auto pressed = WaitForDump(
          [](const QJsonObject& d) { return Replied(d) || ChooserShown(d) || !ClaimOpen(d); });
      if (pressed && !Replied(*pressed) && ChooserShown(*pressed)) {
        choseARow = true;
        if (!Input(QStringLiteral("press Chi 2 1"))) return false;
        pressed = WaitForDump([](const QJsonObject& d) { return Replied(d) || !ChooserShown(d); });
      }
      if (!pressed) {
        ADD_FAILURE() << "the claim neither sent, its chooser shown nor closed";
        return false;
      }
      if (!Replied(*pressed)) continue;
      const int kind = HandValue(*dump, "gangKind");
      const int kong = (kind & 32) != 0 ? 32 : ((kind & 16) != 0 ? 16 : 64);
      claims.push_back(button == 2 ? kong : (button == 1 ? 8 : 4));
    }
  }
  // A claim of another seat's discard offered and still open: unanswered, not run out.
  static bool ClaimOpen(const QJsonObject& dump) {
    const std::vector<int> flags = HandList(dump, "operationFlags");
    return HandValue(dump, "answerState") == 0 && HandValue(dump, "replySent") == 0 &&
           std::count(flags.begin(), flags.begin() + 3, 2) > 0;
  }
  static bool Replied(const QJsonObject& dump) { return HandValue(dump, "replySent") == -1; }
  static bool ChooserShown(const QJsonObject& dump) {
    return ControlEntry(dump, "MainForm", "Chi", 2)["visible"].toBool();
  }
  // Everything demo_server printed so far.
  QString Said() {
    said_ += QString::fromUtf8(demoServer_.readAllStandardOutput());
    return said_;
  }
  QProcess demoServer_, demoLobby_;
  QString timeScale_ = kTimeScale;
  QString said_;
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

// The coins of a hand as demo_server printed them, by RelPos (the own seat code 4 at 0, 2 at the
// left, 1 opposite, 8 at the right); empty when the line is not there.
std::optional<std::array<int, 4>> PrintedCoins(const QString& printed, int hand) {
  const QRegularExpression line(
      QStringLiteral("hand %1 settled, [^:]*: seat 1 ([-+]\\d+), seat 2 ([-+]\\d+), seat 4 "
                     "([-+]\\d+), seat 8 ([-+]\\d+)")
          .arg(hand));
  const QRegularExpressionMatch match = line.match(printed);
  if (!match.hasMatch()) return std::nullopt;
  const auto coins = [&](int k) { return match.captured(k).toInt(); };
  return std::array<int, 4>{coins(3), coins(2), coins(1), coins(4)};
}

// The sum of the amounts of a settlement text's payment lines (win, kong and 铲 lines: a term, the
// full-width colon, the amount, 金币).
int LineSum(const QStringList& lines) {
  static const QRegularExpression payment(QStringLiteral("^\\s*\\S*：(-?\\d+)金币$"));
  int sum = 0;
  for (const QString& line : lines) {
    const QRegularExpressionMatch match = payment.match(line);
    if (match.hasMatch()) sum += match.captured(1).toInt();
  }
  return sum;
}

// Three hands at the seeded table, nobody at the keyboard (the client's expiry answers every
// offer): each settled on the client as the table printed it, the session totals summing them;
// the next Ready gets the game over, and the window's close ends the client with code 0.
TEST_F(DemoRun, PlaysThreeWholeHandsEachSettledAsTheTablePrintedIt) {
  timeScale_ = QStringLiteral("20");
  StartDemo({QStringLiteral("--seed"), QStringLiteral("118"), QStringLiteral("--hands"),
             QStringLiteral("3")});
  if (HasFatalFailure()) return;

  std::array<int, 4> totals{};
  for (int hand = 1; hand <= 3; ++hand) {
    SCOPED_TRACE(hand);
    const auto settled = WaitForDump(
        [hand](const QJsonObject& d) {
          return Lines(d, "Hero", "Num").size() == hand && !Lines(d, "Score", "State", 7).isEmpty();
        },
        kHandWaitMs);
    ASSERT_TRUE(settled) << "no settlement; the server said: " << Said().right(2000).toStdString();
    const std::optional<std::array<int, 4>> coins = PrintedCoins(Said(), hand);
    ASSERT_TRUE(coins) << Said().right(2000).toStdString();
    QStringList rows;
    for (const QString& row : Lines(*settled, "Hero", "Num")) rows << row.trimmed();
    QStringList expectedRows;
    for (int row = 1; row <= hand; ++row) expectedRows << QString::number(row);
    EXPECT_EQ(rows, expectedRows);
    for (int pos = 0; pos <= 3; ++pos) {
      SCOPED_TRACE(pos);
      const int amount = coins->at(static_cast<std::size_t>(pos));
      totals.at(static_cast<std::size_t>(pos)) += amount;
      EXPECT_EQ(Lines(*settled, "Score", "State", pos + 4),
                QStringList{QStringLiteral("最终分：%1金币").arg(amount)});
      EXPECT_EQ(Seat(*settled, pos).value("HandCoin").toInt(), amount);
      EXPECT_EQ(LineSum(Lines(*settled, "Score", "State", pos)), amount)
          << "the settlement text's lines, with the dealer-raise levels, add up to the coins";
      EXPECT_EQ(At(*settled, {"settlement", "sessionScore"}).toArray().at(pos).toDouble(),
                totals.at(static_cast<std::size_t>(pos)));
      EXPECT_EQ(ControlEntry(*settled, "Hero", "sumScore", pos).value("caption").toString(),
                QStringLiteral("%1金币").arg(totals.at(static_cast<std::size_t>(pos))));
    }
    EXPECT_EQ(totals[0] + totals[1] + totals[2] + totals[3], 0);
    EXPECT_EQ(demoLobby_.state(), QProcess::Running) << "the client runs";
  }
  EXPECT_TRUE(testkit::WaitUntil([&] { return Said().contains("game over"); }, kHandWaitMs));
  EXPECT_TRUE(MessageBoxes().isEmpty());

  testkit::FakeLobby closer(QStringLiteral("demo test"), busDir_);
  ASSERT_TRUE(closer.PostToClient(kClientCaption, testkit::WM_CLOSE));
  ASSERT_TRUE(demoLobby_.waitForFinished(kExitTimeoutMs));
  EXPECT_EQ(demoLobby_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(demoLobby_.exitCode(), 0) << "the client's code, passed on by the lobby";
}

// Told to leave during a hand, the client sends the leave frame, which ends the table; the demo
// lobby seats it again and its new login starts a new table.
TEST_F(DemoRun, AfterLeavingTheClientIsSeatedAgainAtANewTable) {
  StartDealtDemo();
  if (HasFatalFailure()) return;

  testkit::FakeLobby other(QStringLiteral("demo test"), busDir_);
  ASSERT_TRUE(other.PostToClient(kClientCaption, testkit::LM_LEAVE));
  EXPECT_TRUE(testkit::WaitUntil([&] { return Said().contains("the client left the table"); },
                                 kDemoWaitMs));
  EXPECT_TRUE(testkit::WaitUntil(
      [&] { return Said().count("command 18 from seat") == 2 && Said().count("hand 1,") == 2; },
      kDemoWaitMs))
      << Said().right(1500).toStdString();
  const auto seated = WaitForDump(
      [](const QJsonObject& d) {
        return At(d, {"session", "loggedIn"}).toInt() == -1 && HandValue(d, "dealState") == 1;
      },
      kDemoWaitMs);
  EXPECT_TRUE(seated) << "the new table deals";
  EXPECT_TRUE(QString::fromUtf8(demoLobby_.readAllStandardOutput()).contains("seated again"));
  EXPECT_EQ(demoLobby_.state(), QProcess::Running);
}

// The player's own leave ends the run, by either road to the exit dialog's 确定: the title bar's
// close button and the toolbar's exit button. The leave frame reaches the table, the lobby closes
// the client and ends with its code, 0, and seats nobody again.
class DemoOwnLeave : public DemoRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoOwnLeave, EndsTheRun) {
  StartDealtDemo();
  if (HasFatalFailure()) return;

  ASSERT_TRUE(Input(QString::fromLatin1(GetParam())));
  ASSERT_TRUE(Input(QStringLiteral("press frmExit.pbCloseMe 0 1")));
  ASSERT_TRUE(demoLobby_.waitForFinished(kDemoWaitMs)) << "the run goes on";
  EXPECT_EQ(demoLobby_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(demoLobby_.exitCode(), 0);
  const QString lobbySaid = QString::fromUtf8(demoLobby_.readAllStandardOutput());
  EXPECT_TRUE(lobbySaid.contains("demo left the table; the run ends")) << lobbySaid.toStdString();
  EXPECT_FALSE(lobbySaid.contains("seated again")) << lobbySaid.toStdString();
  EXPECT_TRUE(testkit::WaitUntil([&] { return Said().contains("the client left the table"); },
                                 kDemoWaitMs));
  EXPECT_EQ(Said().count("command 18 from seat"), 1) << "no second login";
}

INSTANTIATE_TEST_SUITE_P(Roads, DemoOwnLeave,
                         ::testing::Values("press ImgClose 0 1", "press AnNiu 8 1"),
                         [](const auto& test) {
                           return std::string(test.index == 0 ? "TitleBarClose" : "ToolbarExit");
                         });

TEST_F(DemoRun, TheOwnClaimsAnsweredWithTheMouseAreLaidOut) {
  timeScale_ = kClickingTimeScale;
  StartDemo({QStringLiteral("--seed"), QString(kClaimingSeed)});
  if (HasFatalFailure()) return;

  std::vector<int> claims;
  bool choseARow = false;
  ASSERT_TRUE(AnswerOwnClaims(1, claims, choseARow));
  EXPECT_FALSE(claims.empty()) << "the seed's first hand offers the own seat a claim";
  // Each claim but the added kong lays out three slots of its state, in the order claimed; a
  // claim that another seat's stronger claim beat, or that reached the server after its wait (the
  // client under the sanitizers lags behind the server), is not laid out.
  std::vector<int> claimedStates;
  for (const int op : claims) {
    const int state = op == 4 ? 2 : op == 8 ? 3 : op == 16 ? 4 : op == 32 ? 5 : 0;
    if (state != 0) claimedStates.push_back(state);
  }
  const auto shown =
      WaitForDump([](const QJsonObject& d) { return OwnMeldOrShownDown(d, 1); }, kWaitMs);
  ASSERT_TRUE(shown);
  const int melds = (Seat(*shown, 0).value("MeldEnd").toInt() - 3) / 3;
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

  // An own turn: the model holds the fourteen tiles and works the offer out.
  const auto turn = WaitForDump(
      [](const QJsonObject& d) {
        return HandValue(d, "mayDiscard") == -1 && At(d, {"myHand", "TileNum"}).toInt() == 14;
      },
      kHandWaitMs);
  ASSERT_TRUE(turn) << "no own turn";
  EXPECT_EQ(At(*turn, {"session", "localOpMode"}).toInt(), -1);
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
