// The lobby's command line as the binary reads it: lines that start, lines that fail start-up, the
// empty line, the custom-lobby switch and a proxy type that connects nowhere.
#include <QJsonArray>
#include <functional>

#include "platform/vb/exit_code.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"

namespace e2e {
namespace {

int Code(vb::ExitCode code) { return static_cast<int>(code); }

// StartsWithoutServer is for a line that names a fixed port rather than the fake server's: the
// client must start, but the test asks nothing about a connection.
enum class Outcome { Connects, StartsWithoutServer, FailsStartup };

struct LineCase {
  const char* name;
  std::function<QString(StartLine)> text;  // the line from a good one (fields 12 and 13 empty)
  Outcome outcome;
  const char* reason = "";  // a failed start-up's line on stderr, after "morvast: exit 4: "
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

// `line` is a copy, so the caller's stays as it was. Numbers run from 1 to 15; any other makes
// Field throw std::out_of_range.
QString WithField(StartLine line, int number, const QString& value) {
  line.Field(number) = value;
  return line.Text();
}

// The proxy port counts only with a proxy: with type 0 in field 6 even "-1" in field 8 is
// accepted, while type 5 makes "0" there fail. FourteenFields keeps sections 0 to 13, which drops
// the "$" after the fourteenth, and puts one back, so the line ends well and is only a field
// short; NoFinalDollar keeps all fifteen fields and loses just the last "$".
const LineCase kLineCases[] = {
    {"FifteenFields", [](StartLine l) { return l.Text(); }, Outcome::Connects},
    {"TextAfterFifteenthIgnored", [](StartLine l) { return l.Text() + "more$text$"; },
     Outcome::Connects},
    {"BlanksAroundTrimmed", [](StartLine l) { return "  " + l.Text() + "  "; }, Outcome::Connects},
    {"ProxyPort40000", [](StartLine l) { return WithField(l, 8, "40000"); }, Outcome::Connects},
    {"UnusedProxyPortZero", [](StartLine l) { return WithField(l, 8, "0"); }, Outcome::Connects},
    {"UnusedProxyPortMinusOne", [](StartLine l) { return WithField(l, 8, "-1"); },
     Outcome::Connects},
    {"UnusedProxyPort65535", [](StartLine l) { return WithField(l, 8, "65535"); },
     Outcome::Connects},
    {"SocksProxyPortZero",
     [](StartLine l) {
       l.Field(6) = "5";
       return WithField(l, 8, "0");
     },
     Outcome::FailsStartup, "the lobby's command line: field 8 (proxy port) is out of range"},
    {"ServerPort40000", [](StartLine l) { return WithField(l, 4, "40000"); },
     Outcome::StartsWithoutServer},
    {"NoFinalDollar", [](StartLine l) { return l.Text().chopped(1); }, Outcome::FailsStartup,
     "the lobby's command line does not end with \"$\""},
    {"FourteenFields", [](StartLine l) { return l.Text().section('$', 0, 13) + '$'; },
     Outcome::FailsStartup, "the lobby's command line has fewer than fifteen fields"},
    {"EmptyField14", [](StartLine l) { return WithField(l, 14, ""); }, Outcome::FailsStartup,
     "the lobby's command line: field 14 (props switch) is not a number"},
    {"EmptyField15", [](StartLine l) { return WithField(l, 15, ""); }, Outcome::FailsStartup,
     "the lobby's command line: field 15 (prop argument) is not a number"},
    {"Credential241", [](StartLine l) { return WithField(l, 2, QString(241, 'k')); },
     Outcome::FailsStartup, "the lobby's command line: field 2 (credential) is too long"},
    {"NonAsciiName", [](StartLine l) { return WithField(l, 1, "玩家"); }, Outcome::FailsStartup,
     "the lobby's command line: field 1 (account) holds a character that is not single-byte "
     "(ASCII)"},
    {"Port70000", [](StartLine l) { return WithField(l, 4, "70000"); }, Outcome::FailsStartup,
     "the lobby's command line: field 4 (server port) is out of range"},
    {"ProxyTypeNotANumber", [](StartLine l) { return WithField(l, 6, "x"); }, Outcome::FailsStartup,
     "the lobby's command line: field 6 (proxy type) is not a number"},
};

class CommandLineRun : public ClientRun, public ::testing::WithParamInterface<LineCase> {};

// Each outcome has its own proof: a start leaves a state dump, no message box and a running
// client; a failure leaves its exit code, one box, one restore message to the lobby and no
// connection.
TEST_P(CommandLineRun, StartsOrFailsWithOneMessage) {
  const LineCase& c = GetParam();
  // Started before the client, so that it is there to receive what start-up sends.
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, c.text(GoodLine(server_.Port())), Seams());
  if (c.outcome != Outcome::FailsStartup) {
    EXPECT_TRUE(WaitForStateDump(stateDump_));
    if (c.outcome == Outcome::Connects) {
      EXPECT_TRUE(server_.WaitForConnection(1, kStartTimeoutMs));
    }
    EXPECT_TRUE(MessageBoxes().isEmpty());
    EXPECT_TRUE(client.Running());
    return;
  }
  EXPECT_EQ(client.WaitForExit(kExitTimeoutMs), Code(vb::ExitCode::StartupFailure));
  // The part before the tab is the box's title, empty here.
  EXPECT_EQ(MessageBoxes(), QStringList{QStringLiteral("\t游戏启动失败！")});
  EXPECT_EQ(RestoresOf(*lobby), 1);
  EXPECT_EQ(server_.ConnectionCount(), 0);
  // The output is split and compared by whole lines, so `reason` must be the full text, while
  // other lines on stderr do no harm.
  EXPECT_TRUE(QString::fromUtf8(client.ErrorOutput())
                  .split(u'\n')
                  .contains(QStringLiteral("morvast: exit 4: ") + QString::fromUtf8(c.reason)))
      << client.ErrorOutput().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineRun, ::testing::ValuesIn(kLineCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ClientRun, EmptyLineWarnsAndLeavesLobbyAlone) {
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  // Not the fixture's Start, which would pass one argument even for an empty line.
  ASSERT_TRUE(client.Start(QStringList{}, Seams()));
  EXPECT_EQ(client.WaitForExit(kExitTimeoutMs), Code(vb::ExitCode::NotFromLobby));
  EXPECT_EQ(MessageBoxes(), QStringList{QStringLiteral("警告\t本游戏需从游戏大厅中启动！")});
  // That nothing arrives can't be waited for, so late messages get 200 ms to show up before the
  // check.
  testkit::RunEventsFor(200);
  EXPECT_TRUE(lobby->Messages().empty());
}

struct LobbyModeCase {
  const char* name;
  const char* field11;
  bool custom;
};

void PrintTo(const LobbyModeCase& c, std::ostream* out) { *out << c.name; }

// "01" and "1.0" select the custom lobby just as "1" does, so the field goes by its numeric value,
// not its spelling. An empty field or plain text leaves the switch off and doesn't fail start-up.
const LobbyModeCase kLobbyModeCases[] = {
    {"One", "1", true},  {"LeadingZero", "01", true}, {"Fraction", "1.0", true},
    {"Two", "2", false}, {"Empty", "", false},        {"Text", "abc", false},
};

class LobbyModeRun : public ClientRun, public ::testing::WithParamInterface<LobbyModeCase> {};

// Fields 12 and 13 are filled in every case, so field 11 alone decides whether they count. The
// fake lobby runs only under the caption the client should look for, and the single restore
// message shows that the client found it.
TEST_P(LobbyModeRun, Field11SelectsCustomLobby) {
  const LobbyModeCase& c = GetParam();
  const QString customLobby = QStringLiteral("自建大厅");
  const QString gameCaption = QStringLiteral("自建麻将");
  auto lobby = StartLobby(c.custom ? customLobby : kDefaultLobby);
  StartLine line = GoodLine(server_.Port());
  line.Field(11) = QString::fromUtf8(c.field11);
  line.Field(12) = customLobby;
  line.Field(13) = gameCaption;
  testkit::ClientProcess client(ClientBinary());
  Start(client, line.Text(), Seams());

  const auto dump = WaitForStateDump(stateDump_);
  ASSERT_TRUE(dump);
  EXPECT_EQ(At(*dump, {"MainForm", "caption"}).toString(),
            c.custom ? gameCaption : QStringLiteral("wexolin"));
  // The dump gives a flag that is on as -1, the value of Visual Basic's True.
  EXPECT_EQ(At(*dump, {"startup", "commandLine", "customLobbyOn"}).toInt(), c.custom ? -1 : 0);
  EXPECT_EQ(RestoresOf(*lobby), 1);
}

INSTANTIATE_TEST_SUITE_P(Field11, LobbyModeRun, ::testing::ValuesIn(kLobbyModeCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Type 3 is unknown; type 5 (SOCKS5) connects nowhere until the proxy exchange exists.
class ProxyTypeRun : public ClientRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProxyTypeRun, ShowsConnectingAndConnectsNowhere) {
  auto lobby = StartLobby();
  StartLine line = GoodLine(server_.Port());
  line.Field(6) = QString::fromLatin1(GetParam());
  testkit::ClientProcess client(ClientBinary());
  Start(client, line.Text(), Seams());

  const auto dump = WaitForStateDump(stateDump_);
  ASSERT_TRUE(dump);
  // Compares the whole list, so a second line after the connecting one would fail the test.
  EXPECT_EQ(ControlEntry(*dump, "MainForm", "Sysmsg", 0).value("lines").toArray(),
            QJsonArray{QStringLiteral("正在连接服务器...")});
  // A second of events gives an unwanted connection time to reach the fake server, and the last
  // check shows that the client outlived the wait.
  testkit::RunEventsFor(1000);
  EXPECT_EQ(server_.ConnectionCount(), 0);
  EXPECT_TRUE(client.Running());
}

INSTANTIATE_TEST_SUITE_P(ProxyTypes, ProxyTypeRun, ::testing::Values("3", "5"),
                         [](const auto& test) { return "Type" + std::string(test.param); });

}  // namespace
}  // namespace e2e
