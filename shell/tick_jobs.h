// The main tick's jobs, one function each, run in their fixed order by TimerBong_Timer (shell/
// main_tick.cpp). Each starts with its gate; the run counters wrap after the job.
#pragma once

namespace morvast::tick {

// Link jobs: the send ring to the socket, the receive ring to the dispatcher, the login frame, the
// link watch.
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
void SpeechPictureJob();

// The prop plug-in's polling: its messages, the settlement with its results, the box countdown.
void PropPollingJob();
// The end of the settlement's wait for the plug-in's results (kPropResultsWaitMs after the hand
// went to the plug-in), checked on every run, polled or not: the score sheet without prop lines,
// then InitShowNext(False) while the plug-in runs.
void PropResultsWaitJob();

}  // namespace morvast::tick
