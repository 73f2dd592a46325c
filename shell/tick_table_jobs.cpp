// The tick's table jobs: the blink, the turn and ready countdowns, the bubbles, the dealer offer
// and the speech picture.
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "ground/sound.h"
#include "ground/state_dump.h"
#include "play/claims/controls.h"
#include "play/claims/dealer_answer.h"
#include "play/claims/expiry.h"
#include "play/toolbar/table_keys.h"
#include "play/toolbar/toolbar.h"
#include "shell/tick_jobs.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace morvast::tick {
namespace {

constexpr std::int32_t kRed = 0xFF;
constexpr std::int32_t kGreen = 0xFF00;
constexpr std::int16_t kBossKey = 112;
const QString kGif = QStringLiteral("GIF");

// Callers lower countDown first, so the number turns red when it reaches 5 and stays red down to
// 0. The turn countdown passes warn and gets the sound at each of those steps; the ready countdown
// stays silent.
void ShowCountDown(bool warn) {
  MainForm->Number.Caption = QString::number(countDown);
  if (countDown < 6) {
    MainForm->Number.ForeColor = kRed;
    if (warn) PlayEffect(6);
  } else {
    MainForm->Number.ForeColor = kGreen;
  }
}

void PressBossKeyForPlayer() {
  CallProp([](plugin::Carvesh& p) { p.SetKeyDown(kBossKey); });
  Pic1_KeyDown(kBossKey, 0);
}

// State 3 is set first: TurnCountdownJob comes here only while answerState is below 2, so the
// timeout does not repeat while the state stands. Only timeouts with bossHidden 0 are counted;
// with timeoutLimit 3 the third presses the key, and a limit of 0 or less turns that off.
void TurnTimedOut() {
  answerState = 3;
  if (bossHidden == 0) {
    if (timeoutCount < INT16_MAX) ++timeoutCount;
    if (timeoutLimit > 0 && timeoutCount >= timeoutLimit) PressBossKeyForPlayer();
  }
  StopAnswerCountdown();
  HideTip();
  TimeOutPlay();
}

void PressReadyForPlayer() {
  HideClock();
  // A nonzero tableCleared means the table was already reset for the coming hand, so only the
  // ready answer is left to send.
  if (tableCleared == 0) {
    LatchReady();
    ResetTableForReady();
  }
  SendContinueReady();
  readyCountOn = false;
}

void DeclineDealerOffer() {
  HideClock();
  TakeDownDealerButtons();
  CmdInfo answer;  // LaZhuangAnswer 2 to a pull offer, ZuoZhuangAnswer 6 to a sit offer
  answer.Cmd = CmdLaZhuang;
  answer.Seat = custom(0).Seat;
  answer.value(1) = zhuangOffer == 2 ? 6 : 2;
  SendCmd(answer);
  // Cleared last, because the answer above is chosen from it; at 0 DealerOfferJob returns at once.
  zhuangOffer = 0;
}

}  // namespace

void BlinkJob() {
  if (blinkTick < 8 || !blinkOn) return;
  MainFormWindow& form = MainForm.Get();
  if (blinkCount > 0) {
    --blinkCount;
    if (outImage >= 0) form.MJ_Image(outImage).Visible = !form.MJ_Image(outImage).Visible;
    // The last toggle may have left the previous image hidden, so it is shown again once outImage
    // has moved to another one.
    if (blinkPrevImage >= 0 && blinkPrevImage != outImage)
      form.MJ_Image(blinkPrevImage).Visible = true;
    blinkPrevImage = outImage;
  } else if (outImage >= 0) {
    form.MJ_Image(outImage).Visible = true;
  }
  if (chatBlinkCount < 1) {
    LoadGifRes(ResButton(2), kGif, form.AnNiu(1));
  } else {
    // The value before the decrement picks the picture: a count of 4 gives 2, 3, 2, 3, and then
    // the branch above settles on 2.
    const std::int16_t before = chatBlinkCount--;
    LoadGifRes(ResButton(before % 2 != 0 ? 3 : 2), kGif, form.AnNiu(1));
  }
  blinkTick = 0;
}

void TurnCountdownJob() {
  if (turnTick < 20 || !turnCountOn || loggedIn == 0) return;
  // The step to 0 and the timeout are separate runs, so 0 stays on show for one more period of 20
  // ticks.
  if (countDown > 0) {
    --countDown;
    ShowCountDown(true);
    WriteStateDump();
  } else if (answerState < 2) {
    TurnTimedOut();
    WriteStateDump();
  }
  turnTick = 0;
}

void ReadyCountdownJob() {
  if (readyTick < 20 || !readyCountOn || loggedIn == 0) return;
  if (countDown > 0) {
    --countDown;
    ShowCountDown(false);
  } else {
    PressReadyForPlayer();
  }
  readyTick = 0;
}

void SeatBubblesJob() {
  if (loggedIn == 0) return;
  for (long pos = 1; pos <= 3; ++pos) {
    if (seatSpeakOn(pos) == 0) continue;
    if (seatSpeakTicks(pos) < 1) {
      MainForm->Speak(pos + 2).Visible = false;
      seatSpeakOn(pos) = 0;
    } else {
      --seatSpeakTicks(pos);
    }
  }
}

void DealerOfferJob() {
  if (zhuangOffer == 0 || loggedIn == 0) return;
  if (zhuangOfferTicks < 1) {
    DeclineDealerOffer();
  } else {
    --zhuangOfferTicks;
    // Multiplied before the integer division, which rounds down: 100 ticks drop to 99, and 99 * 50
    // / 1000 shows 4.
    MainForm->Number.Caption = QString::number(zhuangOfferTicks * 50 / 1000);
  }
}

void SpeakPictureJob() {
  if (speakTick < 40 || speakOn == 0) return;
  MainForm->Speak(speakIndex).Visible = false;
  MainForm->Words.Visible = false;
  speakTick = 0;
}

}  // namespace morvast::tick
