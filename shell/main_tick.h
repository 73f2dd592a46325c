// The main tick: TimerBong (50 ms) runs a fixed sequence of small jobs, each on its own run counter
// and gate; TimerKeepAlive (5000 ms) queues the keep-alive command. Single-threaded: runs on the
// window thread. A run pauses its platform timer, so runs never overlap even when a job waits
// processing events; other events (socket data, lobby messages, clicks, other timers) can run
// inside such a wait.
#pragma once

#include <cstdint>
#include <functional>

namespace morvast {

// The job gates and run counters are module Data (ground/data.h).

// Receive-job runs in a hand without a dispatched frame after which the link counts as lost.
inline constexpr std::int32_t kHandIdleRuns = 5000;

// Runs the login job waits for the connection before it gives up (600 runs: at least 30 seconds).
inline constexpr std::int16_t kLoginWaitRuns = 600;

// A connection attempt has started: the login job posts GM_NOTLOGGEDIN four runs later (once per
// waiting login: an attempt made while one waits posts no second one), sends the login frame once
// the socket is connected, and gives up kLoginWaitRuns runs after the latest attempt.
void AwaitLogin();

// The frame in loginBuf (login or reconnect) goes out on the connected socket: connecting -1, the
// link watch on, the login wait over, the queued frames follow it, the plug-in told the link is up.
void SendLoginFrame();

// TimerBong.Enabled: a flag its callers own, applied to the table window's timer. A change made
// inside a run is applied when the run ends. (TimerKeepAlive's flag: ground/keep_alive_timer.h.)
void SetTimerBongEnabled(bool enabled);
bool TimerBongEnabled();

// Every job of the tick stops: the gates of send, receive, login, blink, link watch, both
// countdowns and the speech picture cleared, the link watch's counter 0.
void StopTickJobs();

// One run of the main tick, and the keep-alive command.
void TimerBong_Timer();
void TimerKeepAlive_Timer();

// Leaves the table after a lost link, or ends the program when the lobby's window is gone:
// "已经与服务器断开连接，请重新入座！" shows after the reset.
void LeaveLostLink();

}  // namespace morvast
