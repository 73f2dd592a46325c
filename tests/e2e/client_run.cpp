/*
 * Prepares a test's folders and fake peers, starts the client against them and reads back what it
 * left on disk. SetUp fills the paths that Seams hands to the client, so the client writes its
 * message-box log and state dump where the readers here look for them. The free functions build
 * the lobby's command line and pick values out of a dump.
 */
#include "tests/e2e/client_run.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "testkit/server/wait_until.h"

namespace e2e {
namespace {

// Tells one dump file from the next: a file renamed into place brings another inode, and time and
// size still tell them apart should an inode number be used again.
struct DumpStamp {
  ino_t inode = 0;
  std::int64_t modifiedNs = 0;
  off_t size = 0;
  bool operator==(const DumpStamp&) const = default;
};

std::optional<DumpStamp> StampOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return DumpStamp{info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec,
                   info.st_size};
}

}  // namespace

std::optional<QJsonObject> WaitForDumpAt(const QString& path,
                                         const std::function<bool(const QJsonObject&)>& holds,
                                         int timeoutMs) {
  std::optional<QJsonObject> found;
  std::optional<DumpStamp> readStamp;
  QJsonObject dump;
  testkit::WaitUntil(
      [&] {
        // Each dump is read once; `holds` is asked again on every try, as it may look beyond it.
        const std::optional<DumpStamp> stamp = StampOf(path);
        if (!stamp) return false;
        // The stamp is taken before the file is opened, so a dump swapped in between is read under
        // the old stamp and simply read again on the next try. `readStamp` starts empty, so the
        // first dump counts as new.
        if (stamp != readStamp) {
          QFile file(path);
          if (!file.open(QIODevice::ReadOnly)) return false;
          dump = QJsonDocument::fromJson(file.readAll()).object();
          readStamp = stamp;
        }
        if (dump.isEmpty() || !holds(dump)) return false;
        found = dump;
        return true;
      },
      timeoutMs);
  return found;
}

QString ClientBinary() {
  const QString given = qEnvironmentVariable("MORVAST_CLIENT_BINARY");
  // An empty variable counts as unset; the bare name is a macro that holds the path set at build
  // time.
  return given.isEmpty() ? QStringLiteral(MORVAST_CLIENT_BINARY) : given;
}

QString StartLine::Text() const {
  QString text;
  for (const QString& field : fields) text += field + QLatin1Char('$');
  return text;
}

StartLine GoodLine(std::uint16_t port) {
  return StartLine{{QStringLiteral("player01"), QStringLiteral("ticket-0123456789"),
                    QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("一号房间"),
                    QStringLiteral("0"), QStringLiteral("127.0.0.1"), QStringLiteral("1080"),
                    QString(), QString(), QStringLiteral("0"), QString(), QString(),
                    QStringLiteral("0"), QStringLiteral("0")}};
}

void ClientRun::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  busDir_ = dir_.filePath(QStringLiteral("bus"));
  appPath_ = dir_.filePath(QStringLiteral("app/morvast"));
  msgBoxLog_ = dir_.filePath(QStringLiteral("msgbox.log"));
  stateDump_ = dir_.filePath(QStringLiteral("state.json"));
  ASSERT_TRUE(QDir().mkpath(appPath_));
  ASSERT_TRUE(server_.Listen());
}

testkit::ClientSeams ClientRun::Seams(const QString& screen) const {
  testkit::ClientSeams seams;
  seams.busDir = busDir_;
  seams.appPath = appPath_;
  seams.screen = screen;
  seams.msgBoxLog = msgBoxLog_;
  seams.stateDump = stateDump_;
  seams.seed = QStringLiteral("1");
  return seams;
}

std::unique_ptr<testkit::FakeLobby> ClientRun::StartLobby(const QString& caption) const {
  auto lobby = std::make_unique<testkit::FakeLobby>(caption, busDir_);
  // EXPECT, as ASSERT can't be used in a function that returns a value. The caller owns the lobby
  // and must keep it for as long as the client may send to it.
  EXPECT_TRUE(lobby->Start());
  return lobby;
}

void ClientRun::Start(testkit::ClientProcess& client, const QString& line,
                      const testkit::ClientSeams& seams) {
  // A failure here only leaves this helper; the calling test runs on.
  ASSERT_TRUE(client.Start(QStringList{line}, seams));
}

// Takes whatever dump is there, even one from earlier: a test that wants a fresh one must remove
// the file first or wait with WaitForDumpAt for a state that only the new one has.
std::optional<QJsonObject> ClientRun::WaitForStateDump(const QString& path, int timeoutMs) const {
  if (!testkit::WaitUntil([&] { return QFile::exists(path); }, timeoutMs)) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList ClientRun::MessageBoxes() const {
  QFile file(msgBoxLog_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int ClientRun::RestoresOf(const testkit::FakeLobby& lobby) {
  int restores = 0;
  for (const testkit::LobbyMessage& m : lobby.Messages()) {
    if (m.kind == testkit::LobbyMessage::Kind::Send && m.msg == kSysCommand && m.wParam == kRestore)
      ++restores;
  }
  return restores;
}

QJsonValue At(const QJsonObject& object, const QStringList& path) {
  QJsonValue value = object;
  // A missing name, or a value that is no object, becomes an empty object at the next step, so the
  // walk needs no checks.
  for (const QString& name : path) value = value.toObject().value(name);
  return value;
}

QJsonObject ControlEntry(const QJsonObject& dump, const QString& form, const QString& name,
                         int index) {
  // The index is a member name, not an array position: control 0 is found under "0".
  return At(dump, {form, QStringLiteral("controls"), name, QString::number(index)}).toObject();
}

QStringList Lines(const QJsonObject& dump, const char* form, const char* list, int index) {
  QStringList lines;
  for (const QJsonValue& line : ControlEntry(dump, form, list, index).value("lines").toArray())
    lines.append(line.toString());
  return lines;
}

}  // namespace e2e
