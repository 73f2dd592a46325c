// Events that arrive inside the waits that run the event loop, as the whole program meets them:
// the walls, the dice, the leave's own wait and the exit dialog's wait for the plug-in, each with a
// lobby leave, a link loss, a lobby question and a server frame arriving inside it. The client
// lives on, ends where the road leads and loses nothing.
#include <QJsonArray>
#include <QTimer>
#include <algorithm>
#include <ostream>

#include "testkit/client/input_client.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

// A command the client passes over.
constexpr std::uint16_t kIdle = testkit::kMyCoinsCommand;
constexpr int kLastStack = 33;     // the last tile the walls raise
constexpr int kOwnDealHead = 110;  // the wall's head once the own deal with ones opened it

enum class Wait { Walls, Dice, Leave, ExitDialog };
enum class Inside { LobbyLeave, LinkLoss, LobbyQuestion, ServerFrame };

struct Row {
  Wait wait;
  Inside inside;
};

const char* NameOf(Wait wait) {
  switch (wait) {
    case Wait::Walls:
      return "Walls";
    case Wait::Dice:
      return "Dice";
    case Wait::Leave:
      return "Leave";
    case Wait::ExitDialog:
      return "ExitDialog";
  }
  return "";
}

const char* NameOf(Inside inside) {
  switch (inside) {
    case Inside::LobbyLeave:
      return "LobbyLeave";
    case Inside::LinkLoss:
      return "LinkLoss";
    case Inside::LobbyQuestion:
      return "LobbyQuestion";
    case Inside::ServerFrame:
      return "ServerFrame";
  }
  return "";
}

// A lobby's leave runs the leave's 0.4 s wait inside its message: on this clock it outlasts the 2 s
// the bus gives a connection. The other rows need only room for the test to act inside the wait.
double TimeScaleOf(const Row& row) {
  if (row.wait == Wait::Leave || row.inside == Inside::LobbyLeave) return 0.15;
  return row.wait == Wait::ExitDialog ? 0.25 : 0.5;
}

bool Seated(const QJsonObject& dump) { return Seat(dump, 0).value("Seat").toInt() != 0; }
bool WallsWhole(const QJsonObject& dump) {
  return Tile(dump, kLastStack).value("visible").toBool();
}
bool HandStartDone(const QJsonObject& dump) { return HandValue(dump, "wallHead") == kOwnDealHead; }

void PrintTo(const Row& row, std::ostream* out) {
  *out << NameOf(row.wait) << " + " << NameOf(row.inside);
}

