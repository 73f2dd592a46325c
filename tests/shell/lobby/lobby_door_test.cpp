// The lobby door's error exit: a run-time error in its body writes the error exit's line, restores
// the lobby's window and ends the program with the caller's code.
#include "ground/lobby_door.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/vb/end_program.h"
#include "platform/vb/error_report.h"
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
  EXPECT_EQ(EndOnError(vb::ExitCode::DispatchError, "HandleDeal", [] { return 7; }), 7);
  bool ran = false;
  EndOnError(vb::ExitCode::TimeOutFailure, "TimeOutPlay", [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(session.lobby.messages.isEmpty());
}

// The line names the code, the error's number and VB name, the origin and the command being
// dispatched, never the error's own text.
TEST_F(EndOnErrorTest, AnErrorWritesItsLineRestoresTheLobbyAndEndsWithTheCallersCode) {
  struct Case {
    const char* name;
    vb::ExitCode code;
    const char* command;  // the dispatch note, none when empty
    std::function<void()> fail;
    std::string line;
  };
  const Case cases[] = {
      {"a run-time error", vb::ExitCode::DispatchError, "command 9 (Settle)",
       [] { vb::Raise(vb::ErrorNumber::SubscriptOutOfRange, "subscript 12 of alice"); },
       "morvast: exit 7: run-time error 9 (subscript out of range) in Origin, dispatching "
       "command 9 (Settle)\n"},
      {"another exception", vb::ExitCode::TimeOutFailure, "",
       [] { throw std::out_of_range("alice"); },
       "morvast: exit 12: run-time error 0 (not a VB run-time error) in Origin, no command being "
       "dispatched\n"},
      {"a thrown value", vb::ExitCode::DispatchError, "command 237", [] { throw 5; },
       "morvast: exit 7: run-time error 0 (not a VB run-time error) in Origin, dispatching "
       "command 237\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.lobby.messages.clear();
    std::optional<vb::DispatchNote> note;
    if (*c.command != '\0') note.emplace(c.command);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(EndCodeOf([&] { EndOnError(c.code, "Origin", c.fail); }), c.code);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(session.lobby.messages, QStringList{kRestore});
  }
}

TEST_F(EndOnErrorTest, AnEndInsideTheBodyKeepsItsOwnCodeWithoutRestoringTheLobby) {
  const auto ends = [] {
    EndOnError(vb::ExitCode::DispatchError, "Origin", [] { vb::EndProgram(vb::ExitCode::Normal); });
  };
  EXPECT_EQ(EndCodeOf(ends), vb::ExitCode::Normal);
  EXPECT_TRUE(session.lobby.messages.isEmpty());
}

}  // namespace
}  // namespace morvast::testing
