/*
 * Checks how the program ends: shutdown steps run before the exit, a guard around event handlers
 * turns an escaped error into an exit code, and Step lets a failing statement be skipped. In the
 * fixture a terminator that throws vb::ProgramEnded stands in for the real exit, and EndedWith
 * catches it and returns the code. Steps and terminator are shared by the whole process, so they
 * are reset around each fixture test. The last test uses no fixture and watches a child process
 * exit for real.
 */
#include "platform/vb/end_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/guard.h"

namespace {

using vb::ExitCode;

class EndProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vb::ResetEndProgramForTests();
    // The exception unwinds through the code under test, so Guarded and Step must let ProgramEnded
    // pass or the tests would never see the code.
    vb::SetTerminator([](ExitCode code) { throw vb::ProgramEnded{code}; });
  }
  void TearDown() override {
    vb::SetTerminator(nullptr);
    vb::ResetEndProgramForTests();
  }

  // The code the program ended with, or -1 when it did not end.
  template <typename Call>
  static int EndedWith(Call&& call) {
    // Other exceptions are not caught here; they reach the test framework and fail the test.
    try {
      call();
    } catch (const vb::ProgramEnded& ended) {
      return static_cast<int>(ended.code);
    }
    return -1;
  }
};

TEST_F(EndProgramTest, RunsEachStepOnceLastFirstAndPassesOverAThrowingStep) {
  std::vector<std::string> ran;
  vb::AddShutdownStep([&] { ran.push_back("sound"); });
  // The middle step throws after recording itself, so "sound" in the list shows that the steps
  // behind it still run.
  vb::AddShutdownStep([&] {
    ran.push_back("socket");
    throw std::runtime_error("close failed");
  });
  vb::AddShutdownStep([&] { ran.push_back("plug-in"); });

  EXPECT_EQ(EndedWith([] { vb::EndProgram(ExitCode::LobbyMissing); }), 5);
  EXPECT_EQ(ran, (std::vector<std::string>{"plug-in", "socket", "sound"}));

  // A second end still reports its own code, 0, but finds no steps left.
  EXPECT_EQ(EndedWith([] { vb::EndProgram(ExitCode::Normal); }), 0);
  EXPECT_EQ(ran.size(), 3u) << "steps ran a second time";
}

TEST_F(EndProgramTest, EndingAgainInsideAStepRunsNoStepTwice) {
  int soundStops = 0;
  vb::AddShutdownStep([&] { ++soundStops; });
  // Added last, this step runs first, so the nested call comes while the sound step is still
  // waiting. The count of one shows that step neither lost nor repeated.
  vb::AddShutdownStep([] { vb::EndProgram(ExitCode::DispatchError); });

  EXPECT_EQ(EndedWith([] { vb::EndProgram(ExitCode::ReceiveOverflow); }), 6);
  EXPECT_EQ(soundStops, 1);
}

TEST_F(EndProgramTest, GuardedTurnsAnEscapedErrorIntoTheUnhandledExitWithoutItsData) {
  testing::internal::CaptureStderr();
  const int code = EndedWith([] {
    vb::Guarded("TimerBong_Timer",
                [] { vb::Raise(vb::ErrorNumber::Overflow, "value 99999 of account alice"); });
  });
  const std::string written = testing::internal::GetCapturedStderr();

  EXPECT_EQ(code, static_cast<int>(ExitCode::UnhandledError));
  EXPECT_NE(written.find("TimerBong_Timer"), std::string::npos) << written;
  // 6 is VB's overflow number. The error's number and the handler's name are written out, but not
  // the message text, which may carry user data.
  EXPECT_NE(written.find(" 6 "), std::string::npos) << written;
  EXPECT_EQ(written.find("alice"), std::string::npos) << written;
  EXPECT_EQ(written.find("99999"), std::string::npos) << written;
}

TEST_F(EndProgramTest, GuardedEndsOnAnyExceptionAndRunsAQuietHandler) {
  // An int is no std::exception, so the guard has to catch every type.
  EXPECT_EQ(EndedWith([] { vb::Guarded("Winsock1_Close", [] { throw 42; }); }),
            static_cast<int>(ExitCode::UnhandledError));
  bool ran = false;
  EXPECT_EQ(EndedWith([&] { vb::Guarded("Tick", [&] { ran = true; }); }), -1);
  EXPECT_TRUE(ran);
}

TEST_F(EndProgramTest, StepSkipsAThrowingStatementAndTheNextRuns) {
  std::vector<int> ran;
  vb::Step([&] { ran.push_back(1); });
  vb::Step([&] {
    vb::Raise(vb::ErrorNumber::SubscriptOutOfRange, "subscript");
    ran.push_back(99);
  });
  vb::Step([&] { ran.push_back(3); });
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));

  // ProgramEnded travels as an exception too, so Step must tell it from an ordinary error.
  EXPECT_EQ(EndedWith([] { vb::Step([] { vb::EndProgram(ExitCode::Normal); }); }), 0)
      << "a Step must not swallow the end of the program";
}

TEST(EndProgramDeathTest, DefaultTerminatorExitsWithTheCodeAfterTheSteps) {
  // The threadsafe style starts the test binary anew for the child instead of going on in a bare
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The text is matched against the child's stderr, which proves that the step ran before the exit
  // with code 9.
  EXPECT_EXIT(
      {
        vb::AddShutdownStep([] { std::fputs("sound stopped\n", stderr); });
        vb::EndProgram(ExitCode::ReconnectFailed);
      },
      ::testing::ExitedWithCode(9), "sound stopped");
}

}  // namespace