class NestedWaitRun : public SessionRun, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    SessionRun::SetUp();
    inputPath_ = dir_.filePath(QStringLiteral("input"));
  }

  QString Scale() const { return QString::number(TimeScaleOf(GetParam())); }

  // The leave frames: command 16 with kind 0 (a ContinueReady has kind 1).
  std::size_t LeaveFrames() const {
    const auto frames = FramesOf(testkit::kContinueCommand);
    return static_cast<std::size_t>(std::count_if(
        frames.begin(), frames.end(), [](const auto& f) { return f.frame.At(15) == 0; }));
  }
  std::size_t Count(std::uint32_t msg, std::size_t from) const {
    const std::vector<std::uint32_t> posts = LobbyPostsFrom(from);
    return static_cast<std::size_t>(std::count(posts.begin(), posts.end(), msg));
  }

  // Seated at code 4; a hand started whose own deal the walls and the dice open.
  void StartHand() {
    SeatAtCodeFour(Scale());
    if (HasFatalFailure()) return;
    handFrom_ = LobbyCount();
    server_.SendFrame(testkit::HandStartFrame(4, {1, 1, 1, 1}));
  }

  // The row's event, and where the lobby's messages after it begin.
  void Deliver() {
    lobbyFrom_ = LobbyCount();
    switch (GetParam().inside) {
      case Inside::LobbyLeave:
        EXPECT_TRUE(lobby_->PostToClient(kClientCaption, testkit::LM_LEAVE));
        break;
      case Inside::LinkLoss:
        server_.CutAfter(0);
        break;
      case Inside::LobbyQuestion:
        EXPECT_TRUE(lobby_->PostToClient(kClientCaption, testkit::LM_ASKHAND));
        break;
      case Inside::ServerFrame:
        server_.SendFrame(testkit::ServerFrame(kIdle));
        frameToken_ = server_.LastToken();
        break;
    }
  }

  // Inside the walls: the hand has started and the last stack has not risen.
  void DeliverInsideTheWalls() {
    StartHand();
    if (HasFatalFailure()) return;
    const auto inside = AskUntil([](const QJsonObject& d) {
      return At(d, {"session", "inHand"}).toInt() == -1;
    });
    ASSERT_TRUE(inside);
    ASSERT_FALSE(WallsWhole(*inside)) << "asked inside the walls";
    Deliver();
  }

  // Inside the dice: the walls have told the lobby of the hand, the dice roll next.
  void DeliverInsideTheDice() {
    StartHand();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(lobby_->WaitForMessage(testkit::GM_HANDSTART, kWaitMs, handFrom_));
    Deliver();
  }

  // Inside the leave's wait: the lobby's leave sent the leave frame and waits before the close.
  void DeliverInsideTheLeave() {
    SeatAtCodeFour(Scale());
    if (HasFatalFailure()) return;
    leaveFrom_ = LobbyCount();
    ASSERT_TRUE(lobby_->PostToClient(kClientCaption, testkit::LM_LEAVE));
    ASSERT_TRUE(server_.WaitForFrame(
        [](const testkit::ReceivedFrame& f) {
          return f.frame.command == testkit::kContinueCommand && f.frame.At(15) == 0;
        },
        kWaitMs));
    Deliver();
  }

  // Inside the exit dialog's wait: its confirm told the plug-in, which it gives a quarter second.
  void DeliverInsideTheExitDialog() {
    SeatWithPlugin(plugin_, QStringLiteral("answer Initdll true\nanswer GetBaoInfo false\n"),
                   LoginReply(1), Scale());
    if (HasFatalFailure()) return;
    server_.SendFrame(testkit::ServerFrame(testkit::kUserInfoCommand).Seat(2));  // starts it
    ASSERT_TRUE(
        testkit::WaitUntil([&] { return plugin_.Calls().contains("GetBaoInfo"); }, kWaitMs));
    ASSERT_EQ(Input("press AnNiu 8 1"), QByteArray("ok\n"));
    leaveFrom_ = LobbyCount();
    bool delivered = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (delivered || !plugin_.Calls().contains("UpdataMyProp false")) return;
      delivered = true;
      EXPECT_EQ(LeaveFrames(), 0u) << "delivered inside the wait";
      Deliver();
    });
    watch.start(1);
    EXPECT_EQ(Input("press frmExit.pbCloseMe 0 1"), QByteArray("ok\n"));
    ASSERT_TRUE(delivered);
  }

  QByteArray Input(const QByteArray& line) { return testkit::SendInput(inputPath_, line + '\n'); }

  // The state the road ends in, once the client has got there.
  std::optional<QJsonObject> WaitForNotSeated() {
    return WaitForDump([](const QJsonObject& d) {
      return !Seated(d) && At(d, {"session", "inHand"}).toInt() == 0;
    });
  }
  bool Dispatched(const QJsonObject& dump) const {
    const QJsonArray token = At(dump, {"startup", "sessionToken"}).toArray();
    return token.at(0).toInt() == frameToken_[0] && token.at(1).toInt() == frameToken_[1];
  }
  std::optional<QJsonObject> WaitForReconnecting() {
    return WaitForDump([](const QJsonObject& d) {
      return At(d, {"connection", "reconnecting"}).toBool();
    });
  }

  // The hand start the event came inside of runs to its end, or the table is left.
  void ExpectTheHandStartRoad() {
    switch (GetParam().inside) {
      case Inside::LobbyLeave: {
        ASSERT_TRUE(lobby_->WaitForMessage(testkit::GM_NOTINHAND, kWaitMs, lobbyFrom_));
        const auto left = WaitForNotSeated();
        ASSERT_TRUE(left);
        EXPECT_EQ(LeaveFrames(), 1u);
        EXPECT_FALSE(HandStartDone(*left)) << "the hand start ended with the table";
        EXPECT_EQ(WallsWhole(*left), GetParam().wait == Wait::Dice);
        EXPECT_EQ(Count(testkit::GM_HANDSTART, handFrom_), GetParam().wait == Wait::Dice ? 1u : 0u);
        return;
      }
      case Inside::LinkLoss: {
        const auto lost = WaitForReconnecting();
        ASSERT_TRUE(lost);
        EXPECT_TRUE(Seated(*lost));
        const auto done = WaitForDump(HandStartDone);
        ASSERT_TRUE(done) << "the hand start went on to its end";
        EXPECT_TRUE(WallsWhole(*done));
        return;
      }
      case Inside::LobbyQuestion: {
        ASSERT_TRUE(lobby_->WaitForMessage(testkit::GM_INHAND, kWaitMs, lobbyFrom_));
        const auto done = WaitForDump(HandStartDone);
        ASSERT_TRUE(done);
        EXPECT_TRUE(WallsWhole(*done));
        EXPECT_EQ(Count(testkit::GM_HANDSTART, handFrom_), 1u);
        return;
      }
      case Inside::ServerFrame: {
        const auto dispatched = WaitForDispatched(frameToken_);
        ASSERT_TRUE(dispatched) << "held through the wait, then dispatched";
        EXPECT_TRUE(HandStartDone(*dispatched));
        return;
      }
    }
  }

  // The leave the event came inside of ends in the not-seated state: a second leave only answers,
  // a lost link is not reconnected, a question is answered. A frame is dispatched while the exit
  // dialog waits for the plug-in (the table still runs); the leave's own wait comes after the
  // table's jobs stopped, and a frame of the table left is not dispatched.
  std::size_t NotInHandAnswers() const { return GetParam().wait == Wait::Leave ? 2 : 1; }
  void ExpectTheLeaveRoad() {
    const auto left = WaitForNotSeated();
    ASSERT_TRUE(left);
    switch (GetParam().inside) {
      case Inside::LobbyLeave:
      case Inside::LobbyQuestion:
        EXPECT_TRUE(testkit::WaitUntil(
            [&] { return Count(testkit::GM_NOTINHAND, leaveFrom_) == NotInHandAnswers(); },
            kWaitMs))
            << "the message inside answered, and the lobby's own leave";
        EXPECT_EQ(LeaveFrames(), 1u);
        break;
      case Inside::LinkLoss:
        EXPECT_FALSE(At(*left, {"connection", "reconnecting"}).toBool());
        break;
      case Inside::ServerFrame:
        EXPECT_EQ(Dispatched(*left), GetParam().wait == Wait::ExitDialog);
        EXPECT_EQ(LeaveFrames(), 1u);
        break;
    }
  }

  testkit::FakeCarveshFolder plugin_;
  std::size_t handFrom_ = 0;
  std::size_t leaveFrom_ = 0;
  std::size_t lobbyFrom_ = 0;
  std::array<std::uint8_t, 2> frameToken_{};
};

