// The login as the whole program does it: the lobby told before the login frame, the frame's bytes,
// what LoginOk sets and shows, and the refusals and the failed reconnect that end the program.
#include <QByteArray>
#include <QJsonArray>
#include <algorithm>

#include "platform/vb/exit_code.h"
#include "testkit/server/wait_until.h"
#include "testkit/web/page_server.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::GM_CONNECTED;
using testkit::GM_NOTLOGGEDIN;
using testkit::WM_SYSCOMMAND;

// The login frame of GoodLine: command 18, byte 14 = 1, the account at 16, the credential at 32.
QByteArray ExpectedLoginFrame() {
  QByteArray frame(testkit::kFrameSize, '\0');
  frame[3] = 18;
  frame[14] = 1;
  frame.replace(16, 8, "player01");
  frame.replace(32, 17, "ticket-0123456789");
  return frame;
}

using LoginRun = SessionRun;

TEST_F(LoginRun, LobbyHearsNotLoggedInOnceAndTheLoginFrameIsExact) {
  StartClient();
  const auto login = server_.WaitForCommand(testkit::kLoginCommand, kStartTimeoutMs);
  ASSERT_TRUE(login);
  // Posted right before the frame went out; the lobby's thread records it in a moment.
  ASSERT_TRUE(lobby_->WaitForMessage(GM_NOTLOGGEDIN, kWaitMs));
  testkit::RunEventsFor(300);
  const auto posts = LobbyPostsFrom(0);
  EXPECT_EQ(std::count(posts.begin(), posts.end(), GM_NOTLOGGEDIN), 1);
  EXPECT_EQ(std::count(posts.begin(), posts.end(), GM_CONNECTED), 0);
  // Compared whole, never printed: the frame holds the credential.
  EXPECT_TRUE(login->frame.bytes == ExpectedLoginFrame());
  EXPECT_EQ(server_.Frames().size(), 1u);
  EXPECT_EQ(login->connection, 1);
}

TEST_F(LoginRun, LoginOkSetsTheRoomsRulesTickerAndPage) {
  testkit::PageServer page{{{"/table", "<p>ok\n"}}};
  ASSERT_TRUE(page.Listening());
  // The real web panel under the address sanitizer.
  qputenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0:new_delete_type_mismatch=0");
  StartClient();
  ASSERT_TRUE(WaitForLogin());
  const std::size_t lobbyBefore = LobbyCount();
  const QString url = page.Address(QStringLiteral("/table"));
  server_.SendFrame(LoginReply(1, 3, 2, 0x25).Bytes(16, url.toLatin1()));

  const auto dump = WaitForSession(QStringLiteral("loggedIn"), -1);
  ASSERT_TRUE(dump);
  EXPECT_TRUE(lobby_->WaitForMessage(GM_CONNECTED, kWaitMs, lobbyBefore));
  EXPECT_EQ(At(*dump, {"session", "turnSeconds"}).toInt(), 10);
  EXPECT_EQ(At(*dump, {"session", "localOpMode"}).toInt(), -1);
  EXPECT_EQ(At(*dump, {"session", "wideBaseScore"}).toInt(), -1);
  EXPECT_EQ(At(*dump, {"session", "timeoutLimit"}).toInt(), 2);
  EXPECT_EQ(At(*dump, {"session", "g_bCanRecon"}).toInt(), -1);
  EXPECT_EQ(At(*dump, {"session", "connecting"}).toInt(), 0);
  EXPECT_EQ(At(*dump, {"session", "gameAdUrl"}).toString(), url + ".gamead");
  EXPECT_TRUE(At(*dump, {"tick", "TimerKeepAlive"}).toBool());
  EXPECT_TRUE(At(*dump, {"tick", "linkWatch"}).toBool());
  EXPECT_EQ(TickerLines(*dump),
            (QStringList{"连接服务器成功！", "欢迎进入Morvast麻将 www.morvast.com"}));
  for (int line = 0; line <= 1; ++line) {
    const QJsonObject ticker = ControlEntry(*dump, "MainForm", "Sysmsg", line);
    EXPECT_EQ(ticker.value("height").toDouble(), 13) << line;
    EXPECT_EQ(ticker.value("rows").toInt(), 1) << line;
    EXPECT_FALSE(ticker.value("scrollBar").toBool(true)) << line;
  }
  EXPECT_TRUE(ControlEntry(*dump, "MainForm", "WebBrowser1").value("visible").toBool());
  // The panel asks the page server for the address it was given.
  EXPECT_TRUE(testkit::WaitUntil([&] { return page.Requests().contains("GET /table HTTP/1.1"); },
                                 kStartTimeoutMs))
      << page.Requests().join('\n').toStdString();
  EXPECT_TRUE(client_.Running());
}

