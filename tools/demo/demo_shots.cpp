// The demo's screen grabber: follows the client's state dump and saves the screen as PNG files
// while the demo plays, for each of the first `hands` hands once mid-hand (four discards on the
// table) and once its score sheet is shown, printing each file's path. Once a hand is dealt with
// the last hand's score sheet still shown, it clicks the table through the client's input seam, as
// a player who has read the sheet, which hides it. Ends with 0 once the last score sheet was saved,
// with 1 when the dump shows no next step within `wait` seconds. With --declare-wins it also
// presses the win button once a hand when the client offers it unanswered, as a robot takes every
// win, so that a table of unattended clients still has hands won.
//   demo_shots [--declare-wins] <state dump> <input socket> <folder> <hands> [wait]
//       (default wait 300 s)
// A bad value is named on stderr, exit 2.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "testkit/client/input_client.h"
#include "tools/demo/demo_values.h"

namespace {

constexpr int kPollMs = 100;
constexpr int kPaintMs = 500;  // the shown window painted
constexpr int kMidHandDiscards = 4;
constexpr int kDefaultWaitS = 300;
// A left press on an empty spot of the table, right of the right seat's tiles.
const QByteArray kTableClick("pressat 1000 420 1\n");
const QByteArray kWinClick("press Operation 3 1\n");
const QString kDeclareWins = QStringLiteral("--declare-wins");
constexpr int kWinButton = 3;  // Operation(3); the dump's operationFlags has one entry a button
constexpr int kOffered = 2;    // operationFlags: the button is offered

QJsonObject ReadDump(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

int Discards(const QJsonObject& dump) {
  int discards = 0;
  for (const QJsonValue& row : dump.value("hand").toObject().value("rows").toArray())
    discards += static_cast<int>(row.toArray().size());
  return discards;
}

int HeroRows(const QJsonObject& dump) {
  const QJsonObject num = dump.value("Hero")
                              .toObject()
                              .value("controls")
                              .toObject()
                              .value("Num")
                              .toObject()
                              .value("0")
                              .toObject();
  return static_cast<int>(num.value("lines").toArray().size());
}

bool ScoreShown(const QJsonObject& dump) {
  return dump.value("Score").toObject().value("visible").toBool();
}

// The win offered and no answer begun.
bool WinOffered(const QJsonObject& dump) {
  const QJsonObject hand = dump.value("hand").toObject();
  return hand.value("operationFlags").toArray().at(kWinButton).toInt() == kOffered &&
         hand.value("answerState").toInt(1) <= 0;
}

bool Dealt(const QJsonObject& dump) {
  return dump.value("hand").toObject().value("dealState").toInt() >= 1;
}

class Shots {
 public:
  Shots(QString dump, QString input, QString folder, int hands, int waitS, bool declareWins)
      : dump_(std::move(dump)),
        input_(std::move(input)),
        folder_(std::move(folder)),
        hands_(hands),
        waitMs_(waitS * 1000),
        declareWins_(declareWins) {
    progress_.start();
  }

  // One look at the dump; false once the shots are done or the wait ran out.
  bool Look() {
    const QJsonObject dump = ReadDump(dump_);
    if (!dump.isEmpty()) Follow(dump);
    if (hand_ > hands_) return false;
    if (progress_.elapsed() < waitMs_) return true;
    std::fprintf(stderr, "demo_shots: the dump shows no hand %d within %d s\n", hand_,
                 waitMs_ / 1000);
    failed_ = true;
    return false;
  }
  bool Failed() const { return failed_; }

 private:
  void Follow(const QJsonObject& dump) {
    const int hand = dump.value("hand").toObject().value("handCount").toInt();
    if (declareWins_ && winPressed_ != hand && WinOffered(dump)) {
      winPressed_ = hand;
      Press(kWinClick, "the win");
    }
    // The last hand's rows stay in the dump until the new deal clears them.
    if (hand == hand_ && Discards(dump) < kMidHandDiscards) rowsCleared_ = true;
    // Once the hand is dealt, a player who has read the last hand's sheet clicks it away; the
    // mid-hand picture waits for the next look, without the sheet.
    if (hand == hand_ && !sheetClicked_ && Dealt(dump) && ScoreShown(dump) &&
        HeroRows(dump) < hand) {
      sheetClicked_ = true;
      return ReadTheSheet();
    }
    if (hand == hand_ && rowsCleared_ && !midShot_ && Discards(dump) >= kMidHandDiscards) {
      Save(QStringLiteral("hand-%1-play.png").arg(hand_));
      midShot_ = true;
    }
    if (HeroRows(dump) == hand_ && ScoreShown(dump)) {
      QTimer::singleShot(kPaintMs,
                         [this, n = hand_] { Save(QStringLiteral("hand-%1-score.png").arg(n)); });
      ++hand_;
      midShot_ = false;
      rowsCleared_ = false;
      sheetClicked_ = false;
    }
  }

  void ReadTheSheet() { Press(kTableClick, "the table click"); }

  void Press(const QByteArray& line, const char* what) {
    const QByteArray answer = testkit::SendInput(input_, line);
    if (answer != "ok\n")
      std::fprintf(stderr, "demo_shots: %s: %s\n", what,
                   answer.isEmpty() ? "no answer" : answer.trimmed().constData());
  }

  void Save(const QString& name) {
    const QString path = QDir(folder_).absoluteFilePath(name);
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG"))
      std::printf("demo_shots: %s\n", qPrintable(path));
    else
      std::fprintf(stderr, "demo_shots: cannot save %s\n", qPrintable(path));
    std::fflush(stdout);
    progress_.restart();
  }

  QString dump_;
  QString input_;
  QString folder_;
  int hands_;
  int waitMs_;
  bool declareWins_;
  int winPressed_ = 0;  // the hand whose win was pressed
  int hand_ = 1;
  bool midShot_ = false;
  bool rowsCleared_ = false;
  bool sheetClicked_ = false;
  bool failed_ = false;
  QElapsedTimer progress_;
};

constexpr const char* kUsage =
    "usage: demo_shots [--declare-wins] <state dump> <input socket> <folder> <hands> [wait]";
constexpr int kMostHands = 1000000;
constexpr int kLongestWaitS = 86400;

struct Counts {
  int hands = 0;
  int waitS = 0;
};

// The hands and the wait of the command line, and its folder made; a refusal names the wrong value.
std::optional<Counts> ReadCounts(const QStringList& args, demo::Refusal& refusal) {
  if (args.size() < 5 || args.size() > 6) {
    refusal = {QStringLiteral("give the state dump, the input socket, the folder and the hands"),
               true};
    return std::nullopt;
  }
  const QString hands = args.at(4);
  const QString wait = args.value(5, QString::number(kDefaultWaitS));
  if (const QString why = demo::CountProblem(hands, kMostHands); !why.isEmpty())
    refusal = {QStringLiteral("hands %1: %2").arg(hands, why)};
  else if (const QString whyWait = demo::CountProblem(wait, kLongestWaitS); !whyWait.isEmpty())
    refusal = {QStringLiteral("wait %1: %2 (seconds)").arg(wait, whyWait)};
  else if (!QDir().mkpath(args.at(3)))
    refusal = {QStringLiteral("folder %1: cannot make it").arg(args.at(3))};
  if (!refusal.line.isEmpty()) return std::nullopt;
  return Counts{hands.toInt(), wait.toInt()};
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments();
  const bool declareWins = args.size() > 1 && args.at(1) == kDeclareWins;
  if (declareWins) args.removeAt(1);
  demo::Refusal refusal;
  const std::optional<Counts> counts = ReadCounts(args, refusal);
  if (!counts) return demo::Refuse("demo_shots", kUsage, refusal);
  Shots shots(args.at(1), args.at(2), args.at(3), counts->hands, counts->waitS, declareWins);
  QTimer poll;
  poll.setSingleShot(true);  // started again after each look, so none runs inside the click's wait
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (shots.Look()) return poll.start();
    QTimer::singleShot(2 * kPaintMs, &app, [&] { app.exit(shots.Failed() ? 1 : 0); });
  });
  poll.start(kPollMs);
  return app.exec();
}
