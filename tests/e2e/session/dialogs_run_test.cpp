// The whole program's dialogs and player card: leaving by the exit dialog's confirm (the plug-in
// told first, one leave frame, the lobby given back) and the card over the seats.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

#include "testkit/client/input_client.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

// Time ten times slower for the gap between the plug-in's notice and the leave frame, so that the
// test's own delays in seeing either are small beside it.
constexpr double kSlowScale = 0.1;
// Scaled seconds in real milliseconds at kSlowScale.
int SlowMs(double seconds) { return static_cast<int>(seconds * 1000 / kSlowScale); }

// Fixture for tests that drive the client through its input file and read the outcome from the
// frames it sent, the messages the lobby got, or the client's dumps.
class DialogsRun : public SessionRun {
 protected:
  void SetUp() override {
    SessionRun::SetUp();
    inputPath_ = dir_.filePath(QStringLiteral("input"));
  }
  // Adds the line end itself, so callers pass the line without one, and returns the client's
  // answer. The tests compare it with "ok\n", which shows that the line was taken.
  QByteArray Input(const QByteArray& line) { return testkit::SendInput(inputPath_, line + '\n'); }
  // The leave frames: command 16 with kind 0 (a ContinueReady has kind 1).
  std::vector<testkit::ReceivedFrame> LeaveFrames() const {
    // No start index is passed, so leave frames from the whole run are collected; the final count
    // of one therefore also covers a leave frame sent too early.
    std::vector<testkit::ReceivedFrame> leaves;
    for (const testkit::ReceivedFrame& received : FramesOf(testkit::kContinueCommand))
      if (received.frame.At(15) == 0) leaves.push_back(received);
    return leaves;
  }
};

TEST_F(DialogsRun, ConfirmingTellsThePluginAQuarterSecondBeforeTheOneLeaveFrame) {
  testkit::FakeCarveshFolder plugin;
  ASSERT_TRUE(plugin.Valid());
  ASSERT_TRUE(plugin.WriteScript("answer Initdll true\nanswer GetBaoInfo false\n"));
  StartWithPlugin(plugin.AppPath(), QStringLiteral("1"), QString::number(kSlowScale));
  // An ASSERT inside a helper returns from the helper alone, so the test has to stop itself here.
  if (HasFatalFailure()) return;
  server_.SendFrame(LoginReply(1));
  ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
  server_.SendFrame(testkit::ServerFrame(testkit::kUserInfoCommand).Seat(2));  // starts it
  // The call in the plug-in's log shows it is running before the exit is confirmed; otherwise
  // there might be nobody to notify.
  ASSERT_TRUE(testkit::WaitUntil([&] { return plugin.Calls().contains("GetBaoInfo"); }, kWaitMs));
  ASSERT_EQ(Input("press AnNiu 8 1"), QByteArray("ok\n"));
  // Counted before the presses, so that an earlier message to the lobby cannot satisfy the wait at
  // the end.
  const std::size_t lobbyBefore = LobbyCount();
  // Stays invalid until started, which marks the notice as not yet seen. In the same way gapMs is
  // -1 until measured, because 0 is a possible gap.
  QElapsedTimer sinceNotice;
  bool leftBeforeNotice = false;
  qint64 gapMs = -1;
  QTimer watch;
  // The notice is looked for before the frames. If a leave frame is already there on the tick that
  // first sees the notice, leftBeforeNotice is set and the same tick stores a gap near 0, so the
  // wait below ends and the expectations report the wrong order.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!sinceNotice.isValid() && plugin.Calls().contains("UpdataMyProp false")) {
      sinceNotice.start();
      leftBeforeNotice = !LeaveFrames().empty();
    }
    if (sinceNotice.isValid() && gapMs < 0 && !LeaveFrames().empty()) gapMs = sinceNotice.elapsed();
  });
  watch.start(5);
  // A second press while the first waits for the plug-in; it starts nothing and answers at once.
  QByteArray second;
  // Fires from the event loop about 100 ms after the first press, well inside the 2500 ms that the
  // quarter second lasts at this scale. If it never ran, second would stay empty and its check
  // would fail.
  QTimer::singleShot(100, [&] { second = Input("press frmExit.pbCloseMe 0 1"); });
  EXPECT_EQ(Input("press frmExit.pbCloseMe 0 1"), QByteArray("ok\n"));
  ASSERT_TRUE(testkit::WaitUntil([&] { return gapMs >= 0; }, kWaitMs));
  EXPECT_EQ(second, QByteArray("ok\n"));
  EXPECT_FALSE(leftBeforeNotice);
  // 0.24 s is 0.24 * 1000 / 0.1 = 2400 real ms against the full 2500. The 100 ms of slack is for
  // seeing the notice late, which shortens the measured gap.
  EXPECT_GE(gapMs, SlowMs(0.24)) << "0.25 s between the notice and the leave frame";
  ASSERT_TRUE(lobby_->WaitForMessage(0x112, kWaitMs, lobbyBefore)) << "the lobby restored";
  // A leave frame caused by the second press would trail the first by about 100 ms, so 300 ms more
  // gives it time to show up in the count.
  testkit::RunEventsFor(300);
  EXPECT_EQ(LeaveFrames().size(), 1u);
}

