// The main tick: TimerBong (50 ms) runs a fixed sequence of small jobs, each on its own run counter and
// gate; TimerKeepAlive (5000 ms) queues the keep-alive command. Single-threaded: runs on the window
// thread. A run pauses its platform timer, so runs never overlap even when a job waits processing
// events; other events (socket data, lobby messages, clicks, other timers) can run inside such a wait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace morvast {

// Run counters (50 ms runs) and gates of the jobs. The send and receive jobs' counters and gates,
// sendTick/sendPending and recvTick/dataArrived, live with the rings (shell/rings.h).
extern std::int16_t loginTick;
extern bool loginPending;
extern std::int16_t blinkTick;
extern bool blinkOn;
extern std::int16_t turnTick;
extern bool turnCountOn;
extern std::int16_t readyTick;
extern bool readyCountOn;
extern std::int16_t linkTick;
extern bool linkWatch;
extern std::int16_t speakTick;
extern std::int16_t speakOn;

// Runs of the receive job during a hand since the last frame was dispatched in a hand.
extern std::int32_t handIdleCount;
inline constexpr std::int32_t kHandIdleRuns = 5000;

// The login or reconnect frame has gone out on the current connection; frames of the send ring leave
// only after it. Cleared by every new connection; set by the login job (and by the SOCKS5 exchange
// when it sends the frame itself).
extern bool linkFrameSent;

// Runs the login job waits for the connection before it gives up (600 runs: at least 30 seconds).
inline constexpr std::int16_t kLoginWaitRuns = 600;

// A connection attempt has started: the login job posts GM_NOTLOGGEDIN four runs later (once per
// waiting login: an attempt made while one waits posts no second one), sends the login frame once
// the socket is connected, and gives up kLoginWaitRuns runs after the latest attempt.
void AwaitLogin();

// TimerBong.Enabled and TimerKeepAlive.Enabled: flags their callers own. A change of TimerBong's flag
// made inside a run is applied when the run ends.
void SetTimerBongEnabled(bool enabled);
bool TimerBongEnabled();
void SetTimerKeepAliveEnabled(bool enabled);
bool TimerKeepAliveEnabled();

// The platform timers behind the two flags: `runTimerBong(false)` pauses it, `true` starts it with a
// full 50 ms period; set once by start-up.
struct TickTimers {
  std::function<void(bool run)> runTimerBong;
  std::function<void(bool run)> runTimerKeepAlive;
};
void SetTickTimers(TickTimers timers);

// One run of the main tick, and the keep-alive command.
void TimerBong_Timer();
void TimerKeepAlive_Timer();

// Commands 16 and 21 that the receive job holds while settleBusy is set (they follow once it clears).
std::size_t HeldCommandsWaiting();
// Drops them (a new connection or the not-seated state).
void DropHeldCommands();

// Leaves the table after a lost link, or ends the program when the lobby's window is gone:
// "已经与服务器断开连接，请重新入座！" shows after the reset.
void LeaveLostLink();

// Adds the tick's counters and gates to the state dump.
void AddTickStateToDump();

}  // namespace morvast
