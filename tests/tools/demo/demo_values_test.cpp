// The demo programs refuse a bad value on their command lines at once: exit 2, the value and its
// fault named in one line on stderr (after the usage line for a malformed command), nothing
// started. A good line goes on past the checks; a lobby whose client cannot reach the table says
// so and ends.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "testkit/server/refused_port.h"

namespace {

// Runs the demo programs as child processes and judges them by exit code and output. RunTool
// starts a program in an environment pointed at a temporary folder, waits for its end and returns
// the code with the cleaned stderr lines. The table of refusals feeds one parameterized test that
// compares those lines whole. Three further tests cover accepted values: a server that keeps
// running and is killed, a lobby whose client cannot be started, and a lobby whose client finds no
// table. Exit code 2 stands for a refused value, 1 for a failure after the checks.
constexpr int kRefusalMs = 5000;
// Far longer than a refusal gets, since here the lobby really starts the client and has to learn
// that its connection failed.
constexpr int kUnreachableMs = 60000;

struct ToolRun {
  // Stays -1 when the program did not start or did not end in time, which matches neither of the
  // codes the tests expect, 1 and 2.
  int code = -1;
  QStringList lines;  // stderr
};

// Blocks until the program ends or the timeout passes. The caller owns the folder and must keep it
// alive for the whole run, as the child's paths point into it.
ToolRun RunTool(const QString& program, const QStringList& args, const QTemporaryDir& dir,
                int timeoutMs = kRefusalMs) {
  QProcess process;
  // Starts from the system's environment so that the child still finds its libraries and display
  // settings; the three variables below replace values the user may have set, keeping the run
  // inside the temporary folder.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MORVAST_BUS_DIR"), dir.filePath(QStringLiteral("bus")));
  env.insert(QStringLiteral("MORVAST_STATE_DUMP"), dir.filePath(QStringLiteral("state.json")));
  env.insert(QStringLiteral("MORVAST_APP_PATH"), dir.filePath(QStringLiteral("table")));
  process.setProcessEnvironment(env);
  process.start(program, args);
  // Also false when the program could not be started. The second wait, after the kill, lets the
  // process end before its QProcess is destroyed.
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(u'\n');
  // The newline that ends the last line leaves an empty piece after the split: "a\n" gives "a" and
  // "". Without this no exact comparison of the lines could hold.
  lines.removeAll(QString());
  // Qt's own notes of the test environment are no part of the tool's answer.
  lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("QStandard")); });
  return {process.exitCode(), lines};
}

struct RefusalCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* program;
  QStringList args;
  QStringList lines;  // the whole of stderr
};

// GoogleTest finds this by argument lookup and prints the case's name with a failure instead of
// the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

// The usage texts and kNotDotted must stay above kRefusals: they are built at run time in the
// order of definition, and the table copies them.
const QString kServerUsage = QStringLiteral(
    "usage: demo_server [--people] [--listen ADDRESS] [--local-model] [--seed N] [--hands N] "
    "[--ready-wait SECONDS] [port]");
const QString kLobbyUsage = QStringLiteral(
    "usage: demo_lobby <path of morvast> [--name NICK] [--server HOST:PORT] [server port]");
const QString kShotsUsage = QStringLiteral(
    "usage: demo_shots [--declare-wins] <state dump> <input socket> <folder> <hands> [wait]");
const QString kNotDotted =
    QStringLiteral("not a dotted IPv4 address (four numbers 0 to 255, such as 127.0.0.1)");

