// The two waits: what runs inside them, how long they take, and the repaint before a sleep.
#include "ground/general_waits.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/surface.h"
#include "platform/vbtime/clock.h"
#include "platform/vbtime/timer.h"

namespace {

using morvast::SleepSeconds;
using morvast::WaitSeconds;

struct Waits : ::testing::Test {
  // The time scale is global, so it is put back to 1 even for tests that do not change it.
  void TearDown() override { vbtime::SetTimeScaleForTests(1); }
};

TEST_F(Waits, TimersRunInsideWaitSecondsButNotInsideSleepSeconds) {
  int fired = 0;
  vbtime::Timer zero(1);  // the shortest running interval
  zero.OnTimer = [&] { ++fired; };
  // Lets the timer fire once before the measurement; the count then starts again from 0.
  QCoreApplication::processEvents();
  fired = 0;
  SleepSeconds(0.1f);
  EXPECT_EQ(fired, 0);
  const std::int64_t start = vbtime::TickCount();
  WaitSeconds(0.1f);
  EXPECT_GT(fired, 0);
  // Strictly more than 100: the wait ends only after the full time has passed.
  EXPECT_GT(vbtime::TickCount() - start, 100);
}

TEST_F(Waits, PostedWorkRunsInsideWaitSecondsOnly) {
  bool ran = false;
  // A queued call runs only when events are processed, so the flag shows which of the two waits
  // does that.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
  SleepSeconds(0.05f);
  EXPECT_FALSE(ran);
  WaitSeconds(0.01f);
  EXPECT_TRUE(ran);
}

TEST_F(Waits, SleepIsScaledAndRoundedToTheMillisecond) {
  vbtime::SetTimeScaleForTests(10);
  QElapsedTimer real;
  real.start();
  SleepSeconds(1.0f);  // 100 ms of real time
  // One second at scale 10 is 100 ms. The lower bound allows a millisecond for rounding, and the
  // upper one stays below the unscaled second.
  EXPECT_GE(real.elapsed(), 99);
  EXPECT_LT(real.elapsed(), 800);
  real.restart();
  SleepSeconds(-1.0f);
  SleepSeconds(0.0001f);  // rounds to 0 ms
  EXPECT_LT(real.elapsed(), 50);
}

TEST_F(Waits, ASelfDisablingHandlerThatWaitsNeverReentersItself) {
  vbtime::Timer tick(10);
  int depth = 0, deepest = 0, runs = 0;
  tick.OnTimer = [&] {
    // The wait of 50 ms processes timers, so a 10 ms timer left enabled would enter this handler
    // again before it returned. One round takes about 60 ms, which fits at least twice into the
    // 400 ms below.
    tick.Enabled = false;
    ++runs;
    deepest = std::max(deepest, ++depth);
    WaitSeconds(0.05f);
    --depth;
    tick.Enabled = true;
  };
  WaitSeconds(0.4f);
  EXPECT_GE(runs, 2);
  EXPECT_EQ(deepest, 1);
}

TEST_F(Waits, SleepSecondsRepaintsVisibleSurfacesFirst) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      // Returning false passes the event on, so the window still paints while being counted.
      return false;
    }
  } counter;
  ui::Form form("Table");
  ui::Label label{&form, "Label1"};
  form.Show();
  QCoreApplication::processEvents();
  form.Window().installEventFilter(&counter);
  label.Caption = "正在连接服务器...";  // only schedules an update
  EXPECT_EQ(counter.paints, 0);
  // Even a wait of no length repaints first. Sleeping runs no events, so the new caption would
  // otherwise stay unseen until after the sleep.
  SleepSeconds(0);
  EXPECT_EQ(counter.paints, 1);
}

}  // namespace