TEST_F(DialogsRun, ThePointerOverASeatShowsItsPlayersCard) {
  SeatAtCodeFour();
  SendOtherRecords();
  const QJsonObject seated = SendUntil([](const QJsonObject&) { return true; });
  const QJsonObject avatar = ControlEntry(seated, "MainForm", "Tou", 3);
  // The middle of the avatar, left + width / 2 and top + height / 2, taken from the dump so that
  // the test follows the layout.
  const QString centre = QStringLiteral("move %1 %2\n")
                             .arg(avatar["left"].toDouble() + avatar["width"].toDouble() / 2)
                             .arg(avatar["top"].toDouble() + avatar["height"].toDouble() / 2);
  // The text already ends in a line break; it is cut off because Input adds one.
  ASSERT_EQ(Input(centre.toUtf8().chopped(1)), QByteArray("ok\n"));
  auto dump = WaitForDump([](const QJsonObject& d) { return d.contains("Information"); });
  ASSERT_TRUE(dump);
  // Read from the same dump as the card, at the index of the avatar pointed at. It must not be
  // empty, or a blank caption would pass as a match.
  const QString nickname = At(*dump, {"players"}).toArray().at(3).toObject()["NickName"].toString();
  ASSERT_FALSE(nickname.isEmpty());
  EXPECT_TRUE(At(*dump, {"Information", "visible"}).toBool());
  EXPECT_DOUBLE_EQ(At(*dump, {"Information", "left"}).toDouble(), 10240);
  EXPECT_DOUBLE_EQ(At(*dump, {"Information", "top"}).toDouble(), 1267.2);
  EXPECT_EQ(ControlEntry(*dump, "Information", "Inf", 0)["caption"].toString(), nickname);
}

