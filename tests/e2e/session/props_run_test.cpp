// The prop plug-in link as the whole program runs it against the fakes, with the fake plug-in in
// the program folder: its start on the player records, and the messages it queues for the client.
#include <QJsonArray>
#include <QRegularExpression>

#include "testkit/client/input_client.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::PlayerRecord;
constexpr std::uint16_t kUnhandled = 93;
const QString kRunningPlugin = QStringLiteral("answer Initdll true\nanswer GetBaoInfo false\n");

PlayerRecord Record(std::uint8_t seat, const char* nickname, const char* account) {
  PlayerRecord r;
  r.seat = seat;
  r.nickname = nickname;
  r.account = account;
  r.cash = 100;
  return r;
}
// The own record (the command line's account) and the record of Bob at seat code 2 (RelPos 1 with
// the own seat at code 4).
PlayerRecord Own() { return Record(testkit::kOwnRecordSeat, "me", "player01"); }
PlayerRecord Bob() { return Record(2, "bob", "bob02"); }
PlayerRecord Ann() { return Record(1, "ann", "ann01"); }

QJsonObject Control(const QJsonObject& dump, const char* name, int index = 0) {
  return ControlEntry(dump, "MainForm", name, index);
}

class PropsRun : public SessionRun {
 protected:
  // Logs in with the props switch `props`, the fake plug-in answering by `script`, and seats the
  // own account at code 4.
  void LogIn(const QString& script, const QString& props = QStringLiteral("1")) {
    ASSERT_TRUE(plugin_.Valid());
    ASSERT_TRUE(plugin_.WriteScript(script));
    StartWithPlugin(plugin_.AppPath(), props, timeScale_);
    if (HasFatalFailure()) return;
    server_.UseRollingToken(0x0100);
    Send(LoginReply(1));
    SendNames();
  }
  using SessionRun::Send;
  QJsonObject Send(const PlayerRecord& record) { return Send(testkit::PlayerRecordFrame(record)); }

  // The plug-in's member calls without its polling and the frames it is handed; the window id of
  // Initdll as "<window>".
  QStringList MemberCalls() const {
    QStringList calls = plugin_.Calls();
    calls.removeIf([](const QString& call) {
      return call.startsWith("CheckSendBuff") || call.startsWith("GetSendBuff") ||
             call.startsWith("Rec_MSG");
    });
    static const QRegularExpression window(QStringLiteral("^(Initdll .* \"DLL\") \\d+ "));
    for (QString& call : calls) call.replace(window, QStringLiteral("\\1 <window> "));
    return calls;
  }
  int State(const QJsonObject& dump) const {
    return At(dump, {"seating", "Prop_GameDllState"}).toInt(-99);
  }
  // A fresh dump once `holds` is true of it, sending a frame the client only passes on as long as
  // it is not.
  std::optional<QJsonObject> PollDump(const std::function<bool(const QJsonObject&)>& holds) {
    std::optional<QJsonObject> found;
    testkit::WaitUntil(
        [&] {
          const QJsonObject dump = Send(testkit::ServerFrame(kUnhandled));
          if (holds(dump)) found = dump;
          return found.has_value();
        },
        kWaitMs);
    return found;
  }

  testkit::FakeCarveshFolder plugin_;
  QString timeScale_ = QStringLiteral("10");
};

TEST_F(PropsRun, WithPropsOffThePluginIsNeverCreatedAndTheStoreButtonStays) {
  LogIn(kRunningPlugin, QStringLiteral("0"));
  if (HasFatalFailure()) return;
  Send(Own());
  const QJsonObject dump = Send(Bob());
  EXPECT_EQ(State(dump), -1);
  EXPECT_TRUE(plugin_.LogLines().isEmpty()) << plugin_.LogLines().join('\n').toStdString();
  EXPECT_TRUE(Control(dump, "Bank").value("visible").toBool());
  EXPECT_TRUE(client_.Running());
}

TEST_F(PropsRun, TheStoreButtonAndTheToolbarTellThePlugin) {
  inputPath_ = dir_.filePath(QStringLiteral("input"));
  LogIn(kRunningPlugin);
  if (HasFatalFailure()) return;
  Send(Own());
  ASSERT_TRUE(testkit::WaitUntil([&] { return plugin_.Calls().contains("GetBaoInfo"); }, kWaitMs));
  ASSERT_EQ(testkit::SendInput(inputPath_, "press Bank 0 1\n"), QByteArray("ok\n"));
  ASSERT_EQ(testkit::SendInput(inputPath_, "press AnNiu 3 1\n"), QByteArray("ok\n"));
  EXPECT_EQ(plugin_.Calls().filter("setbankstate"),
            (QStringList{"setbankstate 0", "setbankstate 2"}));
}