TEST_P(NestedWaitRun, TheClientLivesOnAndEndsWhereTheRoadLeads) {
  switch (GetParam().wait) {
    case Wait::Walls:
      DeliverInsideTheWalls();
      break;
    case Wait::Dice:
      DeliverInsideTheDice();
      break;
    case Wait::Leave:
      DeliverInsideTheLeave();
      break;
    case Wait::ExitDialog:
      DeliverInsideTheExitDialog();
      break;
  }
  if (HasFatalFailure()) return;
  if (GetParam().wait == Wait::Walls || GetParam().wait == Wait::Dice) {
    ExpectTheHandStartRoad();
  } else {
    ExpectTheLeaveRoad();
  }
  // A dump written after everything above: the client still dispatches events.
  ASSERT_TRUE(AskUntil([](const QJsonObject&) { return true; }));
  EXPECT_TRUE(client_.Running());
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (Wait wait : {Wait::Walls, Wait::Dice, Wait::Leave, Wait::ExitDialog})
    for (Inside inside :
         {Inside::LobbyLeave, Inside::LinkLoss, Inside::LobbyQuestion, Inside::ServerFrame})
      rows.push_back({wait, inside});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Waits, NestedWaitRun, ::testing::ValuesIn(Rows()), [](const auto& test) {
  return std::string(NameOf(test.param.wait)) + "_" + NameOf(test.param.inside);
});

}  // namespace
}  // namespace e2e
