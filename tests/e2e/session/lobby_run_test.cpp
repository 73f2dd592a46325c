// The lobby's questions and orders against the client's states: connecting (login frame sent, no
// reply yet), logged in out of a hand, in a hand. Each row: the one answer posted, whether the
// leave frame goes out, and the client still running (leaving never ends the program).
#include <algorithm>

#include "testkit/server/commands.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::GM_CONNECTING;
using testkit::GM_INHAND;
using testkit::GM_NOTINHAND;

enum class Seated { Connecting, OutOfHand, InHand };

struct LobbyCase {
  const char* name;
  Seated state;
  std::uint32_t message;
  std::uint32_t answer;
  bool leaves;  // the leave frame goes out
};
void PrintTo(const LobbyCase& c, std::ostream* out) { *out << c.name; }

const LobbyCase kLobbyCases[] = {
    {"AskHandConnecting", Seated::Connecting, testkit::LM_ASKHAND, GM_NOTINHAND, false},
    {"AskHandOutOfHand", Seated::OutOfHand, testkit::LM_ASKHAND, GM_NOTINHAND, false},
    {"AskHandInHand", Seated::InHand, testkit::LM_ASKHAND, GM_INHAND, false},
    {"AskLeaveConnecting", Seated::Connecting, testkit::LM_ASKLEAVE, GM_CONNECTING, false},
    {"AskLeaveOutOfHand", Seated::OutOfHand, testkit::LM_ASKLEAVE, GM_NOTINHAND, true},
    {"AskLeaveInHand", Seated::InHand, testkit::LM_ASKLEAVE, GM_INHAND, false},
    {"LeaveConnecting", Seated::Connecting, testkit::LM_LEAVE, GM_NOTINHAND, true},
    {"LeaveOutOfHand", Seated::OutOfHand, testkit::LM_LEAVE, GM_NOTINHAND, true},
    {"LeaveInHand", Seated::InHand, testkit::LM_LEAVE, GM_NOTINHAND, true},
};

bool IsAnswer(std::uint32_t msg) {
  return msg == GM_NOTINHAND || msg == GM_INHAND || msg == GM_CONNECTING;
}

class LobbyRun : public SessionRun, public ::testing::WithParamInterface<LobbyCase> {
 protected:
  void Seat(Seated state) {
    if (state == Seated::Connecting) {
      StartClient();
      ASSERT_TRUE(WaitForLogin());
      return;
    }
    StartLoggedIn();
    if (state == Seated::InHand) {
      server_.UseRollingToken(0x0200);
      SendNames();
      Send(testkit::HandStartFrame(4, {1, 1, 1, 1}));
      ASSERT_TRUE(WaitForSession(QStringLiteral("inHand"), -1));
    }
  }
};

TEST_P(LobbyRun, AnswersOnceAndLeavesOnlyWhenItMay) {
  const LobbyCase& c = GetParam();
  Seat(c.state);
  if (HasFatalFailure()) return;
  const std::size_t lobbyFrom = LobbyCount();
  const std::size_t framesFrom = server_.Frames().size();

  ASSERT_TRUE(lobby_->PostToClient(kClientCaption, c.message));
  ASSERT_TRUE(lobby_->WaitForMessage(c.answer, kWaitMs, lobbyFrom));
  if (c.leaves) {
    EXPECT_TRUE(server_.WaitForCommand(testkit::kContinueCommand, kWaitMs, framesFrom));
  }
  testkit::RunEventsFor(500);  // no second answer, no second leave frame

  std::vector<std::uint32_t> answers = LobbyPostsFrom(lobbyFrom);
  answers.erase(std::remove_if(answers.begin(), answers.end(), [](auto m) { return !IsAnswer(m); }),
                answers.end());
  EXPECT_EQ(answers, std::vector<std::uint32_t>{c.answer});
  EXPECT_EQ(FramesOf(testkit::kContinueCommand, framesFrom).size(), c.leaves ? 1u : 0u);
  if (c.leaves) {
    EXPECT_TRUE(server_.WaitForClientClose(kWaitMs));
  }
  EXPECT_TRUE(client_.Running());
}

INSTANTIATE_TEST_SUITE_P(States, LobbyRun, ::testing::ValuesIn(kLobbyCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
