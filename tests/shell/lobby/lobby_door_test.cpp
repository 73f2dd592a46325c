// The lobby door's error exit: a run-time error in its body restores the lobby's window and ends
// the program with the caller's code.
#include "shell/ground/lobby_door.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/vb/end_program.h"
#include "platform/vb/runtime_error.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

const QString kRestore = QStringLiteral("send 274 61728");  // WM_SYSCOMMAND, SC_RESTORE

class EndOnErrorTest : public ::testing::Test {
 protected:
  Session session;
};

TEST_F(EndOnErrorTest, ABodyThatRunsThroughGivesItsResultAndLeavesTheLobbyAlone) {
  EXPECT_EQ(EndOnError(vb::ExitCode::DispatchError, [] { return 7; }), 7);
  bool ran = false;
  EndOnError(vb::ExitCode::TimeOutFailure, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(session.lobby.messages.isEmpty());
}

TEST_F(EndOnErrorTest, AnErrorRestoresTheLobbyAndEndsWithTheCallersCode) {
  struct Case {
    const char* name;
    vb::ExitCode code;
    std::function<void()> fail;
  };
  const Case cases[] = {
      {"a run-time error", vb::ExitCode::DispatchError,
       [] { vb::Raise(vb::ErrorNumber::SubscriptOutOfRange, "index"); }},
      {"another exception", vb::ExitCode::TimeOutFailure, [] { throw std::out_of_range("at"); }},
      {"a thrown value", vb::ExitCode::DispatchError, [] { throw 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.lobby.messages.clear();
    EXPECT_EQ(EndCodeOf([&] { EndOnError(c.code, c.fail); }), c.code);
    EXPECT_EQ(session.lobby.messages, QStringList{kRestore});
  }
}

TEST_F(EndOnErrorTest, AnEndInsideTheBodyKeepsItsOwnCodeWithoutRestoringTheLobby) {
  const auto ends = [] {
    EndOnError(vb::ExitCode::DispatchError, [] { vb::EndProgram(vb::ExitCode::Normal); });
  };
  EXPECT_EQ(EndCodeOf(ends), vb::ExitCode::Normal);
  EXPECT_TRUE(session.lobby.messages.isEmpty());
}

}  // namespace
}  // namespace morvast::testing
