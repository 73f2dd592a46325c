// Commands without a handler go to the prop plug-in byte for byte while it runs and are dropped
// while it does not; the fake plug-in in the program folder logs what it gets.
#include <QJsonArray>
#include <QRegularExpression>

#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

const std::uint16_t kUnhandled[] = {0, 44, 45, 93, 255};

// A frame per unhandled command, each with bytes that tell it apart.
std::vector<QByteArray> UnhandledFrames() {
  std::vector<QByteArray> frames;
  for (std::uint16_t command : kUnhandled) {
    frames.push_back(testkit::ServerFrame(command)
                         .Seat(2)
                         .Word(0, 0x0408)
                         .Byte(16, static_cast<std::uint8_t>(command ^ 0x5A))
                         .Byte(200, 0xFF)
                         .Token(0x12, static_cast<std::uint8_t>(command))
                         .Encode());
  }
  return frames;
}

QStringList RecMsgLines(const testkit::FakeCarveshFolder& plugin) {
  QStringList lines;
  for (const QString& call : plugin.Calls()) {
    if (call.startsWith("Rec_MSG ")) lines.append(call.mid(8));
  }
  return lines;
}

class PluginRouteRun : public SessionRun {
 protected:
  // Logs in with the props switch `props` and the fake in the program folder, then hands over a
  // player record of another seat, which starts the plug-in when the switch is 1.
  void LogInWithPlugin(const QString& props) {
    ASSERT_TRUE(plugin_.Valid());
    ASSERT_TRUE(plugin_.WriteScript("answer Initdll true\nanswer GetBaoInfo false\n"));
    StartWithPlugin(plugin_.AppPath(), props);
    if (HasFatalFailure()) return;
    server_.SendFrame(LoginReply(1));
    ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
    server_.SendFrame(testkit::ServerFrame(testkit::kUserInfoCommand).Seat(2));
  }
  void SendUnhandled() {
    for (const QByteArray& frame : UnhandledFrames()) server_.SendBytes(frame);
  }

  QStringList InitdllCalls() const {
    return plugin_.Calls().filter(QRegularExpression(QStringLiteral("^Initdll")));
  }

  testkit::FakeCarveshFolder plugin_;
};

TEST_F(PluginRouteRun, RunningPluginGetsEveryUnhandledFrameUnchanged) {
  LogInWithPlugin(QStringLiteral("1"));
  if (HasFatalFailure()) return;
  ASSERT_TRUE(testkit::WaitUntil([&] { return !InitdllCalls().isEmpty(); }, kWaitMs));
  SendUnhandled();
  QStringList expected;
  for (const QByteArray& frame : UnhandledFrames())
    expected.append(QString::fromLatin1(frame.toHex()));
  EXPECT_TRUE(testkit::WaitUntil([&] { return RecMsgLines(plugin_).size() >= 5; }, kWaitMs));
  EXPECT_EQ(RecMsgLines(plugin_), expected);
  EXPECT_TRUE(client_.Running());
}

TEST_F(PluginRouteRun, WithoutThePluginUnhandledFramesAreDropped) {
  LogInWithPlugin(QStringLiteral("0"));
  if (HasFatalFailure()) return;
  SendUnhandled();
  // The last one dispatched: its token is in the dump.
  ASSERT_TRUE(WaitForDump([](const QJsonObject& d) {
    return At(d, {"startup", "sessionToken"}).toArray().at(1).toInt() == 255;
  }));
  testkit::RunEventsFor(300);
  EXPECT_TRUE(RecMsgLines(plugin_).isEmpty()) << plugin_.Calls().join('\n').toStdString();
  EXPECT_TRUE(InitdllCalls().isEmpty());
  EXPECT_TRUE(client_.Running());
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

}  // namespace
}  // namespace e2e
