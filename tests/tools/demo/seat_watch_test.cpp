// The demo lobby's reading of its client's messages: which roads back to the lobby end the run
// and which seat the client again.
#include "tools/demo/seat_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/lobby/lobby_messages.h"

namespace demo {
namespace {

using Kind = testkit::LobbyMessage::Kind;

const testkit::LobbyMessage kNotLoggedIn{Kind::Post, testkit::GM_NOTLOGGEDIN};
const testkit::LobbyMessage kConnected{Kind::Post, testkit::GM_CONNECTED};
const testkit::LobbyMessage kHandStart{Kind::Post, testkit::GM_HANDSTART};
const testkit::LobbyMessage kNotInHand{Kind::Post, testkit::GM_NOTINHAND};
const testkit::LobbyMessage kRestore{Kind::Send, testkit::WM_SYSCOMMAND, testkit::SC_RESTORE};
const testkit::LobbyMessage kMinimise{Kind::Send, testkit::WM_SYSCOMMAND, testkit::SC_MINIMIZE};

struct WatchCase {
  const char* name;
  std::vector<testkit::LobbyMessage> messages;  // the client's, in order, from its start
  SeatStep last;                                // the step the last one gives
};

void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.name; }

const WatchCase kCases[] = {
    // The client restores the lobby's window as it starts, before its login notice.
    {"StartUp", {kRestore, kNotLoggedIn}, SeatStep::None},
    {"Seated", {kRestore, kNotLoggedIn, kConnected}, SeatStep::Seated},
    {"UnreachableTable", {kRestore, kNotLoggedIn, kRestore}, SeatStep::Unreachable},
    {"RefusedLogin", {kRestore, kNotLoggedIn, kNotLoggedIn, kRestore}, SeatStep::None},
    {"OwnLeave", {kNotLoggedIn, kConnected, kMinimise, kHandStart, kRestore}, SeatStep::OwnLeave},
    {"LinkLost", {kNotLoggedIn, kConnected, kHandStart, kNotLoggedIn}, SeatStep::Reconnecting},
    {"ReconnectAttemptsAfterTheFirst",
     {kNotLoggedIn, kConnected, kNotLoggedIn, kNotLoggedIn},
     SeatStep::None},
    {"LinkGivenUp",
     {kNotLoggedIn, kConnected, kHandStart, kNotLoggedIn, kNotLoggedIn, kRestore},
     SeatStep::LinkGivenUp},
    {"OwnLeaveAfterAReconnectAndAHand",
     {kNotLoggedIn, kConnected, kNotLoggedIn, kHandStart, kRestore},
     SeatStep::OwnLeave},
    {"LeaveAskedByAnotherWindow", {kNotLoggedIn, kConnected, kNotInHand}, SeatStep::SentBack},
    {"OwnLeaveAfterBeingSeatedAgain",
     {kNotLoggedIn, kConnected, kNotInHand, kNotLoggedIn, kConnected, kRestore},
     SeatStep::OwnLeave},
    {"NotInHandBeforeSeated", {kNotLoggedIn, kNotInHand}, SeatStep::None},
};

class SeatWatchCases : public ::testing::TestWithParam<WatchCase> {};

TEST_P(SeatWatchCases, ReadsTheRoad) {
  const WatchCase& c = GetParam();
  SeatWatch watch;
  SeatStep step = SeatStep::None;
  for (const testkit::LobbyMessage& m : c.messages) step = watch.Read(m);
  EXPECT_EQ(step, c.last);
}

INSTANTIATE_TEST_SUITE_P(Roads, SeatWatchCases, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace demo
