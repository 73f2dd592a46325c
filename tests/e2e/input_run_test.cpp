// The binary's input seam: owner-only socket from the end of start-up, one answer per line given
// once the line's effect is in the state dump, and no socket at all without the variable.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSet>

#include "testkit/client/input_client.h"
#include "tests/e2e/client_run.h"

namespace e2e {
namespace {

// Paths of the Unix sockets the process listens on, as bound (Qt binds in a private directory
// beside the final path and renames the socket into place).
QStringList ListeningPaths(qint64 pid) {
  QSet<QString> inodes;
  const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
  for (const QString& fd :
       QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    char target[64] = {};
    const ssize_t length =
        readlink(QFile::encodeName(fds + '/' + fd).constData(), target, sizeof target - 1);
    const QString link = QString::fromLatin1(target, length > 0 ? length : 0);
    if (link.startsWith("socket:[")) inodes.insert(link.mid(8).chopped(1));
  }
  QFile table(QStringLiteral("/proc/net/unix"));
  if (!table.open(QIODevice::ReadOnly)) return {};
  QStringList paths;
  constexpr int kFlags = 3, kInode = 6, kPath = 7;
  const QString kListening = QStringLiteral("00010000");
  for (const QByteArray& row : table.readAll().split('\n')) {
    const QStringList columns = QString::fromUtf8(row).split(' ', Qt::SkipEmptyParts);
    if (columns.size() > kPath && columns[kFlags] == kListening && inodes.contains(columns[kInode]))
      paths.append(columns[kPath]);
  }
  return paths;
}

class InputRun : public ClientRun {
 protected:
  QStringList OffTheBus(QStringList paths) const {
    paths.removeIf([this](const QString& path) { return path.startsWith(busDir_ + '/'); });
    return paths;
  }
};

TEST_F(InputRun, EachLineIsAnsweredOnceItsEffectIsInTheDump) {
  auto lobby = StartLobby();
  testkit::ClientSeams seams = Seams();
  seams.input = dir_.filePath(QStringLiteral("input"));
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), seams);
  ASSERT_TRUE(WaitForStateDump(stateDump_));

  struct stat info {};
  ASSERT_EQ(lstat(QFile::encodeName(seams.input).constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(OffTheBus(ListeningPaths(client.ProcessId())).size(), 1) << "the input socket";

  const struct {
    const char* line;
    const char* answer;
    const char* chatText;  // the chat box's text in the dump after the line; null: not checked
  } steps[] = {
      {"type Chat 你好 mahjong", "ok", "你好 mahjong"},
      {"press AnNiu 0 1", "ok", nullptr},
      {"pressat 600 745 2", "ok", nullptr},
      {"move 10 10", "ok", nullptr},
      {"dblclick Sysmsg 0", "ok", nullptr},
      {"focus Chat", "ok", nullptr},
      {"key 112 0", "ok", nullptr},
      {"key 13 0 Chat", "ok", ""},  // Enter sent the line and emptied the box
      {"press Nobody 0 1", "error unknown control Nobody", nullptr},
      {"press AnNiu 12 1", "error index out of range 12", nullptr},
      {"pressat 10 x 1", "error bad number x", nullptr},
      {"jump", "error unknown verb jump", nullptr},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.line);
    QFile::remove(stateDump_);
    EXPECT_EQ(testkit::SendInput(seams.input, QByteArray(step.line) + '\n'),
              QByteArray(step.answer) + '\n');
    EXPECT_TRUE(QFile::exists(stateDump_)) << "the dump is written before the answer";
    if (step.chatText == nullptr) continue;
    const auto dump = WaitForStateDump(stateDump_);
    ASSERT_TRUE(dump);
    EXPECT_EQ(ControlEntry(*dump, "MainForm", "Chat")["text"].toString(),
              QString::fromUtf8(step.chatText));
  }
  EXPECT_TRUE(client.Running());
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

TEST_F(InputRun, WithoutTheVariableTheClientListensOnlyOnTheBus) {
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams());
  ASSERT_TRUE(WaitForStateDump(stateDump_));

  const QStringList listening = ListeningPaths(client.ProcessId());
  ASSERT_FALSE(listening.isEmpty()) << "the client's bus window";
  EXPECT_EQ(OffTheBus(listening), QStringList());
}

}  // namespace
}  // namespace e2e