// Several values lie just past a limit: 65536 for a port, 3601 for the ready wait, 17 characters
// for a name, -1 and 0 where the least is 0 and 1. The server's own port may be 0, the lobby's
// ports start at 1. "47x" and "5s" show that a number with a tail is refused, not cut short. The
// unmade folder relies on /proc, where no directory can be created.
const RefusalCase kRefusals[] = {
    {"ServerPortTooHigh",
     MORVAST_DEMO_SERVER,
     {"99999"},
     {"demo_server: port 99999: give a port 0 to 65535"}},
    {"ServerPortNotANumber",
     MORVAST_DEMO_SERVER,
     {"47x"},
     {"demo_server: port 47x: give a port 0 to 65535"}},
    {"ServerListenOutOfRange",
     MORVAST_DEMO_SERVER,
     {"--people", "--listen", "999.0.0.1"},
     {"demo_server: --listen 999.0.0.1: " + kNotDotted}},
    {"ServerListenHostName",
     MORVAST_DEMO_SERVER,
     {"--listen", "localhost"},
     {"demo_server: --listen localhost: a host name; give a dotted IPv4 address such as "
      "127.0.0.1"}},
    {"ServerListenThreeNumbers",
     MORVAST_DEMO_SERVER,
     {"--listen", "10.0.1"},
     {"demo_server: --listen 10.0.1: " + kNotDotted}},
    {"ServerListenLeadingZero",
     MORVAST_DEMO_SERVER,
     {"--listen", "127.0.0.01"},
     {"demo_server: --listen 127.0.0.01: " + kNotDotted}},
    {"ServerListenIpv6",
     MORVAST_DEMO_SERVER,
     {"--listen", "::1"},
     {"demo_server: --listen ::1: " + kNotDotted}},
    {"ServerSeedNotANumber",
     MORVAST_DEMO_SERVER,
     {"--seed", "x"},
     {"demo_server: --seed x: give a whole number 0 to 18446744073709550"}},
    {"ServerHandsNegative",
     MORVAST_DEMO_SERVER,
     {"--hands", "-1"},
     {"demo_server: --hands -1: give a whole number 0 to 1000000"}},
    {"ServerReadyWaitTooLong",
     MORVAST_DEMO_SERVER,
     {"--ready-wait", "3601"},
     {"demo_server: --ready-wait 3601: give a whole number 0 to 3600"}},
    {"ServerOptionWithoutValue",
     MORVAST_DEMO_SERVER,
     {"--hands"},
     {kServerUsage, "demo_server: --hands needs a value"}},
    {"ServerUnknownOption",
     MORVAST_DEMO_SERVER,
     {"--host"},
     {kServerUsage, "demo_server: unknown option --host"}},
    {"ServerSecondPort",
     MORVAST_DEMO_SERVER,
     {"47400", "47401"},
     {kServerUsage, "demo_server: port 47401: the port is given once"}},
    {"LobbyNameWithDollar",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--name", "a$b"},
     {"demo_lobby: --name a$b: a nickname holds no \"$\" (it ends each field of the client's "
      "line)"}},
    {"LobbyNameOf17",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--name", "abcdefghijklmnopq"},
     {"demo_lobby: --name abcdefghijklmnopq: 17 characters; a nickname has at most 16"}},
    {"LobbyChineseName",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--name", "玩家"},
     {"demo_lobby: --name 玩家: a nickname is single-byte (ASCII) characters only"}},
    {"LobbyEmptyName",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--name", ""},
     {"demo_lobby: --name : give a nickname of 1 to 16 single-byte characters"}},
    {"LobbyServerPortNotAPort",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--server", "127.0.0.1:notaport"},
     {"demo_lobby: --server 127.0.0.1:notaport: give a port 1 to 65535 after the \":\""}},
    {"LobbyServerPortZero",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--server", "127.0.0.1:0"},
     {"demo_lobby: --server 127.0.0.1:0: give a port 1 to 65535 after the \":\""}},
    {"LobbyServerWithoutPort",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--server", "127.0.0.1"},
     {"demo_lobby: --server 127.0.0.1: give HOST:PORT"}},
    {"LobbyServerOutOfRange",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--server", "999.0.0.1:47400"},
     {"demo_lobby: --server 999.0.0.1:47400: " + kNotDotted}},
    {"LobbyServerNeitherAddressNorName",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--server", "a$b:47400"},
     {"demo_lobby: --server a$b:47400: neither a dotted IPv4 address such as 127.0.0.1 nor a host "
      "name"}},
    {"LobbyPortTooHigh",
     MORVAST_DEMO_LOBBY,
     {"morvast", "65536"},
     {"demo_lobby: server port 65536: give a port 1 to 65535"}},
    {"LobbyWithoutClient",
     MORVAST_DEMO_LOBBY,
     {},
     {kLobbyUsage, "demo_lobby: give the path of morvast"}},
    {"LobbyUnknownOption",
     MORVAST_DEMO_LOBBY,
     {"morvast", "--join", "127.0.0.1:47400"},
     {kLobbyUsage, "demo_lobby: unknown option --join"}},
    {"ShotsNoHands",
     MORVAST_DEMO_SHOTS,
     {"state.json", "input", "shots", "0"},
     {"demo_shots: hands 0: give a whole number 1 to 1000000"}},
    {"ShotsWaitNotANumber",
     MORVAST_DEMO_SHOTS,
     {"state.json", "input", "shots", "3", "5s"},
     {"demo_shots: wait 5s: give a whole number 1 to 86400 (seconds)"}},
    {"ShotsFolderUnmade",
     MORVAST_DEMO_SHOTS,
     {"state.json", "input", "/proc/no/shots", "3"},
     {"demo_shots: folder /proc/no/shots: cannot make it"}},
    {"ShotsTooFewValues",
     MORVAST_DEMO_SHOTS,
     {"state.json", "input"},
     {kShotsUsage, "demo_shots: give the state dump, the input socket, the folder and the hands"}},
};

