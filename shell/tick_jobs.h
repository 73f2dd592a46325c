// The main tick's jobs, one function each, run in their fixed order by TimerBong_Timer (shell/
// main_tick.cpp). Each starts with its gate; the run counters wrap after the job.
#pragma once

namespace morvast::tick {

// Link jobs: the send ring to the socket, the receive road (protocol/receive/road.h) behind its
// gate and idle count, the login frame, the link watch.
void SendJob();
void ReceiveJob();
void LoginJob();
void LinkWatchJob();

// Table jobs: the blink of the last discard and the chat button, the turn and ready countdowns, the
// seats' bubbles, the dealer offer's countdown, the speech picture.
void BlinkJob();
// Writes the state dump after each second it counts and after the expiry's answer.
void TurnCountdownJob();
void ReadyCountdownJob();
void SeatBubblesJob();
void DealerOfferJob();
void SpeakPictureJob();

// The prop plug-in's polling: the messages it queued for the client.
void PropPollingJob();
// The end of a hand on every run, after the polling: the settlement check, the box countdown
// (hand_end::Tick).
void HandEndJob();

}  // namespace morvast::tick