TEST_F(LoginRun, RoomByteEightTwoSetsOnlyTheWideBaseScore) {
  StartClient();
  ASSERT_TRUE(WaitForLogin());
  server_.SendFrame(LoginReply(1, 2, 0, 0x10));
  const auto dump = WaitForSession(QStringLiteral("loggedIn"), -1);
  ASSERT_TRUE(dump);
  EXPECT_EQ(At(*dump, {"session", "localOpMode"}).toInt(), 0);
  EXPECT_EQ(At(*dump, {"session", "wideBaseScore"}).toInt(), -1);
  EXPECT_EQ(At(*dump, {"session", "turnSeconds"}).toInt(), 0);
  EXPECT_FALSE(ControlEntry(*dump, "MainForm", "WebBrowser1").value("visible").toBool());
  EXPECT_EQ(At(*dump, {"session", "gameAdUrl"}).toString(), QString());
}

// Replies that end the session: the lobby's messages after the login frame, the boxes shown and
// the exit code.
struct EndCase {
  const char* name;
  std::uint16_t command;
  std::uint8_t kind;  // byte 15
  bool loginFirst;    // LoginOk before the reply
  std::vector<std::uint32_t> lobbyAfter;
  QStringList boxes;
  vb::ExitCode exit;
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

const EndCase kEndCases[] = {
    {"RefusedKind0", 18, 0, false, {GM_NOTLOGGEDIN, WM_SYSCOMMAND}, {}, vb::ExitCode::LoginRefused},
    {"StartFailKind2",
     18,
     2,
     false,
     {GM_NOTLOGGEDIN, WM_SYSCOMMAND},
     {},
     vb::ExitCode::LoginRefused},
    {"RefusedKind3", 18, 3, false, {GM_NOTLOGGEDIN, WM_SYSCOMMAND}, {}, vb::ExitCode::LoginRefused},
    {"ReconnectFailed",
     29,
     2,
     true,
     {WM_SYSCOMMAND},
     {"Morvast\t重连服务器失败，退出后请重新入座！"},
     vb::ExitCode::ReconnectFailed},
};

class SessionEndRun : public SessionRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SessionEndRun, TellsLobbyRestoresItAndExits) {
  const EndCase& c = GetParam();
  StartClient();
  ASSERT_TRUE(WaitForLogin());
  if (c.loginFirst) {
    server_.SendFrame(LoginReply(1));
    ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
  }
  ASSERT_TRUE(lobby_->WaitForMessage(c.loginFirst ? GM_CONNECTED : GM_NOTLOGGEDIN, kWaitMs));
  const std::size_t from = LobbyCount();
  server_.SendFrame(testkit::ServerFrame(c.command).Word(3, c.kind));

  EXPECT_EQ(client_.WaitForExit(kExitTimeoutMs), static_cast<int>(c.exit));
  EXPECT_EQ(LobbyPostsFrom(from), c.lobbyAfter);
  EXPECT_EQ(RestoresOf(*lobby_), 2);
  QStringList boxes = MessageBoxes();
  // The application's own title is not fixed: compare the texts.
  for (QString& box : boxes) box = box.section('\t', 1);
  QStringList expected = c.boxes;
  for (QString& box : expected) box = box.section('\t', 1);
  EXPECT_EQ(boxes, expected);
}

INSTANTIATE_TEST_SUITE_P(Replies, SessionEndRun, ::testing::ValuesIn(kEndCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
