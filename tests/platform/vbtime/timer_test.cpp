// The clock's scale and VB's timer rules.
#include "platform/vbtime/timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <optional>

#include "platform/vb/end_program.h"
#include "platform/vb/runtime_error.h"
#include "platform/vbtime/clock.h"
#include "platform/vbtime/event_entry.h"

namespace {

// Runs the event loop until `done` holds, for at most a bound that only a hung timer reaches.
bool RunUntil(const std::function<bool()>& done) {
  // The bound is real time, so a changed time scale does not move it. `done` is tested before
  // events are handled, and a condition that already holds returns at once.
  QElapsedTimer elapsed;
  elapsed.start();
  while (!done()) {
    if (elapsed.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

// Runs the event loop for a span of real time.
void RunFor(int realMs) {
  QElapsedTimer elapsed;
  elapsed.start();
  RunUntil([&] { return elapsed.elapsed() >= realMs; });
}

struct Clocked : ::testing::Test {
  // The scale is shared by the whole process, so it goes back to 1 for the next test.
  void TearDown() override { vbtime::SetTimeScaleForTests(1); }
};

TEST_F(Clocked, ScaleSpeedsTheClockAndTimersWithoutAJumpBack) {
  const std::int64_t before = vbtime::TickCount();
  QElapsedTimer real;
  real.start();
  vbtime::SetTimeScaleForTests(20);
  EXPECT_GE(vbtime::TickCount(), before);
  int fired = 0;
  vbtime::Timer timer(1000);  // 50 ms of real time at scale 20
  timer.OnTimer = [&] { ++fired; };
  ASSERT_TRUE(RunUntil([&] { return fired >= 3; }));
  // Real time is read before the scaled clock, so the scaled span covers at least as much. Asking
  // for 19 rather than 20 leaves room for rounding and for the moment before the new scale was
  // set.
  const std::int64_t realMs = real.elapsed();
  const std::int64_t scaledMs = vbtime::TickCount() - before;
  EXPECT_GE(scaledMs, 3000) << "three fires of a 1 s timer";
  EXPECT_GE(scaledMs, 19 * realMs) << "twenty scaled milliseconds a real one";
  vbtime::SetTimeScaleForTests(1);
  const std::int64_t at = vbtime::TickCount();
  EXPECT_GE(vbtime::TickCount(), at);
}

// Both timers are poked every 30 ms. Setting Enabled again leaves the countdown alone, so that
// timer fires after 150 ms; setting Interval starts it over even with the same value, so the other
// never gets there.
TEST_F(Clocked, EnablingARunningTimerDoesNotRestartItButSettingIntervalDoes) {
  vbtime::Timer enabledAgain(150), intervalAgain(150);
  int enabledFires = 0, intervalFires = 0;
  enabledAgain.OnTimer = [&] { ++enabledFires; };
  intervalAgain.OnTimer = [&] { ++intervalFires; };
  vbtime::Timer poke(30);  // far more often than the two can fire
  poke.OnTimer = [&] {
    enabledAgain.Enabled = true;
    intervalAgain.Interval = 150;
  };
  ASSERT_TRUE(RunUntil([&] { return enabledFires >= 2; }));
  EXPECT_EQ(intervalFires, 0);
}

TEST_F(Clocked, IntervalZeroOrDisabledMeansStopped) {
  vbtime::Timer zero(0), disabled(10, false);
  int fires = 0;
  // Both timers share one counter, so 0 shows that neither fired, over ten times the disabled
  // one's interval.
  zero.OnTimer = disabled.OnTimer = [&] { ++fires; };
  RunFor(100);
  EXPECT_EQ(fires, 0);
  EXPECT_FALSE(zero.IsRunning());
  disabled.Enabled = true;
  EXPECT_TRUE(disabled.IsRunning());
  // The timer was enabled all along, so a positive interval is enough to start it.
  zero.Interval = 10;
  EXPECT_TRUE(RunUntil([&] { return fires > 2; }));
}

TEST_F(Clocked, AnErrorEscapingATimerEndsTheProgramThroughTheGuard) {
  vb::ResetEndProgramForTests();
  // The handler runs inside the event loop, so the thrown end does not surface here as an
  // exception; TakeProgramEnded hands it over afterwards.
  vb::SetTerminator([](vb::ExitCode code) { throw vb::ProgramEnded{code}; });
  vbtime::Timer timer(5);
  timer.OnTimer = [] { vb::Raise(vb::ErrorNumber::Overflow, "overflow"); };
  std::optional<vb::ProgramEnded> end;
  // Each pass stores what was taken in `end` and stops once it holds a value.
  ASSERT_TRUE(RunUntil([&] { return (end = vbtime::TakeProgramEnded()).has_value(); }));
  EXPECT_EQ(end->code, vb::ExitCode::UnhandledError);
  vb::ResetEndProgramForTests();
}

}  // namespace