TEST_F(DialogsRun, TheCardKeepsItsFirstSeatAndShowsNoneForAnEmptySeat) {
  SeatAtCodeFour();
  if (HasFatalFailure()) return;
  // Ann's seat (code 1, place 2) stays empty.
  const std::pair<std::uint8_t, const char*> records[] = {
      {testkit::kOwnRecordSeat, "Me"}, {2, "Bob"}, {8, "Cy"}};
  QJsonObject dump;
  // Each pass replaces dump, so afterwards it comes from the last record, and moveOnto takes the
  // controls' places from it.
  for (const auto& [seat, nickname] : records) {
    testkit::PlayerRecord record;
    record.seat = seat;
    record.nickname = nickname;
    dump = Send(testkit::PlayerRecordFrame(record));
  }
  const auto moveOnto = [&](const char* name, int index) {
    const QJsonObject control = ControlEntry(dump, "MainForm", name, index);
    const QString line = QStringLiteral("move %1 %2")
                             .arg(control["left"].toDouble() + control["width"].toDouble() / 2)
                             .arg(control["top"].toDouble() + control["height"].toDouble() / 2);
    EXPECT_EQ(Input(line.toUtf8()), QByteArray("ok\n")) << name << index;
    return *WaitForDump([](const QJsonObject&) { return true; });
  };
  // A hidden card counts as no card, whatever caption it still holds.
  const auto card = [](const QJsonObject& d) {
    return At(d, {"Information", "visible"}).toBool()
               ? ControlEntry(d, "Information", "Inf", 0)["caption"].toString()
               : QStringLiteral("(none)");
  };
  EXPECT_EQ(card(moveOnto("Tou", 3)), QStringLiteral("Cy"));
  // The pointer goes straight from one seat's control to another's, with no table between, so the
  // card must not change.
  EXPECT_EQ(card(moveOnto("Nid", 1)), QStringLiteral("Cy")) << "kept until the table is crossed";
  // A point on the table between the seats; without it the card would still be Cy's at the next
  // move.
  ASSERT_EQ(Input("move 512 300"), QByteArray("ok\n"));
  EXPECT_EQ(card(moveOnto("Tou", 2)), QStringLiteral("(none)")) << "an empty seat";
  // No crossing is needed this time, since the empty seat left no card up.
  const QJsonObject own = moveOnto("Tou", 0);
  EXPECT_EQ(card(own), QStringLiteral("Me"));
  EXPECT_DOUBLE_EQ(At(own, {"Information", "left"}).toDouble(), 0);
  EXPECT_DOUBLE_EQ(At(own, {"Information", "top"}).toDouble(), 4838.4);
}

TEST_F(DialogsRun, ThePluginsKindFiveShowsASeatsCard) {
  testkit::FakeCarveshFolder plugin;
  SeatWithPlugin(
      plugin, QStringLiteral("answer Initdll true\nanswer GetBaoInfo false\nmessage 5 text=3\n"));
  if (HasFatalFailure()) return;
  testkit::PlayerRecord record;  // the first record starts the plug-in
  // Seat code 8 is place 3 as seen from code 4, the place the script's text=3 names.
  record.seat = 8;
  record.nickname = "Cy";
  Send(testkit::PlayerRecordFrame(record));
  // The plug-in's message comes in its own time after the record, so the card need not be in the
  // first dump.
  const QJsonObject dump = SendUntil([](const QJsonObject& d) {
    return At(d, {"Information", "visible"}).toBool();
  });
  ASSERT_TRUE(At(dump, {"Information", "visible"}).toBool());
  EXPECT_EQ(ControlEntry(dump, "Information", "Inf", 0)["caption"].toString(),
            QStringLiteral("Cy"));
  // The same place as when the pointer opens this seat's card.
  EXPECT_DOUBLE_EQ(At(dump, {"Information", "left"}).toDouble(), 10240);
  EXPECT_DOUBLE_EQ(At(dump, {"Information", "top"}).toDouble(), 1267.2);
}

TEST_F(DialogsRun, TheGameOverDialogStandsTopMostOverTheTableWithTheServersText) {
  StartLoggedIn();
  // The text starts at byte 16 of the frame and has to reach the dialog's label unchanged.
  server_.SendFrame(testkit::ServerFrame(22).Bytes(16, "Table closed"));
  const auto dump = WaitForDump([](const QJsonObject& d) {
    return At(d, {"frmOtherExit", "visible"}).toBool();
  });
  ASSERT_TRUE(dump);
  EXPECT_TRUE(At(*dump, {"frmOtherExit", "topMost"}).toBool());
  EXPECT_DOUBLE_EQ(At(*dump, {"frmOtherExit", "left"}).toDouble(), 5287.5);
  EXPECT_DOUBLE_EQ(At(*dump, {"frmOtherExit", "top"}).toDouble(), 4410);
  EXPECT_EQ(ControlEntry(*dump, "frmOtherExit", "Label1")["caption"].toString(),
            QStringLiteral("Table closed"));
}

}  // namespace
}  // namespace e2e