class PropsStartRun : public PropsRun,
                      public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(PropsStartRun, TheStartHandsOverTheCredentialAndScaleThenRegistersEachPlayer) {
  screen_ = QString::fromLatin1(GetParam().first);
  LogIn(QStringLiteral("expect-credential ticket-0123456789\n") + kRunningPlugin);
  if (HasFatalFailure()) return;
  Send(Own());
  Send(Bob());
  const QJsonObject dump = Send(Ann());
  const QStringList expected{
      QStringLiteral("Initdll \"player01\" credential=match \"DLL\" <window> \"newvnp\" %1 0")
          .arg(GetParam().second),
      "GetBaoInfo",
      "SetUserinfo \"me\" \"player01\" 4 0 false 0 \"\" \"m1\"",
      "rec_state 2 true 0",
      "SetUserinfo \"bob\" \"bob02\" 2 1 false 0 \"\" \"m1\"",
      "rec_state 2 true 1",
      "SetUserinfo \"ann\" \"ann01\" 1 2 false 0 \"\" \"m1\"",
      "rec_state 2 true 2"};
  EXPECT_EQ(MemberCalls().join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_EQ(State(dump), 1);
  EXPECT_FALSE(Control(dump, "Tou", 1).value("visible").toBool()) << "the plug-in draws it";
}

INSTANTIATE_TEST_SUITE_P(Screens, PropsStartRun,
                         ::testing::Values(std::pair{"1024x768", 1}, std::pair{"800x600", 2}),
                         [](const auto& test) { return std::to_string(test.param.second); });

// A refusal of Initdll releases the object; a library that cannot be created keeps the state:
// either way the next record starts the plug-in. {script, what the fake logs, Initdll calls}
struct Refusal {
  const char* script;
  const char* logged;
  int initdllCalls;
};

class PropsRefusalRun : public PropsRun, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PropsRefusalRun, ARefusedStartIsTriedAgainAtTheNextRecord) {
  LogIn(QString::fromLatin1(GetParam().script));
  if (HasFatalFailure()) return;
  QJsonObject dump = Send(Own());
  EXPECT_EQ(State(dump), 0);
  EXPECT_TRUE(plugin_.LogLines().contains(QString::fromLatin1(GetParam().logged)));
  ASSERT_TRUE(plugin_.WriteScript(kRunningPlugin));
  dump = Send(Bob());
  EXPECT_EQ(State(dump), 1);
  EXPECT_EQ(plugin_.Calls().filter(QRegularExpression("^Initdll")).size(), GetParam().initdllCalls);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PropsRefusalRun,
                         ::testing::Values(Refusal{"answer Initdll false\n", "destroy", 2},
                                           Refusal{"create-fail\n", "create refused", 1}),
                         [](const auto& test) { return test.index == 0 ? "Initdll" : "Library"; });

// Ten messages of every kind, the malformed among them, queued while the plug-in was refused once
// so that the seats are known when they are fetched.
TEST_F(PropsRun, QueuedMessagesAreFetchedInOnePollAndCarriedOutByKind) {
  timeScale_ = QStringLiteral("1");
  QByteArray frame(272, '\0');
  frame[3] = static_cast<char>(testkit::kPropCommand);
  frame[100] = static_cast<char>(0xAB);
  const QString messages =
      kRunningPlugin + QStringLiteral(
                           "message 0 text=欢迎使用道具\n"
                           "message 1 layout=10,20,30 text=three\n"
                           "message 1 layout=300,40,100,200 style=0,40000,0,-5,7 text=odd\n"
                           "message 3 text=0\n"
                           "message 3 text=4\n"
                           "message 3 text=1\n"
                           "message 4 text=113\n"
                           "message 5 text=abc\n"
                           "message 2 frame=%1\n"
                           "message 1 layout=200,50,400,300 style=50,20,18,255,2 text=timed\n")
                           .arg(QString::fromLatin1(frame.toHex()));
  LogIn(QStringLiteral("answer Initdll false\n"));
  if (HasFatalFailure()) return;
  Send(Own());
  ASSERT_TRUE(plugin_.WriteScript(messages));
  Send(Bob());
  const auto token = server_.LastToken();

  const auto shown = PollDump([](const QJsonObject& d) {
    return Control(d, "LbProp").value("caption").toString() == "timed";
  });
  ASSERT_TRUE(shown);
  const QJsonObject label = Control(*shown, "LbProp");
  EXPECT_TRUE(label.value("visible").toBool());
  EXPECT_EQ(label.value("left").toDouble(), 400);
  EXPECT_EQ(label.value("width").toDouble(), 200);
  EXPECT_EQ(label.value("FontSize").toDouble(), 18);
  EXPECT_EQ(label.value("Alignment").toInt(), 2);
  EXPECT_TRUE(ControlEntry(*shown, "Talk", "Text1", 0)
                  .value("lines")
                  .toArray()
                  .contains(QStringLiteral(" 欢迎使用道具")));
  EXPECT_EQ(At(*shown, {"chat", "whisperSeat"}).toInt(), 2) << "kind 3 with 1: Bob's seat";
  EXPECT_TRUE(At(*shown, {"Information", "visible"}).toBool()) << "kind 5 with abc: the own card";

  const QStringList calls = plugin_.Calls();
  const qsizetype first = calls.indexOf(QRegularExpression("GetSendBuff .*"));
  ASSERT_GT(first, 0);
  EXPECT_EQ(calls.at(first - 1), "CheckSendBuff");
  EXPECT_EQ(calls.mid(first, 11).join('\n').toStdString(),
            (QStringList(10, "GetSendBuff kind=-1") << "CheckSendBuff").join('\n').toStdString());

  const auto sent = FramesOf(testkit::kPropCommand);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().frame.At(100), 0xAB);
  EXPECT_EQ(sent.front().frame.At(260), token[0]);
  EXPECT_EQ(sent.front().frame.At(261), token[1]);

  const auto hidden = PollDump(
      [](const QJsonObject& d) { return !Control(d, "LbProp").value("visible").toBool(); });
  ASSERT_TRUE(hidden) << "hidden after 20 ticks";
  EXPECT_EQ(Control(*hidden, "LbProp").value("caption").toString(), QString());
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
