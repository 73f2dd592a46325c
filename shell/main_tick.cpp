// The main tick's run: its jobs in their fixed order with their run counters, TimerBong's flag, and
// the keep-alive command.
#include "shell/main_tick.h"

#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vb/guard.h"
#include "shell/tick_jobs.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace morvast {
namespace {

bool timerBongEnabled = false;
bool inRun = false;

// A counter that stands at or above its threshold after its job's test starts again from 0.
void Wrap(std::int16_t& counter, std::int16_t threshold) {
  if (counter >= threshold) counter = 0;
}

// --- the run ------------------------------------------------------------------------------------

// The table window's timers follow the callers' flags while the window is loaded.
void RunPlatformTimerBong(bool run) {
  if (MainForm.IsLoaded()) MainForm->TimerBong.Enabled = run;
}

// Pauses the platform timer for the run; at its end the timer runs again only while the callers'
// flag is still set.
class RunPause {
 public:
  RunPause() {
    inRun = true;
    RunPlatformTimerBong(false);
  }
  ~RunPause() {
    inRun = false;
    RunPlatformTimerBong(timerBongEnabled);
  }
  RunPause(const RunPause&) = delete;
  RunPause& operator=(const RunPause&) = delete;
};

void CountRun() {
  for (std::int16_t* counter : {&sendTick, &recvTick, &loginTick, &blinkTick, &turnTick, &readyTick,
                                &linkTick, &speakTick}) {
    ++*counter;
  }
}

// The jobs of a run in their order, with the counter each one fires on (none: every run).
struct Job {
  void (*run)();
  std::int16_t* counter;
  std::int16_t threshold;
};
const Job kJobs[] = {
    {tick::SendJob, &sendTick, 1},           {tick::ReceiveJob, &recvTick, 2},
    {tick::LoginJob, &loginTick, 4},         {tick::BlinkJob, &blinkTick, 8},
    {tick::TurnCountdownJob, &turnTick, 20}, {tick::ReadyCountdownJob, &readyTick, 20},
    {tick::SeatBubblesJob, nullptr, 0},      {tick::DealerOfferJob, nullptr, 0},
    {tick::LinkWatchJob, &linkTick, 2},      {tick::SpeakPictureJob, &speakTick, 40},
    {tick::PropPollingJob, nullptr, 0},      {tick::HandEndJob, nullptr, 0},
};

}  // namespace

void SetTimerBongEnabled(bool enabled) {
  timerBongEnabled = enabled;
  if (!inRun) RunPlatformTimerBong(enabled);
}

bool TimerBongEnabled() { return timerBongEnabled; }

void TimerBong_Timer() {
  if (inRun) return;
  RunPause pause;
  CountRun();
  // Each job's own failure is passed over so the tick keeps running; the dispatcher and the frame
  // reader end the program themselves on theirs.
  for (const Job& job : kJobs) {
    vb::Step(job.run);
    if (job.counter != nullptr) Wrap(*job.counter, job.threshold);
  }
}

void TimerKeepAlive_Timer() {
  CmdInfo keepAlive;
  keepAlive.Cmd = CmdKeepAlive;
  keepAlive.Seat = custom(0).Seat;
  SendCmd(keepAlive);
}

void StopTickJobs() {
  sendPending = false;
  dataArrived = false;
  loginPending = false;
  blinkOn = false;
  linkWatch = false;
  linkTick = 0;
  turnCountOn = false;
  readyCountOn = false;
  speakOn = 0;
}

}  // namespace morvast