class DemoValues : public ::testing::TestWithParam<RefusalCase> {
 protected:
  // Each case gets a fixture of its own and so a fresh folder, removed when the case ends.
  QTemporaryDir dir_;
};

TEST_P(DemoValues, RefusesTheValueInOneLine) {
  const RefusalCase& c = GetParam();
  ASSERT_TRUE(dir_.isValid());
  const ToolRun run = RunTool(QString::fromUtf8(c.program), c.args, dir_);
  EXPECT_EQ(run.code, 2);
  // Compares the whole list, so an extra line, a missing usage line or another order fails too.
  EXPECT_EQ(run.lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Refusals, DemoValues, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

// Takes values at the edge of what is allowed: 0 hands, a ready wait of 3600, port 0, and a seed
// with leading zeros. RunTool does not fit here, because it waits for an end and a listening
// server has none.
TEST(DemoServerValues, GoodValuesPassTheChecksAndTheTableListens) {
  QProcess server;
  server.start(MORVAST_DEMO_SERVER, {"--people", "--listen", "127.0.0.1", "--seed", "007",
                                     "--hands", "0", "--ready-wait", "3600", "0"});
  // The first output is the sign that the checks are passed. If none comes, stderr tells which
  // value was refused.
  ASSERT_TRUE(server.waitForReadyRead(kRefusalMs)) << server.readAllStandardError().toStdString();
  // The text is compared only up to the colon, as the port after it is not known beforehand when 0
  // is given.
  EXPECT_TRUE(server.readAllStandardOutput().startsWith(
      "demo_server: the people's table listens on 127.0.0.1:"));
  server.kill();
  server.waitForFinished();
}

// The name has exactly 16 characters, the most allowed, and the server is a host name with digits,
// a hyphen and a dot. The client's path lies in a new, empty folder, so the start fails: code 1
// with this single line proves that no value was refused before it.
TEST(DemoLobbyValues, GoodValuesPassTheChecks) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const ToolRun run = RunTool(MORVAST_DEMO_LOBBY,
                              {dir.filePath("no-client"), "--name", "abcdefghijklmno!", "--server",
                               "table-1.example:47400", "47401"},
                              dir);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.lines, QStringList{"demo_lobby: cannot start the client"});
}

TEST(DemoLobbyValues, ATableThatCannotBeReachedEndsTheLobby) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Must live until the lobby has ended, since the port it supplies is the one the client is sent
  // to.
  const testkit::RefusedPort refused;
  ASSERT_TRUE(refused.Ready());
  const QString server = QStringLiteral("127.0.0.1:%1").arg(refused.Port());
  const ToolRun run =
      RunTool(MORVAST_DEMO_LOBBY, {MORVAST_CLIENT_BINARY, "--server", server}, dir, kUnreachableMs);
  EXPECT_EQ(run.code, 1);
  // Asks for one whole line among others, unlike the refusals, because the running client may
  // write to stderr as well.
  EXPECT_TRUE(run.lines.contains("demo_lobby: the client cannot reach the table at " + server))
      << run.lines.join('\n').toStdString();
}

}  // namespace
