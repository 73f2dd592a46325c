// The main tick: TimerBong (50 ms) runs a fixed sequence of small jobs, each on its own run counter
// and gate; TimerKeepAlive (5000 ms) queues the keep-alive command. Single-threaded: runs on the
// window thread. A run pauses its platform timer, so runs never overlap even when a job waits
// processing events; other events (socket data, lobby messages, clicks, other timers) can run
// inside such a wait.
#pragma once

#include <cstddef>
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

// TimerBong.Enabled and TimerKeepAlive.Enabled: flags their callers own, applied to the table
// window's timers. A change of TimerBong's flag made inside a run is applied when the run ends.
void SetTimerBongEnabled(bool enabled);
bool TimerBongEnabled();
void SetTimerKeepAliveEnabled(bool enabled);
bool TimerKeepAliveEnabled();

// Every job of the tick stops: the gates of send, receive, login, blink, link watch, both
// countdowns and the speech picture cleared, the link watch's counter 0.
void StopTickJobs();

// One run of the main tick, and the keep-alive command.
void TimerBong_Timer();
void TimerKeepAlive_Timer();

// Frames the receive job holds while settleBusy is set: a command 16 or 21 and every frame behind
// it but the settlement's own (9, 15, 17, 46). They follow in arrival order once it clears; past
// 4096 held frames the link counts as lost. After a lost link the new link's reconnect reply (29)
// passes them too, and its success drops them (EndLostLink).
std::size_t HeldCommandsWaiting();
// Drops them (the game over).
void DropHeldCommands();

// The link watch has handed a lost link over to the reconnect (the socket closed or cut, the hold
// past its bound), and EndLostLink has not run since.
bool LinkLossPending();
// What a link lost or left leaves half done ends, so that the next link's frames describe the
// table alone: the held frames dropped (never dispatched after the next link's), the settlement
// ended (hand_end::LinkLost), the open offer closed unanswered, the dealer offer ended, the ready
// countdown off. (A seat-change screen stays for the next link's seat records, which close it.) Run
// by the reconnect reply's success while a loss is pending (every whole frame the lost link
// delivered has been read by then: the reply is the new link's first frame), by ResetToLobby and by
// the lobby's connect order.
void EndLostLink();

// Leaves the table after a lost link, or ends the program when the lobby's window is gone:
// "已经与服务器断开连接，请重新入座！" shows after the reset.
void LeaveLostLink();

}  // namespace morvast
